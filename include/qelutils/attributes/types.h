// Attribute types, their names and the type codes and value records of the older procedural
// interfaces; the option records of copying attributes; and the start of the attribute module.
//
//   Zanth::Attr::InitModule(&ResolveWriteTarget);  // once, before writing through tags
//   ES_attr_value_s record;
//   Zanth::Attr::AttrToEsValue(Zanth::Attr::Attr(12), &record);  // record.type == ES_ATTR_INTEGER
//
// The module keeps little process-wide state: the write-target resolver and, in the attribute
// service, the date display format. Both are set from the UI thread.
#pragma once

#include "korv/attr/service.h"
#include "qelutils/export.h"

namespace Zanth {
class OM_tag_map;
}

/// The type codes of the ES interface.
enum ES_attr_type_e_t : int {
  ES_ATTR_INTEGER = 0,
  ES_ATTR_NUMBER = 1,
  ES_ATTR_DATE = 2,
  ES_ATTR_NULL = 3,
  ES_ATTR_STRING = 4,
  ES_ATTR_REFERENCE_STRING = 5,  ///< Read as a String.
  ES_ATTR_ANY = 6,
  ES_ATTR_RESERVED = 7,  ///< Invalid.
  ES_ATTR_BOOLEAN = 8,
};

/// The type codes of the Fortran interface: each ES code plus one.
enum ES_ftn_attr_type_e_t : int {
  ES_FTN_ATTR_INTEGER = 1,
  ES_FTN_ATTR_NUMBER = 2,
  ES_FTN_ATTR_DATE = 3,
  ES_FTN_ATTR_NULL = 4,
  ES_FTN_ATTR_STRING = 5,
  ES_FTN_ATTR_REFERENCE_STRING = 6,
  ES_FTN_ATTR_ANY = 7,
  ES_FTN_ATTR_RESERVED = 8,
  ES_FTN_ATTR_BOOLEAN = 9,
};

/// A date as the day number and the second of the day, in the clock's compact form.
struct ES_attr_date_s {
  int date;
  int time;
};

/// A value of the ES interface. Dates are held as stored, without a change of zone.
struct ES_attr_value_s {
  ES_attr_type_e_t type;
  union {
    bool boolean;
    int integer;
    double number;
    TEXT_s* text;  ///< Owned by whoever filled the record.
    ES_attr_date_s date;
  } value;
};

/// The QF codes: 1 Integer, 2 Number, 3 Date, 4 Null, 5 String, 6 Any, 7 reference string,
/// 8 Boolean.
inline constexpr int QF_ATTR_INTEGER = 1;
inline constexpr int QF_ATTR_NUMBER = 2;
inline constexpr int QF_ATTR_DATE = 3;
inline constexpr int QF_ATTR_NULL = 4;
inline constexpr int QF_ATTR_STRING = 5;
inline constexpr int QF_ATTR_ANY = 6;
inline constexpr int QF_ATTR_REFERENCE_STRING = 7;
inline constexpr int QF_ATTR_BOOLEAN = 8;

/// A value of the QF interface: texts in the locale's encoding, dates in local time.
struct QF_ATTR_value_s {
  int type;
  union {
    int integer;
    double number;
    char* text;
    bool boolean;
    ES_attr_date_s date;
  } value;
};

namespace Zanth::Attr {

/// The longest text, in characters and in bytes with its end, that AttrToQfunValue writes into a
/// caller's buffer.
inline constexpr std::size_t kQfunTextChars = 132;
inline constexpr std::size_t kQfunTextBytes = 397;

/// Takes an object that is to be written and answers the object that is written instead.
using WriteTargetResolver = OM::MethodicObject* (*)(OM::MethodicObject* object);

/// Keeps the resolver, makes sure that the attribute service exists, and registers the date
/// display format: RIZED_DEFAULT_DATE_ATTRIBUTE_DISPLAY_FORMAT, or "%d-%b-%Y %H:%M:%S". A second
/// call replaces both.
QELUTILS_API void InitModule(WriteTargetResolver resolver);
/// The object that a write by tag goes to: the resolver's answer, or the object itself until
/// InitModule has run.
QELUTILS_API OM::MethodicObject* ResolveWriteTarget(OM::MethodicObject* object);

/// "Invalid", "Null", "Boolean", "Integer", "Number", "String", "Date", "Any"; any other value
/// raises 512012.
QELUTILS_API const char* GetTypeString(Type type);
QELUTILS_API UString GetTypeUString(Type type);
/// Plain equality: Any equals only Any.
QELUTILS_API bool IsTypeEqual(Type a, Type b);

// The type codes both ways. An invalid code, Invalid and an undefined Type raise 512012.
QELUTILS_API ES_attr_type_e_t AttrToEsType(Type type);
QELUTILS_API Type EsToAttrType(ES_attr_type_e_t code);
QELUTILS_API ES_ftn_attr_type_e_t AttrToFtnType(Type type);
QELUTILS_API Type FtnToAttrType(ES_ftn_attr_type_e_t code);
QELUTILS_API int AttrToZolpType(Type type);
QELUTILS_API Type ZolpToAttrType(int code);
QELUTILS_API int AttrToQfunType(Type type);
QELUTILS_API Type QfunToAttrType(int code);

/// A String gets a new text record that the caller frees with TEXT_free. Invalid and Any raise
/// 512012.
QELUTILS_API void AttrToEsValue(const Attr& value, ES_attr_value_s* record);
/// An unknown code gives an empty value, without an error.
QELUTILS_API Attr EsValueToAttr(const ES_attr_value_s& record);
/// A date goes into local time. A String is written into the record's text when that is not null
/// (a buffer of kQfunTextBytes, cut to kQfunTextChars characters); otherwise the record gets a new
/// text that the caller frees with SM_free. Invalid and Any raise 512012.
QELUTILS_API void AttrToQfunValue(const Attr& value, QF_ATTR_value_s* record);
/// A date is read as local time. Any and unknown codes raise 512012.
QELUTILS_API Attr QfunValueToAttr(const QF_ATTR_value_s& record);

/// Gives a Number with a unit type the corresponding unit type of the destination's part, which
/// gets a copy of it when it has none. 512051 when there is none all the same. Other values are
/// left alone.
QELUTILS_API void ConvertAttrUnits(const OM::MethodicObject* destination, Attr* value);

/// What a copy does with expressions and locks. The record does not own the map.
class QELUTILS_API CopyUserAttributeExpOptions {
 public:
  CopyUserAttributeExpOptions() = default;
  CopyUserAttributeExpOptions(const CopyUserAttributeExpOptions&) = default;
  CopyUserAttributeExpOptions& operator=(const CopyUserAttributeExpOptions&) = default;
  virtual ~CopyUserAttributeExpOptions();

  bool GetPreserveLocksOption() const { return m_preserveLocks; }
  void SetPreserveLocksOption(bool on) { m_preserveLocks = on; }
  bool GetPreserveExpressionReferencesOption() const { return m_preserveExpressionReferences; }
  void SetPreserveExpressionReferencesOption(bool on) { m_preserveExpressionReferences = on; }
  /// Maps the tags of the source's expressions to those of their copies; null for none.
  OM_tag_map* GetExpCopyTagsMap() const { return m_expCopyTagsMap; }
  void SetExpCopyTagsMap(OM_tag_map* map) { m_expCopyTagsMap = map; }

 private:
  bool m_preserveLocks = true;
  bool m_preserveExpressionReferences = true;
  OM_tag_map* m_expCopyTagsMap = nullptr;
};

/// Decides, attribute by attribute, whether a copy takes it. Callers implement it.
class QELUTILS_API ICopyAttributePredicate {
 public:
  virtual ~ICopyAttributePredicate() = default;
  virtual bool ShouldCopyAttribute(const Desc& desc, const AttrVector& values,
                                   const OM::MethodicObject* source,
                                   const OM::MethodicObject* destination) const = 0;
};

/// The options of CopyUserAttributes. The record does not own the predicate.
class QELUTILS_API CopyUserAttributesOptions {
 public:
  CopyUserAttributesOptions() = default;
  CopyUserAttributesOptions(const CopyUserAttributesOptions&) = default;
  CopyUserAttributesOptions& operator=(const CopyUserAttributesOptions&) = default;
  virtual ~CopyUserAttributesOptions();

  bool GetOverwriteOption() const { return m_overwrite; }
  void SetOverwriteOption(bool on) { m_overwrite = on; }
  bool GetForceCopyAllAttributesOption() const { return m_forceCopyAll; }
  void SetForceCopyAllAttributesOption(bool on) { m_forceCopyAll = on; }
  bool GetIncludeOnlyBasicOption() const { return m_includeOnlyBasic; }
  void SetIncludeOnlyBasicOption(bool on) { m_includeOnlyBasic = on; }
  ICopyAttributePredicate* GetCopyAttributePredicate() const { return m_predicate; }
  void SetCopyAttributePredicate(ICopyAttributePredicate* predicate) { m_predicate = predicate; }

  CopyUserAttributeExpOptions GetExpOptions() const { return m_expOptions; }
  bool GetPreserveLocksOption() const { return m_expOptions.GetPreserveLocksOption(); }
  void SetPreserveLocksOption(bool on) { m_expOptions.SetPreserveLocksOption(on); }
  bool GetPreserveExpressionReferencesOption() const {
    return m_expOptions.GetPreserveExpressionReferencesOption();
  }
  void SetPreserveExpressionReferencesOption(bool on) {
    m_expOptions.SetPreserveExpressionReferencesOption(on);
  }
  OM_tag_map* GetExpCopyTagsMap() const { return m_expOptions.GetExpCopyTagsMap(); }
  void SetExpCopyTagsMap(OM_tag_map* map) { m_expOptions.SetExpCopyTagsMap(map); }

 private:
  bool m_overwrite = true;
  bool m_forceCopyAll = true;
  bool m_includeOnlyBasic = true;
  ICopyAttributePredicate* m_predicate = nullptr;
  CopyUserAttributeExpOptions m_expOptions;
};

}  // namespace Zanth::Attr
