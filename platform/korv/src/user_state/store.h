// The one file behind the per-user registry and the user profile.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace Zanth::UserState {

using Value = std::variant<std::int64_t, std::string>;

/// Values by section and name, both compared bytewise. A store that failed is tried again at each
/// call, since a lock or a full disk passes.
class Store {
 public:
  static Store& GetInstance();

  bool Open();

  /// Nothing when there is no such value, or it is of another type.
  template <class T>
  std::optional<T> Read(std::string_view section, std::string_view name) {
    const std::optional<Value> value = ReadValue(section, name);
    if (!value || !std::holds_alternative<T>(*value)) return std::nullopt;
    return std::get<T>(*value);
  }

  bool Write(std::string_view section, std::string_view name, const Value& value);
  bool InTransaction(const std::function<void()>& body);

 private:
  std::optional<Value> ReadValue(std::string_view section, std::string_view name);
  bool Execute(const char* sql);
  /// Logs the database's last error, unless the same has been logged before. Answers false.
  bool Fail();
  void LogOnce(const std::string& reason);

  std::recursive_mutex m_mutex;
  sqlite3* m_database = nullptr;
  std::string m_path;
  std::set<std::string> m_logged;
  bool m_inTransaction = false;
  bool m_transactionFailed = false;
};

}  // namespace Zanth::UserState
