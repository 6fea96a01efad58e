/*
 * Turns attribute values into text for users and turns text back into typed values. Display runs
 * through GetUserStringValue, which applies localised words, unit conversion and local time;
 * default values and the info window listing reuse it. For the way back,
 * ConvertStringAttrToOtherType scans what a user typed and answers bad input with false, while
 * TextToAttr picks the type by a word such as "int" or "time". Displayed dates and typed dates
 * take their format from DateFormat.
 */
#include "qelutils/attributes/text_forms.h"

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/l10n.h"
#include "korv/numbers.h"
#include "korv/text.h"
#include "qelutils/attributes/element_titles.h"
#include "qelutils/attributes/iterator.h"
#include "qelutils/attributes/read.h"
#include "qelutils/units/conversion.h"
#include "qelutils/vaziver/document.h"
#include "qelutils/vaziver/info_window.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Attr";

namespace Zanth::Attr {
namespace {

constexpr const char* kSource = "attributes";
constexpr const char* kListingCategory = "Information";
constexpr int kNumberPrecision = 15;

bool g_formatLookedUp = false;

// A format that is already registered wins, and the environment is consulted only when there is
// none. A format found there is registered, so later calls get it from the registry. The result
// can be empty, which callers have to allow for.
UString DateFormat() {
  UString format = Attr::GetDateToStringFormat();
  if (format.empty() && !g_formatLookedUp) {
    // Set before the lookup and whatever its outcome, so an undefined variable is not searched for
    // again with each date.
    g_formatLookedUp = true;
    if (const char* fromEnvironment =
            ENV_translate_variable("RIZED_DEFAULT_DATE_ATTRIBUTE_DISPLAY_FORMAT")) {
      format = fromEnvironment;
      Attr::RegisterDateToStringFormat(format);
    }
  }
  return format;
}

}  // namespace

UString BoolToString(bool value) { return UString::from_locale(BoolToStringInLocale(value)); }

const char* BoolToStringInLocale(bool value) { return nat110(value ? "True" : "False"); }

UString GetDateToStringFormat() { return Attr::GetDateToStringFormat(); }

bool RegisterDateToStringFormat(const UString& format) {
  return Attr::RegisterDateToStringFormat(format);
}

UString GetUserStringValue(const OM::MethodicObject* object, const Attr& value) {
  // Tested before the type, so an unset value of any type gives empty text and its content is not
  // read.
  if (value.IsUnset()) return {};
  switch (value.GetType()) {
    case Null:
      return System::L10N::Localize(kSource, "NullValue", "(NULL)");
    case Boolean:
      return BoolToString(value.GetBoolValue());
    case Integer:
      return UStringFormatter("%i", value.GetIntValue());
    case Number: {
      double number = value.GetDoubleValue();
      // The stored number is in base units and is converted in the context of the object's tag. A
      // number without a unit type is shown as stored.
      if (value.GetUnitType() != nullptr) {
        number =
            Part::Unit::ConvertFromBaseType(OM_ask_object_tag(object), value.GetUnitType(), number);
      }
      // Fifteen significant digits hide binary rounding: 0.1 prints as 0.1, where seventeen digits
      // would give 0.10000000000000001. The g format also drops trailing zeros.
      return UStringFormatter("%.*g", kNumberPrecision, number);
    }
    case String:
      return value.GetUserStringValue();
    case Date: {
      const UString format = DateFormat();
      // Dates are stored in GMT and shown in local time; ConvertStringAttrToOtherType makes the
      // opposite shift.
      const date_s local = CLOCK_gmt_to_local(value.GetDateValue());
      return format.empty()
                 ? System::Time::ToFormattedString(local, CLOCK_DATE_DISPLAY, CLOCK_TIME_DISPLAY)
                 : System::Time::ToFormattedString(local, format.view());
    }
    default:
      ERROR_raise(kSourceName, __LINE__, kErrorInvalidType, "Data type is invalid");
  }
}

UString GetUserStringValue(unsigned int tag, const Attr& value) {
  return GetUserStringValue(ObjectOfTag(tag), value);
}

UString GetUserStringDefaultValue(const OM::MethodicObject* object, const Desc& desc) {
  Attr value = desc.GetDefaultValueOfType();
  if (value.GetType() == Invalid)
    ERROR_raise(kSourceName, __LINE__, kErrorInvalidType, "Data type is invalid");
  // GetUserStringValue converts by the unit type of the value, so a unit known from the
  // description has to be applied here. The context comes from the service for this description
  // and not from the object's tag.
  if (value.GetType() == Number && desc.GetUnitType() != nullptr) {
    const unsigned context =
        IService::GetServiceInstance()->GetDescriptionUnitsContext(object, desc);
    value.SetValue(
        Part::Unit::ConvertFromBaseType(context, desc.GetUnitType(), value.GetDoubleValue()));
  }
  return GetUserStringValue(object, value);
}

UString GetUserStringDefaultValue(unsigned int tag, const Desc& desc) {
  return GetUserStringDefaultValue(ObjectOfTag(tag), desc);
}

// A false result leaves out untouched, because each branch writes only after its scan succeeded.
// Empty text and the types without a branch, such as String and Null, give false.
bool ConvertStringAttrToOtherType(Attr value, Type type, Attr* out) {
  const UString& text = value.GetUserStringValue();
  if (text.empty()) return false;
  switch (type) {
    case Boolean: {
      // The first letter alone decides: "True" and "t" give true, "F" gives false, "1" and "yes"
      // are refused. Reading front() depends on the test for empty text above.
      const char first = text.view().front();
      if (first != 'T' && first != 't' && first != 'F' && first != 'f') return false;
      out->SetValue(first == 'T' || first == 't');
      return true;
    }
    case Integer: {
      int integer = 0;
      if (!Numbers::ScanInt(text.view(), &integer)) return false;
      out->SetValue(integer);
      return true;
    }
    case Number: {
      double real = 0;
      if (!Numbers::ScanReal(text.view(), &real)) return false;
      out->SetValue(real);
      return true;
    }
    case Date: {
      date_s local = null_date;
      if (!System::Time::FromFormattedString(text.view(), DateFormat().view(), &local)) {
        return false;
      }
      const date_s stored = CLOCK_local_to_gmt(local);
      // Validity is checked on the GMT date, the one that gets stored, and not on the local date
      // that was parsed.
      if (!CLOCK_valid_date(stored)) return false;
      out->SetValue(stored);
      return true;
    }
    default:
      return false;
  }
}

bool TextToAttr(const TEXT_s* title, const TEXT_s* typeWord, const TEXT_s* text, Desc* desc,
                Attr* value) {
  const UString word = typeWord == nullptr ? UString() : UString(typeWord);
  const UString content = text == nullptr ? UString() : UString(text);
  bool made = false;
  try {
    // A null or empty type word counts as "string", and null text has already become empty
    // content.
    if (word.empty() || word == "string") {
      desc->SetType(String);
      value->SetValue(content);
    } else if (word == "null") {
      desc->SetType(Null);
      value->SetNull();
    } else if (word == "bool") {
      desc->SetType(Boolean);
      // Only the exact word "true" gives true; "True" and "1" are stored as false.
      value->SetValue(content == "true");
    } else if (word == "int") {
      desc->SetType(Integer);
      value->SetValue(TEXT_atoi(content.view()));
    } else if (word == "real") {
      desc->SetType(Number);
      value->SetValue(Numbers::ReadReal(content.view()).value);
    } else if (word == "time") {
      date_s date = null_date;
      CLOCK_xml_dateTime_to_date(content.c_str(), &date);
      desc->SetType(Date);
      value->SetValue(date);
    } else if (word == "reference") {
      ERROR_raise(kSourceName, __LINE__, kErrorReferenceType,
                  "Reference attributes cannot be applied to parts");
    } else {
      ERROR_raise(kSourceName, __LINE__, kErrorReferenceType,
                  "Encountered an invalid attribute type");
    }
    made = true;
  } catch (const std::exception& caught) {
    Error::Exception error = Error::Capture(caught, kSourceName, __LINE__);
    // Both refusals above raise kErrorReferenceType, and only that code is settled here and turned
    // into a false result. Other errors go on to the caller, and the title below is then not set.
    if (error.GetCode() != kErrorReferenceType) error.Rethrow();
    error.MarkHandled();
  }
  // Runs after a refused type as well, so desc carries the title even when the result is false.
  desc->SetTitle(title == nullptr ? UString() : UString(title));
  return made;
}

bool ListUserAttributes(unsigned int tag, Type type) {
  const Memory::SharedPtr<Vaziver::IDocument> document = Vaziver::InfoWindow::GetDocument();
  if (!document) return false;
  const OM::MethodicObject* object = ObjectOfTag(tag);
  const UString table = UStringFormatter("InfoObjectFeature%u", tag);
  // Indexed by the attribute type itself, so the rows must stay in the order of the Type values
  // from Invalid to Date.
  const struct {
    const char* key;
    const char* text;
  } kLabels[] = {{"InvalidLabel", ""},          {"NullLabel", "(Null)"},
                 {"BooleanLabel", "(Boolean)"}, {"IntegerLabel", "(Integer)"},
                 {"NumberLabel", "(Number)"},   {"StringLabel", "(String)"},
                 {"DateLabel", "(Date)"}};
  Iterator it;
  Desc desc;
  desc.SetType(type);
  Attr value;
  bool added = false;
  while (it.GetNext(object, &desc, &value)) {
    const UString label = desc.IsArray()
                              ? UStringFormatter("%s[%u]", desc.GetTitle(), value.GetIndex())
                              : desc.GetTitle();
    const Type shown = value.GetType();
    // Keeps the index into kLabels inside the table; Invalid has a row but is refused like a type
    // beyond Date.
    if (shown <= Invalid || shown > Date) {
      ERROR_raise(kSourceName, __LINE__, kErrorInvalidType, "Invalid attribute type encountered");
    }
    const char* name =
        System::L10N::Localize(kSource, kLabels[shown].key, kLabels[shown].text, kListingCategory);
    // A null value is shown by its label alone, as GetUserStringValue would put a second null text
    // in front of it. An Integer 5 reads "5 (Integer)".
    const UString text = shown == Null
                             ? UString(name)
                             : UStringFormatter("%s %s", GetUserStringValue(object, value), name);
    if (text.empty()) continue;
    document->AddTable(table, UString());
    document->AddString(table, label, text);
    added = true;
  }
  return added;
}

}  // namespace Zanth::Attr
