// Type names and codes, the value records of the procedural interfaces, and the module start.
#include "qelutils/attributes/types.h"

#include <cstring>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/storage.h"
#include "korv/text.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/type_ref.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Attr";

namespace Zanth::Attr {
namespace {

// Set by InitModule. While it is null, ResolveWriteTarget hands back the object it was given.
WriteTargetResolver g_resolver = nullptr;

constexpr char kDefaultDateFormat[] = "%d-%b-%Y %H:%M:%S";

// One row per type with its code in each older interface; the extra String codes of the other
// direction are in the decoders below.
struct TypeRow {
  Type type;
  const char* name;
  ES_attr_type_e_t es;
  int zolp;
  int qf;
};

// Used in both directions: encoders find the row by type and read a column, decoders search a
// column for the code and take the first row that fits. Codes within a column must therefore
// differ between rows. The codes in the Invalid row are not used, as both directions refuse that
// type; only its name is.
constexpr TypeRow kTypes[] = {
    {Invalid, "Invalid", ES_ATTR_RESERVED, 0, 0},
    {Null, "Null", ES_ATTR_NULL, 4, QF_ATTR_NULL},
    {Boolean, "Boolean", ES_ATTR_BOOLEAN, 8, QF_ATTR_BOOLEAN},
    {Integer, "Integer", ES_ATTR_INTEGER, 1, QF_ATTR_INTEGER},
    {Number, "Number", ES_ATTR_NUMBER, 2, QF_ATTR_NUMBER},
    {String, "String", ES_ATTR_STRING, 5, QF_ATTR_STRING},
    {Date, "Date", ES_ATTR_DATE, 3, QF_ATTR_DATE},
    {Any, "Any", ES_ATTR_ANY, 6, QF_ATTR_ANY},
};

// The older numbered interface's code for a reference string, which reads as a String.
constexpr int kZolpReferenceString = 7;

// Returns a pointer into the constant table, valid for the life of the program, or null for a type
// without a row. The search goes by type, so the order of the rows does not matter here.
const TypeRow* FindType(Type type) {
  for (const TypeRow& row : kTypes) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

[[noreturn]] void RaiseInvalidType() {
  ERROR_raise(kSourceName, __LINE__, kErrorInvalidType, "Invalid attribute type");
}

// The gate for the functions that turn a type into a code. Invalid is refused although it has a
// row, since its codes stand for nothing.
const TypeRow& CodedType(Type type) {
  const TypeRow* row = FindType(type);
  if (row == nullptr || type == Invalid) RaiseInvalidType();
  return *row;
}

template <class Code, class Column>
Type DecodeType(Code code, Column column, Code extraString) {
  // The reference string code has no row of its own and is tested first. For the numbered
  // interface, 5 and 7 both give String, so a 7 that is decoded and encoded again comes back as 5.
  if (code == extraString) return String;
  for (const TypeRow& row : kTypes) {
    // Skipping the Invalid row makes its code an error: 0 from the numbered interface matches no
    // other row and raises.
    if (row.type != Invalid && column(row) == code) return row.type;
  }
  RaiseInvalidType();
}

// Splits the date into its two packed fields without any time zone shift; FromCompact is the
// reverse. The ES records hold dates just as the attribute stores them, while the Qfun functions
// shift between GMT and local time around these helpers.
ES_attr_date_s ToCompact(const date_s& date) {
  ES_attr_date_s compact{};
  CLOCK_date_to_qel_comp(date, &compact.date, &compact.time);
  return compact;
}

date_s FromCompact(const ES_attr_date_s& compact) {
  date_s date = null_date;
  CLOCK_qel_comp_to_date(compact.date, compact.time, &date);
  return date;
}

[[noreturn]] void RaiseUnsupported() {
  ERROR_raise(kSourceName, __LINE__, kErrorInvalidType, "Attribute type not supported");
}

}  // namespace

// Stores the resolver that ResolveWriteTarget uses and registers a date format, the one from the
// environment if defined and otherwise the built-in one. An environment variable that is defined
// but empty still takes precedence, because only null selects the built-in format.
void InitModule(WriteTargetResolver resolver) {
  g_resolver = resolver;
  IService::GetServiceInstance();
  const char* format = ENV_translate_variable("RIZED_DEFAULT_DATE_ATTRIBUTE_DISPLAY_FORMAT");
  Attr::RegisterDateToStringFormat(format != nullptr ? format : kDefaultDateFormat);
}

OM::MethodicObject* ResolveWriteTarget(OM::MethodicObject* object) {
  return g_resolver != nullptr ? g_resolver(object) : object;
}

// Unlike the code functions this one accepts Invalid and returns its name. The text is a literal
// from the table, so callers must not free it.
const char* GetTypeString(Type type) {
  const TypeRow* row = FindType(type);
  if (row == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kErrorInvalidType, "Invalid attribute type encountered");
  }
  return row->name;
}

UString GetTypeUString(Type type) { return GetTypeString(type); }

bool IsTypeEqual(Type a, Type b) { return a == b; }

ES_attr_type_e_t AttrToEsType(Type type) { return CodedType(type).es; }

Type EsToAttrType(ES_attr_type_e_t code) {
  return DecodeType(
      code, [](const TypeRow& row) { return row.es; }, ES_ATTR_REFERENCE_STRING);
}

// These codes lie one above the ES codes: an ES code of 3 is passed as 4, and FtnToAttrType takes
// the one off again before decoding.
ES_ftn_attr_type_e_t AttrToFtnType(Type type) {
  return static_cast<ES_ftn_attr_type_e_t>(AttrToEsType(type) + 1);
}

Type FtnToAttrType(ES_ftn_attr_type_e_t code) {
  return EsToAttrType(static_cast<ES_attr_type_e_t>(code - 1));
}

int AttrToZolpType(Type type) { return CodedType(type).zolp; }

Type ZolpToAttrType(int code) {
  return DecodeType(
      code, [](const TypeRow& row) { return row.zolp; }, kZolpReferenceString);
}

int AttrToQfunType(Type type) { return CodedType(type).qf; }

Type QfunToAttrType(int code) {
  return DecodeType(
      code, [](const TypeRow& row) { return row.qf; }, QF_ATTR_REFERENCE_STRING);
}

// The type is written last, so a value of an unsupported type raises before the record is changed.
// For Null only the type is set, and the value part keeps what it held.
void AttrToEsValue(const Attr& value, ES_attr_value_s* record) {
  switch (value.GetType()) {
    case Null:
      break;
    case Boolean:
      record->value.boolean = value.GetBoolValue();
      break;
    case Integer:
      record->value.integer = value.GetIntValue();
      break;
    case Number:
      record->value.number = value.GetDoubleValue();
      break;
    case String:
      record->value.text = TEXT_init_string(value.GetUserStringValue().view());
      break;
    case Date:
      record->value.date = ToCompact(value.GetDateValue());
      break;
    default:
      ERROR_raise(kSourceName, __LINE__, kErrorInvalidType, "Invalid attribute type encountered");
  }
  record->type = AttrToEsType(value.GetType());
}

// An unknown code gives a default Attr and no error, where QfunValueToAttr raises. Both string
// codes give an ordinary string value, so the reference mark is lost on this route.
Attr EsValueToAttr(const ES_attr_value_s& record) {
  switch (record.type) {
    case ES_ATTR_INTEGER:
      return Attr(record.value.integer);
    case ES_ATTR_NUMBER:
      return Attr(record.value.number);
    case ES_ATTR_DATE:
      return Attr(FromCompact(record.value.date));
    case ES_ATTR_NULL:
      return Attr(Null);
    case ES_ATTR_BOOLEAN:
      return Attr(record.value.boolean);
    case ES_ATTR_STRING:
    case ES_ATTR_REFERENCE_STRING:
      return Attr(UString(record.value.text));
    default:
      return Attr();
  }
}

void AttrToQfunValue(const Attr& value, QF_ATTR_value_s* record) {
  switch (value.GetType()) {
    case Null:
      record->type = QF_ATTR_NULL;
      return;
    case Boolean:
      record->type = QF_ATTR_BOOLEAN;
      record->value.boolean = value.GetBoolValue();
      return;
    case Integer:
      record->type = QF_ATTR_INTEGER;
      record->value.integer = value.GetIntValue();
      return;
    case Number:
      record->type = QF_ATTR_NUMBER;
      record->value.number = value.GetDoubleValue();
      return;
    case String: {
      // Keeps the difference between a plain and a reference string, which AttrToQfunType cannot
      // express because it sees just the type.
      record->type = value.IsReferenceType() ? QF_ATTR_REFERENCE_STRING : QF_ATTR_STRING;
      // Callers that pass their own buffer leave its address in the record.
      if (record->value.text != nullptr) {
        // The text is cut by characters first and by bytes second, with one byte held back so that
        // the copy with its terminator fits in kQfunTextBytes. A caller's buffer must be that
        // large, and a caller without one must set the pointer to null before the call, since any
        // other value is taken as a buffer.
        const UString cut =
            value.GetUserStringValue().substr_chars(0, kQfunTextChars).truncate(kQfunTextBytes - 1);
        std::memcpy(record->value.text, cut.c_str(), cut.size() + 1);
      } else {
        // Without a caller's buffer the text goes in whole; neither limit applies.
        record->value.text = SM_string_copy(value.GetUserStringValue().c_str());
      }
      return;
    }
    case Date:
      record->type = QF_ATTR_DATE;
      // This record carries local time, so the stored GMT date is shifted here and QfunValueToAttr
      // shifts it back.
      record->value.date = ToCompact(CLOCK_gmt_to_local(value.GetDateValue()));
      return;
    default:
      RaiseUnsupported();
  }
}

Attr QfunValueToAttr(const QF_ATTR_value_s& record) {
  switch (record.type) {
    case QF_ATTR_INTEGER:
      return Attr(record.value.integer);
    case QF_ATTR_NUMBER:
      return Attr(record.value.number);
    case QF_ATTR_DATE:
      return Attr(CLOCK_local_to_gmt(FromCompact(record.value.date)));
    case QF_ATTR_NULL:
      return Attr(Null);
    case QF_ATTR_STRING: {
      Attr value(UString::from_locale(record.value.text));
      value.SetIsReferenceType(false);
      return value;
    }
    case QF_ATTR_REFERENCE_STRING: {
      // The record's text becomes the reference value, and the ordinary string value is set to
      // empty text instead of a copy of the reference.
      Attr value(String);
      value.SetValue(UString());
      value.SetIsReferenceType(true);
      value.SetReferenceValue(UString::from_locale(record.value.text));
      return value;
    }
    case QF_ATTR_BOOLEAN:
      return Attr(record.value.boolean);
    default:
      RaiseUnsupported();
  }
}

// Swaps the unit type for its counterpart in the destination and leaves the number as it is, so
// nothing is rescaled. Values that are not numbers or have no unit pass through untouched. A unit
// the destination does not know raises before the value is changed.
void ConvertAttrUnits(const OM::MethodicObject* destination, Attr* value) {
  if (value->GetType() != Number || value->GetUnitType() == nullptr) return;
  const Part::Unit::TypeRef there(destination, value->GetUnitType());
  Part::Unit::Type* type = there.GetType();
  if (type == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kErrorUnknownUnits,
                "Attempt to copy attribute with units %s unknown in the destination part",
                Part::Unit::GetSymbolChars(value->GetUnitType()));
  }
  value->SetUnitType(type);
}

CopyUserAttributeExpOptions::~CopyUserAttributeExpOptions() { m_expCopyTagsMap = nullptr; }

CopyUserAttributesOptions::~CopyUserAttributesOptions() { m_predicate = nullptr; }

}  // namespace Zanth::Attr
