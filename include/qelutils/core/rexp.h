// Regular expressions on UTF-8 text: compile once, match often, and build a text from the groups.
//
//   REXP_compiled_pattern_s* pattern = REXP_compile("^([a-z]+)-([0-9]{2,3})$", false);
//   char swapped[32];
//   if (REXP_match_i(pattern, "BORE-12")) REXP_substitute(pattern, "\\2:\\1", swapped, 32);
//   REXP_destroy(pattern);
//
// docs/core.md has the syntax. A pattern holds the groups of its last match, so it serves one
// thread at a time; distinct patterns are independent.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qelutils/export.h"

inline constexpr int REXP_ERROR_BASE = 935000;
inline constexpr int REXP_ERROR_BAD_EXPRESSION = 935001;
inline constexpr int REXP_ERROR_TOO_MANY_GROUPS = 935002;
inline constexpr int REXP_ERROR_NESTED_QUANTIFIER = 935003;
inline constexpr int REXP_ERROR_BAD_RANGE = 935004;
inline constexpr int REXP_ERROR_UNCLOSED_CLASS = 935005;
inline constexpr int REXP_ERROR_NOTHING_TO_REPEAT = 935006;
inline constexpr int REXP_ERROR_BAD_ARGUMENT = 935007;
inline constexpr int REXP_ERROR_BAD_SUBJECT = 935008;
inline constexpr int REXP_ERROR_UNMATCHED_PARENTHESIS = 935009;

/// A compiled pattern. With all that it points to, it is one block of persistent storage.
struct REXP_compiled_pattern_s {
  /// Per group, its first byte and the one past its last in the subject of the last match. Null
  /// for a group that took no part, after a miss and before any match. Group 0 is the whole match.
  const char** starts;
  const char** ends;
  int groups;

  std::uint16_t* program;
  std::uint16_t start_character;          ///< When not 0, every match begins with it.
  bool anchored;                          ///< Every match begins at the start of the subject.
  const std::uint16_t* required_literal;  ///< When not null, every match contains it.
  int required_length;                    ///< In characters.
};

/// Registers the texts of the module's error codes.
QELUTILS_API void REXP_init_module();

/// A new compiled pattern. A bad pattern raises; with `quiet` it gives null instead, unless the
/// fault is a malformed count, a `*` or `+` on what can be empty, a trailing backslash or a bare
/// at sign.
QELUTILS_API REXP_compiled_pattern_s* REXP_compile(const char* pattern, bool quiet);

/// The same as SM_free.
QELUTILS_API void REXP_destroy(REXP_compiled_pattern_s* pattern);

/// 1 when the pattern matches somewhere in `subject`, else 0. The groups then describe the
/// leftmost match, and stay valid as long as `subject` does.
QELUTILS_API int REXP_match(REXP_compiled_pattern_s* pattern, const char* subject);
/// The same without regard to case.
QELUTILS_API int REXP_match_i(REXP_compiled_pattern_s* pattern, const char* subject);

/// Copies `source`, with `&` replaced by the last match and `\N` by its group N; `\\` and `\&`
/// stand for the second character. `max_bytes` counts the terminator. A group that does not fit is
/// left out, and any other character that does not fit ends the output; both are reported as
/// assertions.
QELUTILS_API void REXP_substitute(REXP_compiled_pattern_s* pattern, const char* source,
                                  char* destination, std::size_t max_bytes);

/// Lists the compiled program in the log.
QELUTILS_API void REXP_dump_program(REXP_compiled_pattern_s* pattern);
