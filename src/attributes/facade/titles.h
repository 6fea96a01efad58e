// The three forms in which callers pass titles and texts, made into one.
#pragma once

#include "korv/attr/value.h"

namespace Zanth::Attr::Detail {

inline UString TitleOf(const UString& title) { return title; }
inline UString TitleOf(const char* title) { return UString::from_locale(title); }
inline UString TitleOf(const TEXT_s* title) { return UString(title); }

}  // namespace Zanth::Attr::Detail
