// Preferences and customer defaults, by name.
//
//   YOXT_set_int("Vyrn_DefaultUnitSystem", 1);  // the host, at start-up
//   const int system = YOXT_ask_int("Vyrn_DefaultUnitSystem");
//
// Names are case-sensitive. An integer and a logical answer for each other; a value of any other
// kind than the one asked for counts as unset. Any thread may ask.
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

YOXT_API bool YOXT_is_set(const char* name);

/// Gives a preference its value, defining it if need be. A null name is ignored.
YOXT_API void YOXT_set_int(const char* name, int value);
YOXT_API void YOXT_set_logical(const char* name, bool value);
YOXT_API void YOXT_set_string(const char* name, const Zanth::UString& value);
YOXT_API void YOXT_unset(const char* name);
