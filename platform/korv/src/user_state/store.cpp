#include "user_state/store.h"

#include <sqlite3.h>

#include <memory>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/scope_exit.h"
#include "os/platform.h"
#include "os/user_folder.h"

namespace Zanth::UserState {
namespace {

// Long enough for another process's commit; short enough not to look like a hang.
constexpr int kLockWaitMilliseconds = 3000;

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS user_state (section TEXT NOT NULL, name TEXT NOT NULL, value,"
    " PRIMARY KEY (section, name)) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM user_state WHERE section = ?1 AND name = ?2";
constexpr const char* kReplace = "REPLACE INTO user_state VALUES (?1, ?2, ?3)";

struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

std::string Variable(const char* name) { return UString(ENV_translate_variable(name)).str(); }

/// Empty when the user has no place for settings.
std::string ProfileFolder() {
  if (std::string chosen = Variable("RIZED_USER_PROFILE_DIR"); !chosen.empty()) {
    return CFI_is_absolute_path(chosen) ? chosen : "./" + chosen;  // Never a "file:" address.
  }
  if constexpr (Os::kWindows) {
    // Where the settings of programs go that follow the user from machine to machine.
    const std::string data = Variable("APPDATA");
    return CFI_is_absolute_path(data) ? data + "/qelutils" : "";
  } else {
    if (const std::string xdg = Variable("XDG_CONFIG_HOME"); xdg.starts_with('/')) {
      return xdg + "/qelutils";
    }
    const std::string home = Variable("HOME");
    return home.starts_with('/') ? home + "/.config/qelutils" : "";
  }
}

void Bind(const Statement& statement, int index, std::string_view text) {
  sqlite3_bind_text64(statement.get(), index, text.empty() ? "" : text.data(), text.size(),
                      SQLITE_STATIC, SQLITE_UTF8);
}

void Bind(const Statement& statement, int index, std::int64_t number) {
  sqlite3_bind_int64(statement.get(), index, number);
}

Statement Prepare(sqlite3* database, const char* sql, std::string_view section,
                  std::string_view name) {
  sqlite3_stmt* prepared = nullptr;
  sqlite3_prepare_v2(database, sql, -1, &prepared, nullptr);
  Statement statement(prepared);
  if (statement != nullptr) {
    Bind(statement, 1, section);
    Bind(statement, 2, name);
  }
  return statement;
}

std::optional<Value> FirstColumn(sqlite3_stmt* row) {
  const int type = sqlite3_column_type(row, 0);
  if (type == SQLITE_INTEGER) return Value(std::int64_t{sqlite3_column_int64(row, 0)});
  if (type != SQLITE_TEXT) return std::nullopt;
  return Value(UString(reinterpret_cast<const char*>(sqlite3_column_text(row, 0))).str());
}

}  // namespace

Store& Store::GetInstance() {
  static Store& store = *new Store;
  return store;
}

bool Store::Open() {
  const std::lock_guard lock(m_mutex);
  if (m_database != nullptr) return true;
  const std::string folder = ProfileFolder();
  if (folder.empty()) {
    LogOnce("there is no configuration folder");
    return false;
  }
  Os::MakeUserFolder(folder);
  m_path = folder + "/profile.db";

  const int status = sqlite3_open(m_path.c_str(), &m_database);
  if (status == SQLITE_OK) sqlite3_busy_timeout(m_database, kLockWaitMilliseconds);
  if (status == SQLITE_OK ? Execute(kCreate) : Fail()) return true;
  sqlite3_close(std::exchange(m_database, nullptr));
  return false;
}

std::optional<Value> Store::ReadValue(std::string_view section, std::string_view name) {
  const std::lock_guard lock(m_mutex);
  if (!Open()) return std::nullopt;
  const Statement statement = Prepare(m_database, kSelect, section, name);
  const int status = statement != nullptr ? sqlite3_step(statement.get()) : SQLITE_ERROR;
  if (status == SQLITE_ROW) return FirstColumn(statement.get());
  if (status != SQLITE_DONE) Fail();
  return std::nullopt;
}

bool Store::Write(std::string_view section, std::string_view name, const Value& value) {
  const std::lock_guard lock(m_mutex);
  // After some failures the database has rolled back by itself, and would commit this write alone.
  if (!Open() || (m_inTransaction && m_transactionFailed)) return false;
  const Statement statement = Prepare(m_database, kReplace, section, name);
  if (statement == nullptr) return Fail();
  std::visit([&](const auto& held) { Bind(statement, 3, held); }, value);
  return sqlite3_step(statement.get()) == SQLITE_DONE || Fail();
}

bool Store::InTransaction(const std::function<void()>& body) {
  const std::lock_guard lock(m_mutex);
  if (m_inTransaction) {
    ScopeExit spoil([this] { m_transactionFailed = true; });
    body();
    spoil.Dismiss();
    return !m_transactionFailed;
  }

  if (!Open() || !Execute("BEGIN IMMEDIATE")) return false;
  const ScopedValue inside(m_inTransaction, true);
  m_transactionFailed = false;
  const ScopeExit roll_back_unless_committed([this] {
    if (sqlite3_get_autocommit(m_database) == 0) Execute("ROLLBACK");
  });
  body();
  return !m_transactionFailed && Execute("COMMIT");
}

bool Store::Execute(const char* sql) {
  return sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr) == SQLITE_OK || Fail();
}

bool Store::Fail() {
  m_transactionFailed = true;
  LogOnce(Format("%s: %s", m_path, sqlite3_errmsg(m_database)));
  return false;
}

void Store::LogOnce(const std::string& reason) {
  if (m_logged.insert(reason).second) {
    ERROR_note(KORV_HERE, "The user profile cannot be used: %s", reason);
  }
}

}  // namespace Zanth::UserState
