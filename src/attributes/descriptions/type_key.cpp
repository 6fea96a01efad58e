/*
 * Builds and checks the key that names a description depository: a name plus an ordered list of
 * typed attributes. The constructors turn a context or a list of types into String attributes, and
 * the values joined by the separator form the context. Names and contexts are given out only once
 * IsValid has checked each value against its description; until then they are empty. Comparison
 * and hashing work on those texts, so attribute titles have no part in them.
 */
#include "qelutils/attributes/type_key.h"

#include <cmath>

#include "korv/error.h"
#include "qelutils/attributes/types.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Attr_TypeKey";

namespace Zanth::Attr {
namespace {

// An absolute tolerance, used for list entries only; limits are compared exactly. It lets 0.1 +
// 0.2 match 0.3, but around a million neighbouring doubles lie further apart than this, so there
// only equal numbers match.
constexpr double kNumberTolerance = 1e-10;
// Serves both to split a context in the constructor and as the default separator when the values
// are joined again.
constexpr char kContextSeparator[] = ":";

// Key values are Strings whose descriptions carry no limits; these helpers keep the check of the
// other types readable.
template <class T>
struct Bounds {
  bool belowLower;
  bool aboveUpper;
};

// Limits are inclusive: with a lower limit of 5, the value 5 is not below it. A limit is read only
// after the description says it has one.
Bounds<int> IntBounds(const Desc& desc, const Attr& value) {
  return {desc.HasLowerLimit() && value.GetIntValue() < desc.GetLowerLimit().GetIntValue(),
          desc.HasUpperLimit() && value.GetIntValue() > desc.GetUpperLimit().GetIntValue()};
}

Bounds<double> NumberBounds(const Desc& desc, const Attr& value) {
  return {desc.HasLowerLimit() && desc.GetLowerLimit().GetDoubleValue() > value.GetDoubleValue(),
          desc.HasUpperLimit() && value.GetDoubleValue() > desc.GetUpperLimit().GetDoubleValue()};
}

Bounds<UString> StringBounds(const Desc& desc, const Attr& value) {
  const UString& text = value.GetUserStringValue();
  return {desc.HasLowerLimit() && text.collate(desc.GetLowerLimit().GetUserStringValue()) < 0,
          desc.HasUpperLimit() && text.collate(desc.GetUpperLimit().GetUserStringValue()) > 0};
}

Bounds<date_s> DateBounds(const Desc& desc, const Attr& value) {
  return {desc.HasLowerLimit() && value.GetDateValue() < desc.GetLowerLimit().GetDateValue(),
          desc.HasUpperLimit() && desc.GetUpperLimit().GetDateValue() < value.GetDateValue()};
}

// The value's type picks the accessor for both sides. Types without a case never match, so a list
// can't admit them.
bool ListItemMatches(const Attr& item, const Attr& value) {
  switch (value.GetType()) {
    case Integer:
      return item.GetIntValue() == value.GetIntValue();
    case Number:
      return std::fabs(item.GetDoubleValue() - value.GetDoubleValue()) <= kNumberTolerance;
    case String:
      return item.GetUserStringValue() == value.GetUserStringValue();
    case Date:
      return item.GetDateValue() == value.GetDateValue();
    default:
      return false;
  }
}

// The limits report 512042 whatever the enforcement, but refuse only when the constraints are
// enforced; the list is consulted only then.
template <class T>
bool CheckBoundsAndList(const Desc& desc, const Attr& value, Bounds<T> bounds, int* errorCode) {
  // With limits 1 to 10 and the value 12, the error code is set either way, but the result is
  // false only when enforced. Callers must therefore go by the return value and not by the code
  // alone.
  const bool enforced = desc.HasEnforcedConstraints();
  if (bounds.belowLower || bounds.aboveUpper) {
    *errorCode = kErrorOutOfLimits;
    if (enforced) return false;
  }
  // An empty list means no restriction, not that nothing is allowed.
  if (!enforced || desc.GetValueList().empty()) return true;
  for (const ValueListItem& item : desc.GetValueList()) {
    if (ListItemMatches(item.value, value)) return true;
  }
  *errorCode = kErrorNotInList;
  return false;
}

bool CheckKeyAttributeValue(const Desc& desc, const Attr& value, int* errorCode) {
  if (errorCode == nullptr)
    ERROR_raise(kSourceName, __LINE__, kErrorNullErrorCode, "Encountered NULL errorCode");
  *errorCode = 0;
  const Type type = value.GetType();
  // The comma expression stores the code and then yields false as the result. The type tests come
  // first because the bounds helpers read the value with the accessor of its type.
  if (type == Invalid || type == Any) return *errorCode = kErrorInvalidType, false;
  if (type != desc.GetType()) return *errorCode = kErrorTypeDiffers, false;
  if (!desc.IsArray() && value.GetIndex() != 0) return *errorCode = kErrorNotAnArray, false;
  switch (type) {
    case Integer:
      return CheckBoundsAndList(desc, value, IntBounds(desc, value), errorCode);
    case Number:
      return CheckBoundsAndList(desc, value, NumberBounds(desc, value), errorCode);
    case String:
      return CheckBoundsAndList(desc, value, StringBounds(desc, value), errorCode);
    case Date:
      // The date is tested before it is compared with the limits.
      if (!CLOCK_valid_date(value.GetDateValue())) return *errorCode = kErrorInvalidDate, false;
      return CheckBoundsAndList(desc, value, DateBounds(desc, value), errorCode);
    default:
      return true;
  }
}

UString ContextTitle(int position) {
  if (position == 0) return "Context_0";
  if (position == 1) return "Context_1";
  return UStringFormatter("Context_%d", position);
}
UString TypeTitle(int position) { return UStringFormatter("object_type_%d", position); }

}  // namespace

TypeKey::TypeKey() : m_separator(GetDefaultSeparator()) {}

// The context "a:b" gives Context_0 = "a" and Context_1 = "b", which join to "a:b" again. An empty
// context adds no attributes, and a key without attributes is not valid.
TypeKey::TypeKey(const UString& name, const UString& context)
    : m_name(name), m_separator(GetDefaultSeparator()) {
  if (context.empty()) return;
  const std::vector<UString> pieces = context.split(kContextSeparator);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    SetAttribute(Desc(ContextTitle(static_cast<int>(i)), String), Attr(pieces[i]));
  }
}

// The texts are not split here. The types "a" and "b" give the same context as the constructor
// above does for "a:b", so two such keys with the same name are equal.
TypeKey::TypeKey(const UString& name, const std::vector<UString>& types)
    : m_name(name), m_separator(GetDefaultSeparator()) {
  for (std::size_t i = 0; i < types.size(); ++i) {
    SetAttribute(Desc(TypeTitle(static_cast<int>(i)), String), Attr(types[i]));
  }
}

TypeKey::~TypeKey() = default;

// The name "Part" with the values "x" and "y" gives "Part:x:y" under the default separator.
UString TypeKey::GetDepositoryName() const {
  if (!IsValid()) return {};
  UString name = m_name;
  name += m_separator.view();
  name += GetContext().view();
  return name;
}

UString TypeKey::GetDepositoryNamePrefix() const { return m_name; }

UString TypeKey::GetContext() const {
  if (!IsValid()) return {};
  return UString::join(GetTypes(), m_separator.view());
}

// Names are built afresh on each call, so the new separator shows at once. Validation doesn't
// depend on it, so m_validated stays as it is.
void TypeKey::SetSeparator(const UString& separator) {
  Error::Check(separator.size() == 1, "separator.size() == 1", kSourceName, __LINE__);
  m_separator = separator;
}

UString TypeKey::GetSeparator() const { return m_separator; }

// Only success is remembered; a key that fails is checked again on the next call. Code that
// changes the descriptions or values must clear m_validated, or a stale success would be returned.
bool TypeKey::IsValid() const {
  if (!m_validated && ValidateAttributes()) m_validated = true;
  return m_validated;
}

bool TypeKey::ValidateAttributes() const {
  if (m_descs.empty() || m_descs.size() != m_values.size()) return false;
  for (std::size_t i = 0; i < m_descs.size(); ++i) {
    int code = 0;
    if (!CheckKeyAttributeValue(m_descs[i], m_values[i], &code)) return false;
  }
  return true;
}

bool TypeKey::operator==(const TypeKey& other) const {
  return m_name == other.m_name && GetContext() == other.GetContext();
}

// An equal description is ignored without error. One that differs but shares a title or alias with
// an earlier one is raised as a duplicate. An empty new alias is left out of the test, as
// otherwise two descriptions without aliases would clash.
void TypeKey::AddAttribute(const Desc& desc) {
  for (const Desc& existing : m_descs) {
    if (desc == existing) return;
    const bool clash =
        desc.GetTitle() == existing.GetTitle() || existing.GetAlias() == desc.GetTitle() ||
        (!desc.GetAlias().empty() &&
         (desc.GetAlias() == existing.GetTitle() || desc.GetAlias() == existing.GetAlias()));
    if (clash) {
      ERROR_raise(kSourceName, __LINE__, kErrorTitleExists,
                  "Attempt to add duplicate title %s to TypeKey", desc.GetTitle());
    }
  }
  m_descs.push_back(desc);
  m_descs.back().SetPopulatedInFull(true);
  // An empty value keeps m_values in step with m_descs, which ValidateAttributes requires.
  m_values.emplace_back();
  m_validated = false;
}

void TypeKey::SetAttribute(const Desc& desc, const Attr& value) {
  std::size_t index = 0;
  while (index < m_descs.size() && !(m_descs[index] == desc)) ++index;
  if (index == m_descs.size()) {
    // Keep one value per description even when the value below is refused, so that the two
    // lists never fall out of step; the key then fails validation until a value is set.
    m_descs.push_back(desc);
    m_values.emplace_back();
    m_validated = false;
  }
  // The test comes before the assignment, so a refused value leaves the one already held in place.
  if (value.GetType() != desc.GetType()) {
    ERROR_raise(kSourceName, __LINE__, kErrorInvalidType,
                "Attempt to add attribute value of type %s to attribute %s of type %s to TypeKey",
                GetTypeString(value.GetType()), desc.GetTitle(), GetTypeString(desc.GetType()));
  }
  m_values[index] = value;
  m_validated = false;
}

// An index out of range gives false and leaves both outputs alone. Either output may be null when
// it isn't wanted.
bool TypeKey::GetAttribute(int index, Desc* desc, Attr* value) const {
  if (index < 0 || index >= GetAttributeCount()) return false;
  if (desc != nullptr) *desc = m_descs[static_cast<std::size_t>(index)];
  if (value != nullptr && static_cast<std::size_t>(index) < m_values.size()) {
    *value = m_values[static_cast<std::size_t>(index)];
  }
  return true;
}

bool TypeKey::GetDesc(int index, Desc* desc) const { return GetAttribute(index, desc, nullptr); }

std::vector<UString> TypeKey::GetTypes() const {
  std::vector<UString> texts;
  texts.reserve(m_values.size());
  for (const Attr& value : m_values) texts.push_back(value.GetStringValue());
  return texts;
}

// A key that isn't valid hashes as the empty string, and its hash changes once it becomes valid,
// so fill the key before using it in a hashed container.
std::size_t TypeKey::GetHashValue() const { return GetDepositoryName().hash_value(); }

UString TypeKey::GetDefaultSeparator() { return kContextSeparator; }

}  // namespace Zanth::Attr
