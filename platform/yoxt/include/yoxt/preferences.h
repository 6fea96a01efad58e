// Preferences and customer defaults, by name.
//
//   YOXT_set_int("Vyrn_DefaultUnitSystem", 1);  // the host, at start-up
//   const int system = YOXT_ask_int("Vyrn_DefaultUnitSystem");
//
// These read and write the options of yoxt/options.h: an ask answers the value in force, and a
// set gives the option the value it ships with, defining it with that kind if need be. Names are
// case-sensitive. An integer and a logical answer for each other, and so do both kinds of text;
// a value of any other kind than the one asked for counts as unset. Any thread may ask.
#pragma once

#include <optional>

#include "korv/ustring.h"
#include "yoxt/export.h"

/// 0 when unset, except that "Vyrn_DefaultUnitSystem" then answers 1000, "no system chosen".
YOXT_API int YOXT_ask_int(const char* name);
/// False when unset.
YOXT_API bool YOXT_ask_logical(const char* name);
/// Nothing when unset, which differs from an empty text.
YOXT_API std::optional<Zanth::UString> YOXT_ask_string(const char* name);
/// Empty when unset.
YOXT_API Zanth::UString YOXT_get_string(const char* name);

/// Whether the option is defined.
YOXT_API bool YOXT_is_set(const char* name);

/// Gives an option the value it ships with, defining it if need be, or redefining it when it has
/// another kind. A null name is ignored.
YOXT_API void YOXT_set_int(const char* name, int value);
YOXT_API void YOXT_set_logical(const char* name, bool value);
YOXT_API void YOXT_set_string(const char* name, const Zanth::UString& value);
/// Forgets the option's definition.
YOXT_API void YOXT_unset(const char* name);
