/*
 * Reads and sets environment variables under one mutex and keeps a copy of each text it hands out.
 * EnvironmentVariable objects hold a cached value: they enter themselves in a list when
 * constructed, and ENV_set_variable refreshes those with the matching name. A change made to the
 * process environment by another route does not reach these objects.
 */
#include "korv/environment.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "korv/unicode.h"
#include "os/environment.h"

using Zanth::System::EnvironmentVariable;

namespace {

// Keep and Read take no lock themselves; the caller must hold `mutex`.
struct Environment {
  /// A copy of `text` that lives for the run; equal texts share one.
  const char* Keep(const char* text) {
    // Set nodes stay in place as others are inserted and nothing is erased, so the pointer remains
    // good. Each distinct text therefore costs memory until the process ends.
    return text != nullptr ? texts.emplace(text).first->c_str() : nullptr;
  }
  const char* Read(const char* name) { return Keep(Zanth::Os::GetVariable(name)); }

  std::mutex mutex;
  std::set<std::string> texts;
  // Not owned; each object adds itself in its constructor and must be gone from here before its
  // memory is.
  std::vector<const EnvironmentVariable*> objects;
};

Environment& TheEnvironment() {
  static auto* environment = new Environment;
  return *environment;
}

// Compares whole words and lowers only the given text, so the words below must be lower case.
// "OFF" matches, "off " with a blank does not.
bool IsDisabling(std::string_view value) {
  const auto is = [value](std::string_view word) {
    return std::ranges::equal(value, word, [](char given, char lower) {
      return Zanth::Unicode::AsciiToLower(given) == lower;
    });
  };
  return is("0") || is("false") || is("no") || is("off");
}

}  // namespace

namespace Zanth::System {

// Lets ENV_set_variable assign m_value although it knows the objects only by const pointers.
struct VariableUpdate {
  static void Set(const EnvironmentVariable& object, const char* value) { object.m_value = value; }
};

}  // namespace Zanth::System

const char* ENV_translate_variable(const char* name) {
  if (name == nullptr) return nullptr;
  Environment& environment = TheEnvironment();
  const std::lock_guard lock(environment.mutex);
  return environment.Read(name);
}

bool ENV_set_variable(const char* name, const char* value) {
  if (name == nullptr) return false;
  Environment& environment = TheEnvironment();
  const std::lock_guard lock(environment.mutex);
  // The system is changed first, so a refusal leaves the cached values as they were.
  if (!Zanth::Os::SetVariable(name, value)) return false;
  for (const EnvironmentVariable* object : environment.objects) {
    // The search does not stop at a match, because several objects may stand for the same
    // variable.
    if (std::string_view(object->GetName()) == name) {
      Zanth::System::VariableUpdate::Set(*object, environment.Keep(value));
    }
  }
  return true;
}

namespace Zanth::System {

EnvironmentVariable::EnvironmentVariable(const char* name) {
  Environment& environment = TheEnvironment();
  const std::lock_guard lock(environment.mutex);
  m_name = environment.Keep(name != nullptr ? name : "");
  // Reading and joining the list happen under one lock, so a change cannot slip in between and
  // leave this object with an old value.
  m_value = environment.Read(m_name);
  environment.objects.push_back(this);
}

EnvironmentVariable::~EnvironmentVariable() {
  Environment& environment = TheEnvironment();
  const std::lock_guard lock(environment.mutex);
  std::erase(environment.objects, this);
}

bool EnvironmentVariable::HasNonEmptyValue() const {
  const char* value = GetValue();
  return value != nullptr && *value != '\0';
}

bool EnvironmentVariable::IsDisabled() const {
  const char* value = GetValue();
  return value != nullptr && IsDisabling(value);
}

bool EnvironmentVariable::IsEnabled() const {
  const char* value = GetValue();
  // An unset or empty variable is neither enabled nor disabled, so the two questions are not
  // opposites.
  return value != nullptr && *value != '\0' && !IsDisabling(value);
}

}  // namespace Zanth::System

// Status is 0 for a complete value, 1 for an unset variable and 2 for one cut to fit: "abcdef"
// with room for 3 gives "abc", length 3, status 2.
void env_ftn_translate_variable(const char* name, const int* name_length, char* value,
                                const int* room, int* value_length, int* status) {
  // The name is bounded by its length and not by a terminator; a negative length counts as 0.
  const std::string variable(name, std::max(*name_length, 0));
  const char* found = ENV_translate_variable(variable.c_str());
  *value_length = 0;
  *status = 1;
  if (found == nullptr) return;
  const std::size_t length = std::strlen(found);
  const std::size_t kept = std::min<std::size_t>(length, std::max(*room, 0));
  // Adds neither terminator nor padding; the caller must go by `value_length`.
  std::memcpy(value, found, kept);
  *value_length = static_cast<int>(kept);
  *status = kept == length ? 0 : 2;
}
