/*
 * Answers whether a debug token is on at a given level, from the token's own level and those of
 * its categories. Tokens and categories share one map, so a category is raised with
 * RDEBUG_set_flag like any token. The map is guarded by g_mutex, and raising a token also sets a
 * global switch and advances the change count.
 */
#include "korv/debug.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "korv/om/object.h"

bool RDEBUG__enabled = false;

namespace {

struct Token {
  // Kept apart from mere presence in the map, because setting a level or adding a category also
  // creates an entry.
  bool registered = false;
  int level = 0;
  std::set<std::string> categories;
};

std::mutex g_mutex;

// The transparent comparison lets Find search by C string without building a std::string.
std::map<std::string, Token, std::less<>>& Tokens() {
  static auto& tokens = *new std::map<std::string, Token, std::less<>>;
  return tokens;
}

// The caller must hold g_mutex, and for as long as it uses the result.
const Token* Find(const char* name) {
  if (name == nullptr) return nullptr;
  const auto found = Tokens().find(name);
  return found != Tokens().end() ? &found->second : nullptr;
}

}  // namespace

void RDEBUG_register_token(const char* token) {
  const std::lock_guard lock(g_mutex);
  if (token != nullptr) Tokens()[token].registered = true;
}

bool RDEBUG_is_registered(const char* token) {
  const std::lock_guard lock(g_mutex);
  const Token* found = Find(token);
  return found != nullptr && found->registered;
}

void RDEBUG_add_category(const char* token, const char* category) {
  const std::lock_guard lock(g_mutex);
  if (token != nullptr && category != nullptr) Tokens()[token].categories.insert(category);
}

void RDEBUG_set_flag(const char* token, int level) {
  if (token == nullptr) return;
  const std::lock_guard lock(g_mutex);
  Tokens()[token].level = level;
  if (level > 0) {
    // Stays on here when the level is lowered again; RDEBUG_ask_flag gives the exact answer.
    RDEBUG__enabled = true;
    // Answers kept while no token was on may be given again without asking for a trace: moving
    // the count of changes after the switch makes every such answer be worked out once more.
    Zanth::OM::Detail::g_changeCount.fetch_add(1, std::memory_order_release);
  }
}

int RDEBUG_ask_flag(const char* token, int level) {
  const std::lock_guard lock(g_mutex);
  const Token* found = Find(token);
  if (found == nullptr) return 0;
  int highest = found->level;
  // Goes one step deep: the categories of a category are not followed, so a cycle does no harm.
  for (const std::string& name : found->categories) {
    if (const Token* category = Find(name.c_str())) highest = std::max(highest, category->level);
  }
  // A level below 1 is treated as 1, so a token at 0 is never on. With an own level of 1 and a
  // category at 3, asking for 2 gives 1.
  return highest >= std::max(level, 1) ? 1 : 0;
}
