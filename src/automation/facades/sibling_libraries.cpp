#include "qelutils/automation/sibling_libraries.h"

#include "korv/error.h"
#include "korv/lib_qelmr.h"
#include "korv/lib_qelui.h"
#include "korv/library_callbacks.h"
#include "korv/loader.h"

using Zanth::System::ILibQelui;
using Zanth::System::LibQelmrInterface;
using Zanth::System::LibraryCallbackRegistrant;

namespace {

// The module names by which the reports of these doors are known: one for the nearest-neighbour
// interface, one for the registration record and the forwarders.
constexpr const char* kTessvarSource = "TessvarInterface";
constexpr const char* kForwarderSource = "reg_qelutils";

constexpr int kTessvarVersion = 1;
// What a "libqelmr" forwarder answers when that library offers no interface.
constexpr int kInterfaceMissing = -1;

TessvarInterface* g_tessvar = nullptr;
REG_QELUTILS_data_s g_registration{};
bool g_registered = false;

template <class Interface>
Interface* Fetch(const char* library) {
  return static_cast<Interface*>(LibraryCallbackRegistrant::GetInterfaceInternal(
      library, LibraryCallbackRegistrant::TypeKey<Interface>()));
}

// The interface of "libqelmr"; its callers expect it, so a checking run reports its absence.
LibQelmrInterface* Qelmr() {
  auto* interf = Fetch<LibQelmrInterface>(LibQelmrInterface::kLibraryName);
  Zanth::Error::Check(interf != nullptr, "interf != NULL", kForwarderSource, __LINE__);
  return interf;
}

template <class T>
void Clear(T* output) {
  if (output != nullptr) *output = T{};
}

}  // namespace

TessvarInterface* TESSVAR_get_interface() {
  if (g_tessvar == nullptr) {
    g_tessvar = static_cast<TessvarInterface*>(
        LDR_load_module("libtessvar", "TESSVAR_init_module", kTessvarVersion));
    if (g_tessvar == nullptr)
      ERROR_internal(kTessvarSource, __LINE__, "Could not load the library %s!", "libtessvar");
  }
  return g_tessvar;
}

void REG_QELUTILS_register(const REG_QELUTILS_data_s* data) {
  if (g_registered || data == nullptr) return;
  g_registration = *data;
  g_registered = true;
}

int REG_QELUTILS_create_image_file(const char* name, const char* path, const char* background) {
  auto* interf = Fetch<ILibQelui>(ILibQelui::kLibraryName);
  if (!Zanth::Error::Check(interf != nullptr, "NULL != interf", kForwarderSource, __LINE__) ||
      interf == nullptr)
    return 0;
  return interf->CreateImageFile(name, path, background);
}

int REG_QELUTILS_download_item_files(const char* item_id, char*** files, int* count) {
  if (auto* interf = Qelmr()) return interf->DownloadItemFiles(item_id, files, count);
  Clear(files);
  Clear(count);
  return kInterfaceMissing;
}

int REG_QELUTILS_update_registry_entry(const char* registry_file, const char* item_id,
                                       const char* revision, const char* application) {
  if (auto* interf = Qelmr()) {
    return interf->UpdateRegistryEntry(registry_file, item_id, revision, application);
  }
  return kInterfaceMissing;
}

int REG_QELUTILS_read_registry_entry(const char* registry_file, const char* item_id,
                                     char** revision, char** directory) {
  if (auto* interf = Qelmr()) {
    return interf->ReadRegistryEntry(registry_file, item_id, revision, directory);
  }
  Clear(revision);
  Clear(directory);
  return kInterfaceMissing;
}

bool REG_QELUTILS_find_item_revision(const char* item_id, char** revision) {
  if (auto* interf = Qelmr()) return interf->FindItemRevision(item_id, revision);
  Clear(revision);
  return false;
}

int REG_QELUTILS_find_spec_item(const char* specification, unsigned int* item) {
  if (auto* interf = Qelmr()) return interf->FindSpecItem(specification, item);
  Clear(item);
  return kInterfaceMissing;
}

int REG_QELUTILS_ask_item_revision(unsigned int item, unsigned int* revision) {
  if (auto* interf = Qelmr()) return interf->AskItemRevision(item, revision);
  Clear(revision);
  return kInterfaceMissing;
}

int REG_QELUTILS_ask_revision_id(unsigned int revision, char* buffer) {
  if (auto* interf = Qelmr()) return interf->AskRevisionId(revision, buffer);
  if (buffer != nullptr) *buffer = '\0';
  return kInterfaceMissing;
}

int REG_QELUTILS_list_dataset_files(const char* specification, const char* id, const char* relation,
                                    const char* dataset_type, int* count, char*** names) {
  if (auto* interf = Qelmr()) {
    return interf->ListDatasetFiles(specification, id, relation, dataset_type, count, names);
  }
  Clear(count);
  Clear(names);
  return kInterfaceMissing;
}

int REG_QELUTILS_export_dataset_file(const char* specification, const char* id,
                                     const char* relation, const char* dataset_type,
                                     const char* name, const char* reference_type,
                                     const char* directory, int* status, char** path) {
  if (auto* interf = Qelmr()) {
    return interf->ExportDatasetFile(specification, id, relation, dataset_type, name,
                                     reference_type, directory, status, path);
  }
  if (status != nullptr) *status = kInterfaceMissing;
  Clear(path);
  return kInterfaceMissing;
}
