// Doors to sibling libraries that this library does not link against: the nearest-neighbour
// library, a record that a sibling registers once, and forwarders to the interfaces that the UI
// library "libqelui" and the data-management library "libqelmr" offer
// (korv/lib_qelui.h, korv/lib_qelmr.h).
//
//   if (REG_QELUTILS_create_image_file("part_icon", "/tmp/part.png", "#ffffff") == 0) ...
//
// The forwarders look their interface up again at every call, so a sibling that registers later
// is found by later calls. They keep nothing and take no locks.
#pragma once

#include "qelutils/export.h"

/// The interface of the nearest-neighbour library; it belongs to that library.
struct TessvarInterface;

/// Loads "libtessvar" through its entry "TESSVAR_init_module" while it is not loaded, and answers
/// its interface for the rest of the run. Raises an internal error when it cannot be loaded.
QELUTILS_API TessvarInterface* TESSVAR_get_interface();

/// Ten entries that a sibling hands over; this library keeps them and reads none.
struct REG_QELUTILS_data_s {
  void* entries[10];
};

/// Copies the record on the first call; later calls change nothing.
QELUTILS_API void REG_QELUTILS_register(const REG_QELUTILS_data_s* data);

/// Writes the icon `name` into `path`, on `background` such as "#ffffff". Answers 0 when nothing
/// was written, and when "libqelui" offers no interface (a checking run also reports that).
QELUTILS_API int REG_QELUTILS_create_image_file(const char* name, const char* path,
                                                const char* background);

// The "libqelmr" forwarders. Each answers what the interface's operation of the same name
// answers; without the interface, a checking run reports "interf != NULL", and the forwarder
// answers failure: a non-zero code, false, no item, a count of 0 and null texts.
QELUTILS_API int REG_QELUTILS_download_item_files(const char* item_id, char*** files, int* count);
QELUTILS_API int REG_QELUTILS_update_registry_entry(const char* registry_file, const char* item_id,
                                                    const char* revision, const char* application);
QELUTILS_API int REG_QELUTILS_read_registry_entry(const char* registry_file, const char* item_id,
                                                  char** revision, char** directory);
QELUTILS_API bool REG_QELUTILS_find_item_revision(const char* item_id, char** revision);
QELUTILS_API int REG_QELUTILS_find_spec_item(const char* specification, unsigned int* item);
QELUTILS_API int REG_QELUTILS_ask_item_revision(unsigned int item, unsigned int* revision);
/// `buffer` holds Zanth::System::kRevisionIdBufferSize bytes.
QELUTILS_API int REG_QELUTILS_ask_revision_id(unsigned int revision, char* buffer);
QELUTILS_API int REG_QELUTILS_list_dataset_files(const char* specification, const char* id,
                                                 const char* relation, const char* dataset_type,
                                                 int* count, char*** names);
QELUTILS_API int REG_QELUTILS_export_dataset_file(const char* specification, const char* id,
                                                  const char* relation, const char* dataset_type,
                                                  const char* name, const char* reference_type,
                                                  const char* directory, int* status, char** path);
