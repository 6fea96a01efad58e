// The data-management interface of the application's sibling library "libqelmr", which registers
// it with the LibraryCallbackRegistrant under that library name. The automation directories use it
// to fetch managed applications and the specifications that name them.
//
// Texts that an operation hands out are allocated with SM_alloc, and the caller frees them with
// SM_free; a list of texts is one SM_alloc block of pointers, each text a block of its own.
#pragma once

#include "korv/export.h"

namespace Zanth::System {

class KORV_API LibQelmrInterface {
 public:
  static constexpr const char* kLibraryName = "libqelmr";
  /// The type in the key of its registration, as its sibling spells it.
  static constexpr const char* kTypeName = "class Zanth::System::LibQelmrInterface";

  // The operations keep the places that the sibling library gives them, from the first on; the
  // destructor comes after them.
  /// Downloads the dataset files of the item `item_id` into the managed-applications directory
  /// and sets `files` to their paths and `count` to their number. Answers 0 on success.
  virtual int DownloadItemFiles(const char* item_id, char*** files, int* count) = 0;
  /// Stores, in the registry file, the revision and the application directory of an item.
  virtual int UpdateRegistryEntry(const char* registry_file, const char* item_id,
                                  const char* revision, const char* application) = 0;
  /// Reads what UpdateRegistryEntry stored; both outputs are empty texts when there is no record.
  virtual int ReadRegistryEntry(const char* registry_file, const char* item_id, char** revision,
                                char** directory) = 0;
  /// Whether the item exists; `revision` gets its current revision.
  virtual bool FindItemRevision(const char* item_id, char** revision) = 0;
  /// Not used by this library; here so that the later operations keep their places.
  virtual int Reserved4() = 0;
  /// The item that a specification such as "Tools/Site" names, as a tag; 0 when none.
  virtual int FindSpecItem(const char* specification, unsigned int* item) = 0;
  /// The current revision of an item.
  virtual int AskItemRevision(unsigned int item, unsigned int* revision) = 0;
  /// The id text of a revision, written into `buffer`, which holds 133 bytes.
  virtual int AskRevisionId(unsigned int revision, char* buffer) = 0;
  /// How many files the dataset of that relation and type holds, and their names.
  virtual int ListDatasetFiles(const char* specification, const char* id, const char* relation,
                               const char* dataset_type, int* count, char*** names) = 0;
  /// Exports the named file of the dataset into `directory`; `status` is 0 when it was written,
  /// and `path` its full path.
  virtual int ExportDatasetFile(const char* specification, const char* id, const char* relation,
                                const char* dataset_type, const char* name,
                                const char* reference_type, const char* directory, int* status,
                                char** path) = 0;

  virtual ~LibQelmrInterface();
};

/// The size of the buffer that AskRevisionId fills.
inline constexpr int kRevisionIdBufferSize = 133;

}  // namespace Zanth::System
