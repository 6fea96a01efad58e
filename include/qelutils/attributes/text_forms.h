// Attribute values as users see them, and text back into values.
//
//   Zanth::Attr::GetUserStringValue(part, length);  // "1" for 25.4 stored with the unit inch
//   Zanth::Attr::Attr number;
//   Zanth::Attr::ConvertStringAttrToOtherType(Zanth::Attr::Attr("12.5"), Zanth::Attr::Number,
//                                             &number);
//
// Stored numbers are in the base unit of their measure and are shown in the value's unit type;
// stored dates are UTC and are shown and read in local time, in the run's date display format.
// Nothing here depends on the process locale.
#pragma once

#include "korv/attr/description.h"
#include "qelutils/export.h"

namespace Zanth::Attr {

/// The translated "True" or "False".
QELUTILS_API UString BoolToString(bool value);
QELUTILS_API const char* BoolToStringInLocale(bool value);

QELUTILS_API UString GetDateToStringFormat();
QELUTILS_API bool RegisterDateToStringFormat(const UString& format);

/// The empty text for an unset value; Invalid and Any raise 512012.
QELUTILS_API UString GetUserStringValue(const OM::MethodicObject* object, const Attr& value);
QELUTILS_API UString GetUserStringValue(unsigned int tag, const Attr& value);
/// The text of the description's default, a Number shown in the description's unit type.
QELUTILS_API UString GetUserStringDefaultValue(const OM::MethodicObject* object, const Desc& desc);
QELUTILS_API UString GetUserStringDefaultValue(unsigned int tag, const Desc& desc);

/// Reads the text of a String as another type. False, with `out` untouched, for an empty text,
/// a text that is not of that type, and an integer beyond 32 bits.
QELUTILS_API bool ConvertStringAttrToOtherType(Attr value, Type type, Attr* out);

/// A description and value from the procedural layer's title, type word ("string", "null",
/// "bool", "int", "real", "time") and value text. The title is set whatever the answer;
/// "reference" and an unknown word answer false.
QELUTILS_API bool TextToAttr(const TEXT_s* title, const TEXT_s* typeWord, const TEXT_s* text,
                             Desc* desc, Attr* value);

/// Writes the object's attributes as rows of one table into the information window's document.
/// True when a row was added. `type` does not narrow the walk.
QELUTILS_API bool ListUserAttributes(unsigned int tag, Type type);

}  // namespace Zanth::Attr
