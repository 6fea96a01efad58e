// The values of user attributes: typed title and value pairs that any persistent object can hold.
// An Attr is a plain value, copied freely; it names the object that holds it only as a remark.
//
//   Zanth::Attr::Attr length(25.4);      // a Number, in the base unit of its measure
//   Zanth::Attr::Attr name("bracket");   // a String, not a Boolean
//   name.SetIndex(2);                    // the third element of an array attribute
//   bool same = length == Zanth::Attr::Attr(25.4);  // flags, owner and index play no part
//
// The service that holds attributes is in korv/attr/service.h, descriptions in
// korv/attr/description.h. Nothing here is bound to a thread; a value belongs to its caller.
#pragma once

#include <cstdint>
#include <vector>

#include "korv/clock.h"
#include "korv/export.h"
#include "korv/ustring.h"

struct TEXT_s;

namespace Zanth::OM {
class Object;
class MethodicObject;
}  // namespace Zanth::OM

namespace Zanth::Part::Unit {
class Type;
}

namespace Zanth::Attr {

/// The service's record of one stored attribute. Only the service looks inside.
class Attribute;

/// The type of a value. Any matches every type when looking for an attribute; it is 100, not 7.
enum Type : int {
  Invalid = 0,
  Null = 1,  ///< An attribute without a value.
  Boolean = 2,
  Integer = 3,
  Number = 4,
  String = 5,
  Date = 6,
  Any = 100,
};

/// How an array element's index is appended to the array's title.
enum ArrayIndexFormat : int {
  ArrayIndexBrackets = 0,  ///< Size[3]
  ArrayIndexColon = 1,     ///< Size:3
  ArrayIndexNumber = 2,    ///< Size_3
  ArrayIndexLetters = 3,   ///< Size_d
};

/// Codes of the attribute service. Their texts are registered with the error service when the
/// library is loaded (ERROR_decode).
enum ErrorCode : int {
  kErrorNoTitle = 512003,
  kErrorNotAllowed = 512006,
  kErrorHandleCacheClash = 512007,
  kErrorInvalidType = 512012,
  kErrorReferenceType = 512013,
  kErrorCategoryDiffers = 512017,
  kErrorTypeDiffers = 512018,
  kErrorUnset = 512026,
  kErrorNoDepository = 512027,
  kErrorTitleExists = 512035,
  kErrorInvalidDate = 512038,
  kErrorOutOfLimits = 512042,
  kErrorNotInList = 512043,
  kErrorMeasureDiffers = 512047,
  kErrorNotAnArray = 512049,
  kErrorUnknownUnits = 512051,
  kErrorOtherUnitRoot = 512054,
  kErrorWrongExpression = 512058,
  kErrorIndexOutOfRange = 512060,
  kErrorTitleIsAlias = 512065,
  kErrorAliasExists = 512066,
  kErrorTitleEqualsAlias = 512069,
  kErrorProxyLockMissing = 512070,
  kErrorNullErrorCode = 512074,
  kErrorBadDisplayFormat = 512077,
  kErrorTransientDiffers = 512080,
  kErrorSystemOwnedOnly = 512085,
  kErrorDescriptionRequired = 512086,
  kErrorLocked = 512090,
  kErrorSystemOwned = 512091,
  kErrorNotAccessible = 512093,
  kErrorILovParent = 512105,
  kErrorILovExpression = 512107,
  kErrorILovArray = 512108,
  kErrorILovUnconstrained = 512109,
  kErrorILovCycle = 512110,
  kErrorNoService = 512200,  ///< No attribute service is installed.
};

/// The first code of the service's range, which holds as many codes as any module's.
inline constexpr int kFirstErrorCode = 512000;

/// A title with a type, as an interdependent list names the attribute that it depends on.
struct KORV_API TitleTypePair {
  UString title;
  Type type = Invalid;
  friend bool operator==(const TitleTypePair&, const TitleTypePair&) = default;
};

/// One value of a user attribute, or one element of an array attribute.
///
/// A default-made value has the type Invalid. A value made from a type is unset, except a Null
/// value, which has no data to miss. Setting a value gives it its type and clears "unset". The
/// getters answer the stored field whatever the type: GetIntValue of a String is 0.
class KORV_API Attr {
 public:
  Attr() = default;
  explicit Attr(Type type);
  Attr(bool value) { SetValue(value); }
  Attr(int value) { SetValue(value); }
  Attr(double value) { SetValue(value); }
  Attr(const UString& value) { SetValue(value); }
  /// Without this a literal would make a Boolean.
  Attr(const char* value) { SetValue(UString(value)); }
  Attr(const date_s& value) { SetValue(value); }

  Type GetType() const { return m_type; }

  void SetValue(bool value);
  void SetValue(int value);
  void SetValue(double value);
  void SetValue(const UString& value);
  void SetValue(const char* value) { SetValue(UString(value)); }
  void SetValue(const date_s& value);
  /// Makes a Null value.
  void SetNull();

  bool GetBoolValue() const { return m_bool; }
  int GetIntValue() const { return m_int; }
  /// A Number as stored: in the base unit of its measure, whatever GetUnitType says.
  double GetDoubleValue() const { return m_double; }
  /// A Date as stored, in UTC.
  const date_s& GetDateValue() const { return m_date; }
  /// The text of a String; for a reference string, the text that the reference gave.
  const UString& GetUserStringValue() const { return m_string; }
  /// A text for every type: "true" or "false", "%d", "%.15g" of the stored number, the text, the
  /// date in the registered display format, and the empty text for Invalid, Null, Any and an
  /// unset value.
  UString GetStringValue() const;
  /// A new text record of GetStringValue, which the caller frees with TEXT_free. It stays valid
  /// after the value has gone.
  TEXT_s* GetStringValueText() const;

  /// The index of the element in its array; 0 for a single value.
  unsigned int GetIndex() const { return m_index; }
  void SetIndex(unsigned int index) { m_index = index; }

  /// The position of the value in its description's list of allowed values; negative for none.
  int GetDescValueListIndex() const { return m_valueListIndex; }
  void SetDescValueListIndex(int index) { m_valueListIndex = index; }

  /// The unit type in which a Number is shown; null for none. Not owned.
  const Part::Unit::Type* GetUnitType() const { return m_unitType; }
  void SetUnitType(const Part::Unit::Type* type) { m_unitType = type; }

  /// The expression object that drives the value; null for none. Not owned.
  OM::Object* GetExpression() const { return m_expression; }
  void SetExpression(OM::Object* expression) { m_expression = expression; }

  /// The object that holds the value, as the service last read it. Not owned.
  OM::MethodicObject* GetOwner() const { return m_owner; }
  void SetOwner(OM::MethodicObject* owner) { m_owner = owner; }

  /// Where the service found the value: its record, and two numbers whose meaning is the
  /// service's. A walk hands them back to the service to go on from there.
  Attribute* GetAttribute() const { return m_attribute; }
  void SetAttribute(Attribute* attribute) { m_attribute = attribute; }
  int GetRTC() const { return m_rtc; }
  void SetRTC(int rtc) { m_rtc = rtc; }
  int GetRecNo() const { return m_recNo; }
  void SetRecNo(int recNo) { m_recNo = recNo; }

  /// Back to a default-made value.
  void Init() { *this = Attr(); }

  /// A reference string takes its text from elsewhere; the reference value says from where.
  bool IsReferenceType() const { return Flag(kReferenceType); }
  void SetIsReferenceType(bool reference) { SetFlag(kReferenceType, reference); }
  const UString& GetReferenceValue() const { return m_referenceValue; }
  void SetReferenceValue(const UString& reference) { m_referenceValue = reference; }

  const UString& GetValueAlias() const { return m_valueAlias; }
  void SetValueAlias(const UString& alias) { m_valueAlias = alias; }
  const UString& GetLocalizedValueAlias() const { return m_localizedValueAlias; }
  void SetLocalizedValueAlias(const UString& alias) { m_localizedValueAlias = alias; }

  bool IsUnset() const { return Flag(kUnset); }
  void SetUnset(bool on) { SetFlag(kUnset, on); }
  /// The value comes from a description that has no default for it.
  bool IsUndefined() const { return Flag(kUndefined); }
  void SetUndefined(bool on) { SetFlag(kUndefined, on); }
  /// A copy of a value of the holder's source object.
  bool IsCache() const { return Flag(kCache); }
  void SetCache(bool on) { SetFlag(kCache, on); }
  /// A cache whose source value has changed or gone since it was made.
  bool IsOutOfDate() const { return Flag(kOutOfDate); }
  void SetOutOfDate(bool on) { SetFlag(kOutOfDate, on); }
  /// A value or cache that another value of the same title shadows in a full walk.
  bool IsOverridden() const { return Flag(kOverridden); }
  void SetOverridden(bool on) { SetFlag(kOverridden, on); }
  /// A cache whose source still holds the value that it copies.
  bool IsProtoPresent() const { return Flag(kProtoPresent); }
  void SetProtoPresent(bool on) { SetFlag(kProtoPresent, on); }
  /// What remains of an attribute that handles still named when it was removed.
  bool IsHandleCache() const { return Flag(kHandleCache); }
  void SetHandleCache(bool on) { SetFlag(kHandleCache, on); }
  bool IsDeleted() const { return Flag(kDeleted); }
  void SetDeleted(bool on) { SetFlag(kDeleted, on); }
  /// A locked value keeps its value: setting another raises.
  bool IsLocked() const { return Flag(kLocked); }
  void SetLocked(bool on) { SetFlag(kLocked, on); }
  /// Whether every element may be edited, the category included. True by default.
  bool CanEditAll() const { return Flag(kEditAll); }
  void SetEditAll(bool on) { SetFlag(kEditAll, on); }
  /// Marks of values that come from the data-management system.
  bool IsPdmStale() const { return Flag(kPdmStale); }
  void SetPdmStale(bool on) { SetFlag(kPdmStale, on); }
  bool IsPdmValueLoaded() const { return Flag(kPdmValueLoaded); }
  void SetPdmValueLoaded(bool on) { SetFlag(kPdmValueLoaded, on); }
  /// Whether the value changed since its part was loaded.
  bool IsChangedSinceLoad() const { return Flag(kChangedSinceLoad); }
  void SetChangedSinceLoad(bool on) { SetFlag(kChangedSinceLoad, on); }

  /// One bit for each flag above.
  enum Flags : std::uint32_t {
    kUnset = 1u << 0,
    kUndefined = 1u << 1,
    kCache = 1u << 2,
    kOutOfDate = 1u << 3,
    kOverridden = 1u << 4,
    kProtoPresent = 1u << 5,
    kHandleCache = 1u << 6,
    kDeleted = 1u << 7,
    kLocked = 1u << 8,
    kEditAll = 1u << 9,
    kPdmStale = 1u << 10,
    kPdmValueLoaded = 1u << 11,
    kChangedSinceLoad = 1u << 12,
    kReferenceType = 1u << 13,
  };

  /// All the flags at once, as the service stores them.
  std::uint32_t GetFlags() const { return m_flags; }
  void SetFlags(std::uint32_t flags) { m_flags = flags; }

  /// Equal by type and value, whatever the flags, owner, index, unit type or aliases.
  friend KORV_API bool operator==(const Attr& a, const Attr& b);

  /// The one date display format of the run, in the notation of System::Time::ToFormattedString.
  /// Empty until one is registered.
  static UString GetDateToStringFormat();
  /// Answers true.
  static bool RegisterDateToStringFormat(const UString& format);

 private:
  bool Flag(std::uint32_t flag) const { return (m_flags & flag) != 0; }
  void SetFlag(std::uint32_t flag, bool on) { m_flags = on ? m_flags | flag : m_flags & ~flag; }
  void Assign(Type type);

  Type m_type = Invalid;
  bool m_bool = false;
  int m_int = 0;
  double m_double = 0;
  UString m_string;
  date_s m_date = null_date;
  unsigned int m_index = 0;
  int m_valueListIndex = -1;
  std::uint32_t m_flags = kEditAll;
  const Part::Unit::Type* m_unitType = nullptr;
  OM::Object* m_expression = nullptr;
  OM::MethodicObject* m_owner = nullptr;
  Attribute* m_attribute = nullptr;
  int m_rtc = 0;
  int m_recNo = 0;
  UString m_referenceValue;
  UString m_valueAlias;
  UString m_localizedValueAlias;
};

/// The values of an array attribute, one per element; element i carries the index i.
class AttrVector : public std::vector<Attr> {
 public:
  using std::vector<Attr>::vector;
};

/// What a write did. An empty result did nothing; results merge with +=.
class KORV_API AttributeChangeResult {
 public:
  AttributeChangeResult() = default;
  AttributeChangeResult(bool changed, bool assigned) : m_changed(changed), m_assigned(assigned) {}

  /// A stored value changed.
  bool IsChanged() const { return m_changed; }
  /// A value was assigned, also one equal to what was held.
  bool IsAssigned() const { return m_assigned; }
  bool IsEmpty() const { return !m_changed && !m_assigned; }

  AttributeChangeResult& operator+=(const AttributeChangeResult& other) {
    m_changed = m_changed || other.m_changed;
    m_assigned = m_assigned || other.m_assigned;
    return *this;
  }
  friend bool operator==(const AttributeChangeResult&, const AttributeChangeResult&) = default;

 private:
  bool m_changed = false;
  bool m_assigned = false;
};

/// What CacheUserAttributes copies from the source.
struct KORV_API CacheUserAttributesOptions {
  bool IncludeHandles = true;        ///< Also what handles of the source name.
  bool IncludeOnlyBasic = true;      ///< Only the source's own values, not those it inherits.
  bool RemoveOutOfDate = true;       ///< Removes the caches that the source no longer backs.
  bool MarkProtoPresent = true;      ///< Marks each cache as backed by its source.
  bool KeepOverriddenCaches = true;  ///< Keeps a cache that an own value shadows.
};

}  // namespace Zanth::Attr
