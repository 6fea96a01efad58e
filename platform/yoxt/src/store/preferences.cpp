#include "yoxt/preferences.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "store/names.h"

using Zanth::UString;

namespace {

constexpr std::string_view kDefaultUnitSystem = "Vyrn_DefaultUnitSystem";
/// 0 is the metric system, which would give English parts metric defaults.
constexpr int kUnitSystemNotSet = 1000;

using Value = std::variant<std::monostate, int, bool, UString>;

class Store {
 public:
  static Store& Get() {
    static auto* store = new Store;
    return *store;
  }

  Value Ask(const char* name) {
    if (name == nullptr) return {};
    const std::lock_guard lock(m_mutex);
    const auto found = m_values.find(name);
    return found != m_values.end() ? found->second : Value();
  }

  void Set(const char* name, Value value) {
    if (name == nullptr) return;
    const std::lock_guard lock(m_mutex);
    if (std::holds_alternative<std::monostate>(value)) {
      m_values.erase(name);
    } else {
      m_values[name] = std::move(value);
    }
  }

  std::vector<UString> Names() {
    const std::lock_guard lock(m_mutex);
    std::vector<UString> names;
    for (const auto& [name, value] : m_values) names.emplace_back(name);
    return names;
  }

 private:
  std::mutex m_mutex;
  std::map<std::string, Value, std::less<>> m_values;
};

std::optional<int> AskNumber(const char* name) {
  const Value value = Store::Get().Ask(name);
  if (const int* number = std::get_if<int>(&value)) return *number;
  if (const bool* logical = std::get_if<bool>(&value)) return *logical ? 1 : 0;
  return std::nullopt;
}

}  // namespace

std::vector<UString> Zanth::Preferences::DefinedNames() { return Store::Get().Names(); }

int YOXT_ask_int(const char* name) {
  const bool isUnitSystem = name != nullptr && name == kDefaultUnitSystem;
  return AskNumber(name).value_or(isUnitSystem ? kUnitSystemNotSet : 0);
}

bool YOXT_ask_logical(const char* name) { return AskNumber(name).value_or(0) != 0; }

std::optional<UString> YOXT_ask_string(const char* name) {
  Value value = Store::Get().Ask(name);
  if (UString* text = std::get_if<UString>(&value)) return std::move(*text);
  return std::nullopt;
}

UString YOXT_get_string(const char* name) { return YOXT_ask_string(name).value_or(UString()); }

bool YOXT_is_set(const char* name) {
  return !std::holds_alternative<std::monostate>(Store::Get().Ask(name));
}

void YOXT_set_int(const char* name, int value) { Store::Get().Set(name, value); }
void YOXT_set_logical(const char* name, bool value) { Store::Get().Set(name, value); }
void YOXT_set_string(const char* name, const UString& value) { Store::Get().Set(name, value); }
void YOXT_unset(const char* name) { Store::Get().Set(name, {}); }
