// Finding configuration files by name, in the installation or in development trees.
//
//   Zanth::Vaziver::ConfigFileResolveRequestInfo request;
//   request.SetKitOffset("cam/config");
//   char* path = Zanth::Vaziver::ConfigFileResolver().ResolveFile(&request, "machines.xml");
//
// The installation is RIZED_BASE_DIR. With ROOT, PROOT and IP all set, the developer's tree
// (ROOT), then the project's tree (PROOT) are searched first, each in its built kits
// ("wntx64/kits"), a flat directory (the developer's "flat") and its sources; a tree equal to IP is
// left out, and answers are kept per file name for the run. Resolvers and requests belong to one
// thread at a time.
#pragma once

#include "qelutils/export.h"

namespace Zanth::Vaziver {

/// Where to look: a kit sub-directory below a kits directory or the base directory, and a
/// sub-directory of a source tree, each searched flat or at every depth.
class QELUTILS_API ConfigFileResolveRequestInfo {
 public:
  ConfigFileResolveRequestInfo();
  ConfigFileResolveRequestInfo(const ConfigFileResolveRequestInfo&) = delete;
  ConfigFileResolveRequestInfo& operator=(const ConfigFileResolveRequestInfo&) = delete;
  virtual ~ConfigFileResolveRequestInfo();

  /// Copies the text; null removes the offset.
  void SetKitOffset(const char* offset);
  void SetSrcOffset(const char* offset);
  void SetSearchKitOffsetRecursively(bool recursive);
  void SetSearchSrcOffsetRecursively(bool recursive);
  /// Owned by the request; null when not set.
  const char* AskKitOffset() const;
  const char* AskSrcOffset() const;
  bool SearchKitOffsetRecursively() const;
  bool SearchSrcOffsetRecursively() const;

 private:
  char* m_srcOffset = nullptr;
  bool m_searchSrcOffsetRecursively = false;
  char* m_kitOffset = nullptr;
  bool m_searchKitOffsetRecursively = false;
};

class QELUTILS_API ConfigFileResolver {
 public:
  /// Reads the settings at the first construction, and again while RIZED_BASE_DIR is unset.
  ConfigFileResolver();
  virtual ~ConfigFileResolver();

  /// The path of the file as a new text, freed with SM_free; null when it is found nowhere.
  char* ResolveFile(const ConfigFileResolveRequestInfo* request, const char* name) const;

 private:
  char* ResolveFileInUnit(const ConfigFileResolveRequestInfo* request, const char* name) const;
  char* ResolveFileInGroup(const ConfigFileResolveRequestInfo* request, const char* name) const;
  char* ResolveEntityInBase(const ConfigFileResolveRequestInfo* request, const char* name) const;
  char* ResolveFileByKitOffset(const char* directory, const ConfigFileResolveRequestInfo* request,
                               const char* name) const;
  char* ResolveFileBySrcOffset(const char* directory, const ConfigFileResolveRequestInfo* request,
                               const char* name) const;
};

}  // namespace Zanth::Vaziver
