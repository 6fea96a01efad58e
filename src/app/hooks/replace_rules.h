// What each replacement may answer, and the call that holds it to that.
#pragma once

#include <span>

#include "korv/file_names.h"
#include "qelutils/app/replace.h"

namespace Zanth::Replace {

/// Return codes, one bit each.
using CodeSet = unsigned;

constexpr CodeSet SetOf(REPLACE_return_code_t code) {
  return code >= REPLACE_ANSWERED && code <= REPLACE_NOT_REPLACED ? 1U << code : 0;
}

struct Rule {
  REPLACE_func_e id;
  const char* lookupName = nullptr;
  const char* nameInErrors = nullptr;
  CodeSet accepted = 0;
  CodeSet measured = 0;  ///< The codes with which returned file names are checked.
};

std::span<const Rule> AllRules();

struct NameLimit {
  /// Formats the wrapper, the most characters and the name; when `ownWrapper`, the complaint of
  /// one wrapper alone, which names it and formats the other two.
  const char* complaint;
  int bytes = CFI_MAX_PATH_BYTES;
  int chars = CFI_MAX_PATH_CHARS;
  bool ownWrapper = false;
};

inline constexpr NameLimit kFilename = {
    "Filename returned to function %s is\n    longer than permitted maximum of %d characters.\n"
    "    First 50 characters are %.50s"};

/// A code that the replacement was allowed to answer.
class Outcome {
 public:
  static Outcome NotReplaced() { return {REPLACE_NOT_REPLACED, false}; }
  /// Does not return for a wrong code.
  static Outcome Checked(REPLACE_func_e id, REPLACE_return_code_t code);

  /// `output` is read only when the code says that it was written, and may be null.
  bool IsTooLong(const char* const* output, const NameLimit& limit = kFilename) const;
  /// An output that is too long is an internal error.
  Outcome Measure(const char* const* output, const char* wrapper,
                  const NameLimit& limit = kFilename) const;

  operator REPLACE_return_code_t() const { return m_code; }

 private:
  Outcome(REPLACE_return_code_t code, bool hasNames) : m_code(code), m_hasNames(hasNames) {}

  REPLACE_return_code_t m_code;
  bool m_hasNames;
};

/// Calls the replacement, if any, as a function of exactly the types of `arguments`.
template <class... Parameters>
Outcome Call(REPLACE_func_e id, Parameters... arguments) {
  const auto untyped = reinterpret_cast<void (*)()>(REPLACE_ask_registered_function(id));
  if (untyped == nullptr) return Outcome::NotReplaced();
  const auto replacement = reinterpret_cast<REPLACE_return_code_t (*)(Parameters...)>(untyped);
  return Outcome::Checked(id, replacement(arguments...));
}

}  // namespace Zanth::Replace
