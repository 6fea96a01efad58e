#include <algorithm>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/log.h"
#include "qelutils/app/registry.h"
#include "registry/records.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "app";

using Zanth::UString;
using Zanth::App::NameOf;
using Zanth::App::Record;
using Zanth::App::TheRecords;

namespace {

/// The applications for which RIZED_FORCE_MDP forces multiple displayed parts.
class ForcedMdp {
 public:
  ForcedMdp() {
    const Zanth::System::EnvironmentVariable variable("RIZED_FORCE_MDP");
    const UString value = UString(variable.GetValue()).to_upper();
    // The environment service takes nearly any text for "enabled", a list of names too.
    m_all = std::ranges::find(kTrueValues, value.view()) != std::end(kTrueValues);
    m_names = value.split(",");
  }

  bool Covers(std::string_view application) const {
    const UString name = UString(application).to_upper();
    return m_all || std::ranges::any_of(m_names, [&](const UString& piece) {
             return name == piece || name == "QEL_APP_" + piece;
           });
  }

 private:
  static constexpr std::string_view kTrueValues[] = {"1", "TRUE", "YES", "ON"};

  bool m_all;
  std::vector<UString> m_names;
};

bool HasFlag(int id, unsigned flag) {
  const APP_application_data_t* data = APP_ask_application_data_ptr(id);
  return data != nullptr && (data->flags & flag) != 0;
}

}  // namespace

std::string_view Zanth::App::NameOrNone(int id) {
  return id != 0 && APP_exists(id) ? NameOf(*APP_ask_application_data_ptr(id)) : "APP_NONE";
}

Record* APP__ask_application(int id) {
  const auto found = TheRecords().by_id.find(id);
  return found != TheRecords().by_id.end() ? &found->second : nullptr;
}

APP_application_data_t* APP_ask_application_data_ptr(int id) {
  Record* record = APP__ask_application(id);
  return record != nullptr ? &record->appData : nullptr;
}

bool APP_ask_application(int id, APP_application_data_t* out) {
  const APP_application_data_t* data = APP_ask_application_data_ptr(id);
  if (data == nullptr || out == nullptr) {
    APP_init_data(out);
    return false;
  }
  *out = *data;
  return true;
}

bool APP_ask_application_by_name(const char* name, APP_application_data_t* out) {
  if (!Zanth::Error::Check(name != nullptr, "name", kSourceName, __LINE__)) return false;
  const int id = APP_get_id(name);
  return id != 0 && APP_ask_application(id, out);
}

bool APP_exists(int id) {
  const Record* record = APP__ask_application(id);
  if (record == nullptr) return false;
  const APP_application_data_t& data = record->appData;
  return data.application != nullptr || data.init_proc != nullptr || data.init_object != nullptr ||
         record->numLibraries > 0;
}

bool APP_is_registered_application(int id) { return APP_exists(id); }

int APP_get_id(const char* name) {
  if (name == nullptr) return 0;
  const auto found = TheRecords().ids_by_name.find(name);
  return found != TheRecords().ids_by_name.end() && APP_exists(found->second) ? found->second : 0;
}

char* APP_get_name(int id) { return SM_string_copy_persistent(Zanth::App::NameOrNone(id)); }

int APP_ask_application_ids(std::vector<int>& ids) {
  ids.clear();
  for (const auto& [id, record] : TheRecords().by_id) {
    if (APP_exists(id)) ids.push_back(id);
  }
  return static_cast<int>(TheRecords().by_id.size());
}

APP_initialization_status_t APP_ask_application_init_status(int id) {
  const Record* record = APP__ask_application(id);
  return record != nullptr ? record->initStatus : APP_STATUS_NONE;
}

APP_library_s* APP_get_menu_callback_handler(int id) {
  const Record* record = APP__ask_application(id);
  return record != nullptr ? record->callbackMenuHandler : nullptr;
}

bool APP_get_flags(int id, unsigned* flags) {
  if (!Zanth::Error::Assert(flags != nullptr, "flags", kSourceName, __LINE__)) return false;
  const APP_application_data_t* data = id != 0 ? APP_ask_application_data_ptr(id) : nullptr;
  *flags = data != nullptr ? data->flags : 0;
  return data != nullptr;
}

bool APP_is_standard(int id) {
  const APP_application_data_t* data = APP_ask_application_data_ptr(id);
  return data != nullptr && data->is_standard;
}

bool APP_is_task(int id) {
  const APP_application_data_t* data = APP_ask_application_data_ptr(id);
  return data != nullptr && data->is_task;
}

bool APP_is_design_review_state_supported(int id) {
  return HasFlag(id, APP_FLAG_DESIGN_REVIEW_STATE);
}

bool APP_requires_full_reentry(int id) { return HasFlag(id, APP_FLAG_FULL_REENTRY); }

bool APP_is_mdp_supported(int id) {
  const APP_application_data_t* data = APP_ask_application_data_ptr(id);
  if (data == nullptr) return false;
  if (HasFlag(id, APP_FLAG_MULTIPLE_DISPLAYED_PARTS)) return true;

  static const ForcedMdp& forced = *new ForcedMdp;
  if (!forced.Covers(NameOf(*data))) return false;
  ERROR_lprintf("RIZED_FORCE_MDP: Forcing support for multiple displayed parts in %s\n",
                NameOf(*data));
  return true;
}
