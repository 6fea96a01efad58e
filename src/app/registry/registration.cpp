// The ways into the registry, and what can be added to a record afterwards.
#include <algorithm>

#include "korv/error.h"
#include "korv/log.h"
#include "korv/product.h"
#include "qelutils/app/registry.h"
#include "registry/records.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "app";

using Zanth::UString;
using Zanth::App::NameOf;
using Zanth::App::Record;
using Zanth::App::TheRecords;
using Zanth::Error::Assert;
using Zanth::System::Package;

namespace {

constexpr struct {
  std::string_view name;
  int id;
} kReservedIds[] = {
    {"QEL_APP_STYLER", 67},
    {"QEL_APP_STYLER1", 95},
    {"QEL_SUBDIVISION_MODELING", 102},
    {"QEL_APP_SKETCH_LEGACY_TASK", 79},
};

constexpr int kFirstDynamicId = 200;
constexpr int kLibraryGrowth = 5;
constexpr int kStateOfEveryButton = 7;

int g_nextDynamicId = kFirstDynamicId;

void RequireName(const APP_application_data_t* data, int code) {
  if (data != nullptr && !NameOf(*data).empty()) return;
  ERROR_raise(kSourceName, __LINE__, code,
              "The application name provided during registration is empty.  Please provide a "
              "unique name for your application.");
}

bool IsOffered(const APP_application_data_t& data) {
  const Package& package = Package::GetCurrent();
  return package.OffersApplication(NameOf(data)) || package.OffersAddOnApplication(NameOf(data));
}

bool IsIdTaken(int id) { return TheRecords().by_id.contains(id); }

bool IsNameTaken(const APP_application_data_t& data) {
  return TheRecords().ids_by_name.contains(NameOf(data));
}

int AssignId(std::string_view name) {
  for (const auto& reserved : kReservedIds) {
    if (reserved.name == name && !IsIdTaken(reserved.id)) return reserved.id;
  }
  while (IsIdTaken(g_nextDynamicId)) ++g_nextDynamicId;
  return g_nextDynamicId++;
}

// An earlier text is never freed: copies of the data that were handed out still point to it.
void StoreData(Record& record, int id, const APP_application_data_t& data) {
  record.appData = data;
  record.appData.id = id;
  record.appData.name[APP_MAX_NAME_LENGTH] = '\0';
  record.appData.text = SM_string_copy_persistent(data.text);
}

int AddRecord(int id, const APP_application_data_t& data) {
  StoreData(TheRecords().by_id[id], id, data);
  TheRecords().ids_by_name.insert_or_assign(std::string(NameOf(data)), id);
  return id;
}

int RegisterUnderFixedId(const APP_application_data_t& data) {
  Record* record = APP__ask_application(data.id);
  if (record == nullptr) return AddRecord(data.id, data);
  if (record->initStatus == APP_STATUS_REFRESHABLE) {
    StoreData(*record, data.id, data);
    return 0;
  }
  ERROR_assertion_failed(
      kSourceName, __LINE__,
      "This application (%d, %s) has already been registered and cannot be re-registered", data.id,
      NameOf(data));
  return data.id;
}

int RegisterDynamically(APP_application_data_t data) {
  RequireName(&data, APP_ERROR_INVALID_ID);
  if (!IsOffered(data)) return 0;
  if (IsNameTaken(data)) {
    ERROR_raise(
        kSourceName, __LINE__, APP_ERROR_ALREADY_REGISTERED,
        "The application %s has already been registered with APP_register_dynamic_application.",
        NameOf(data));
  }
  if (data.is_task) {
    data.is_standard = true;
    data.enter_proc = data.exit_proc = nullptr;
  } else {
    data.task_enter_proc = data.task_exit_proc = nullptr;
  }
  return AddRecord(AssignId(NameOf(data)), data);
}

APP_application_data_t StandardData(const UString& name, unsigned flags) {
  APP_application_data_t data{.flags = flags, .is_standard = true};
  std::ranges::copy(name.truncate(APP_MAX_NAME_LENGTH), data.name);
  return data;
}

APP_library_s MakeLibrary(const char* library, const char* function) {
  return {.library_name = SM_string_copy_persistent(library),
          .function_name = SM_string_copy_persistent(function)};
}

void PlaceInLibrary(int id, const char* library, const char* function) {
  APP_set_application_init_status(id, APP_STATUS_IN_LIBRARY);
  APP_add_library_to_application(id, library, function);
}

std::int32_t* CopyButtonStates(const int* given) {
  std::vector<std::int32_t> states;
  for (; *given != 0; ++given) states.push_back(*given);
  if (std::ranges::count(states, kStateOfEveryButton) == 0) states.push_back(kStateOfEveryButton);
  auto* copy =
      static_cast<std::int32_t*>(SM_calloc_persistent(states.size() + 1, sizeof(std::int32_t)));
  std::ranges::copy(states, copy);
  return copy;
}

}  // namespace

void APP_init_data(APP_application_data_t* data) {
  if (data == nullptr) return;
  APP_application_data_t cleared{.reserved_wide = data->reserved_wide,
                                 .reserved_number = data->reserved_number,
                                 .application = std::move(data->application)};
  std::memcpy(cleared.reserved_name, data->reserved_name, sizeof cleared.reserved_name);
  *data = std::move(cleared);
}

int APP_register_application(APP_application_data_t* data) {
  RequireName(data, APP_ERROR_NO_BUTTON);
  if (!IsOffered(*data)) {
    if (!data->is_standard) {
      ERROR_lprintf("The VyrnOpen application (%s) is not supported by the package (%s)\n",
                    NameOf(*data), Package::GetCurrent().GetName());
    }
    return 0;
  }
  if (data->id > 0) return RegisterUnderFixedId(*data);
  if (IsNameTaken(*data)) {
    ERROR_raise(kSourceName, __LINE__, APP_ERROR_ALREADY_REGISTERED,
                "This application %s has already been registered and cannot be re-registered",
                NameOf(*data));
  }
  return AddRecord(AssignId(NameOf(*data)), *data);
}

int APP_register_task_environment(APP_application_data_t* data) {
  if (!Assert(data != nullptr, "data", kSourceName, __LINE__)) return 0;
  data->is_standard = true;
  data->is_task = true;
  if (!IsOffered(*data)) return 0;
  const bool is_new =
      Assert(!IsIdTaken(data->id),
             "This application has already been registered and cannot be re-registered",
             kSourceName, __LINE__);
  return is_new ? AddRecord(data->id, *data) : data->id;
}

int APP_register_application_with_library(const char* name, int id, const char* lib_name,
                                          const char* init_function, unsigned flags) {
  if (!Assert(name != nullptr, "name", kSourceName, __LINE__) ||
      !Assert(lib_name != nullptr, "lib_name", kSourceName, __LINE__) ||
      !Assert(init_function != nullptr, "init_function", kSourceName, __LINE__) ||
      APP_is_registered_application(id)) {
    return 0;
  }
  APP_application_data_t data = StandardData(name, flags);
  data.id = id;
  const int registered = APP_register_application(&data);
  // 0 is also the answer for a refreshed record, and that one gets the library.
  if (IsOffered(data)) PlaceInLibrary(id > 0 ? id : registered, lib_name, init_function);
  return registered;
}

int APP_register_application_button(const char* name, const char* lib_name,
                                    const char* function_name, const int* button_states,
                                    bool is_task, unsigned flags) {
  if (!Assert(button_states != nullptr, "button_states", kSourceName, __LINE__)) return 0;
  APP_application_data_t data = StandardData(name, flags);
  data.is_task = is_task;
  const int id = RegisterDynamically(std::move(data));
  if (id == 0) return 0;
  PlaceInLibrary(id, lib_name, function_name);
  APP__ask_application(id)->buttonStates = CopyButtonStates(button_states);
  return id;
}

bool APP_add_library_to_application(int id, const char* library, const char* function) {
  Record* record = APP__ask_application(id);
  if (record == nullptr) return false;
  if (record->numLibraries == record->maxLibraries) {
    const int capacity = record->maxLibraries + kLibraryGrowth;
    record->libraries = static_cast<APP_library_s*>(
        SM_realloc_persistent(record->libraries, capacity * sizeof(APP_library_s)));
    record->maxLibraries = capacity;
  }
  record->libraries[record->numLibraries] = MakeLibrary(library, function);
  ++record->numLibraries;
  return true;
}

void APP_register_menu_callback_handler(int id, const char* libraryName,
                                        const char* callbackFunction) {
  if (id == 0) return;
  Record* app = APP__ask_application(id);
  if (Assert(libraryName && callbackFunction && app && !app->callbackMenuHandler,
             "libraryName && callbackFunction && app && !app->callbackMenuHandler", kSourceName,
             __LINE__)) {
    app->callbackMenuHandler = new APP_library_s(MakeLibrary(libraryName, callbackFunction));
  }
}

bool APP_register_task_undo_strings(int id, const UString& update, const UString& enter,
                                    const UString& collapsed) {
  Record* record = APP__ask_application(id);
  if (record == nullptr) return false;
  Assert(!update.empty(), "te_update_mark_name.empty()", kSourceName, __LINE__);
  Assert(!enter.empty(), "te_enter_mark_name.empty()", kSourceName, __LINE__);
  Assert(!collapsed.empty(), "te_collapsed_mark_name.empty()", kSourceName, __LINE__);
  record->te_update_mark_name = update;
  record->te_enter_mark_name = enter;
  record->te_collapsed_mark_name = collapsed;
  return true;
}

bool APP_set_application_init_status(int id, APP_initialization_status_t status) {
  Record* record = APP__ask_application(id);
  if (record != nullptr) record->initStatus = status;
  return record != nullptr;
}
