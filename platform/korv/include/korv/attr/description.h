// Descriptions of user attributes. A Desc names what is sought (a title and a type) and, filled
// in full, says all that a depository holds of an attribute: aliases, category, array form,
// default, limits, the list of allowed values and its dependence on another attribute, units
// and flags.
//
//   Zanth::Attr::Desc width("Width", Zanth::Attr::Number);
//   width.SetDoubleLimits(0.0, 100.0);
//   width.SetHasEnforcedConstraints(true);
//   bool sought = width == Zanth::Attr::Desc("WIDTH", Zanth::Attr::Number);  // true
//
// A Desc is a plain value. The stored description that it may link (IDescription) belongs to its
// depository and goes with it.
#pragma once

#include <map>
#include <vector>

#include "korv/attr/value.h"
#include "korv/om/object.h"

namespace Zanth::Attr {

class Desc;
class IDescriptionDepository;

/// A description as a depository stores it: an object of the manager. The depository chains its
/// descriptions through the next links.
class KORV_API IDescription : public OM::IBaseOMInterface {
 public:
  virtual UString GetTitle() const = 0;
  virtual Type GetType() const = 0;
  /// Fills `desc` in full from the stored fields and links it to this description.
  virtual void GetDesc(Desc* desc) const = 0;
  virtual IDescriptionDepository* GetDescriptionDepository() const = 0;
  /// The stored description's own test of a value that is to be set on `object`. Clears `*ok`
  /// and writes a code to refuse; leaves both alone to let it pass.
  virtual void CheckValue(const OM::MethodicObject* object, const Attr& value, bool* ok,
                          int* errorCode) const = 0;
  virtual IDescription* GetNextDescription() const = 0;
  virtual void SetNextDescription(const IDescription* next) = 0;
};

/// Whether `desc` names the stored description: the title, ignoring case, and the type, which
/// Any matches.
KORV_API bool DescNames(const Desc& desc, const IDescription* description);

/// One entry of a list of allowed values: the value and how users may see it.
struct KORV_API ValueListItem {
  Attr value;
  UString alias;
  UString localizedAlias;
};

class KORV_API Desc {
 public:
  Desc() = default;
  Desc(const UString& title, Type type) : m_title(title), m_type(type) {}
  Desc(const char* title, Type type) : m_title(title), m_type(type) {}

  /// Equal by title, ignoring letter case, and by type.
  friend KORV_API bool operator==(const Desc& a, const Desc& b);

  const UString& GetTitle() const { return m_title; }
  void SetTitle(const UString& title) { m_title = title; }
  Type GetType() const { return m_type; }
  void SetType(Type type) { m_type = type; }

  const UString& GetAlias() const { return m_alias; }
  void SetAlias(const UString& alias) { m_alias = alias; }
  const UString& GetLocalizedAlias() const { return m_localizedAlias; }
  void SetLocalizedAlias(const UString& alias) { m_localizedAlias = alias; }

  const UString& GetCategory() const { return m_category; }
  void SetCategory(const UString& category) { m_category = category; }
  const UString& GetCategoryAlias() const { return m_categoryAlias; }
  void SetCategoryAlias(const UString& alias) { m_categoryAlias = alias; }
  const UString& GetCategoryLocalizedAlias() const { return m_categoryLocalizedAlias; }
  void SetCategoryLocalizedAlias(const UString& alias) { m_categoryLocalizedAlias = alias; }

  bool IsArray() const { return m_array; }
  void SetArray(bool array) { m_array = array; }
  ArrayIndexFormat GetArrayIndexFormat() const { return m_arrayIndexFormat; }
  void SetArrayIndexFormat(ArrayIndexFormat format) { m_arrayIndexFormat = format; }
  /// The element that a description of one array element stands for; cleared when it stands
  /// for the whole array.
  unsigned int GetArrayElementIndex() const { return m_elementIndex; }
  void SetArrayElementIndex(unsigned int index) { m_elementIndex = index; }
  void ClearArrayElementIndex() { m_elementIndex = 0; }
  /// 0 or less: no limit.
  int GetMaxArraySize() const { return m_maxArraySize; }
  void SetMaxArraySize(int size) { m_maxArraySize = size; }

  /// The unit type of a Number, in which its default and limits are shown; null for none.
  const Part::Unit::Type* GetUnitType() const { return m_unitType; }
  void SetUnitType(const Part::Unit::Type* type) { m_unitType = type; }

  // Defaults, one per type; a Number's in the base unit of its measure.
  bool GetBoolDefaultValue() const { return m_default.GetBoolValue(); }
  int GetIntDefaultValue() const { return m_default.GetIntValue(); }
  double GetDoubleDefaultValue() const { return m_default.GetDoubleValue(); }
  UString GetStringDefaultValue() const { return m_default.GetUserStringValue(); }
  date_s GetDateDefaultValue() const { return m_default.GetDateValue(); }
  /// The default as a value; of type Invalid when none was given.
  const Attr& GetDefaultValue() const { return m_default; }
  /// The default as a value of the description's type: zero, false, empty or the null date when
  /// none was given, a Null value for Null, and a value of type Invalid for Invalid and Any.
  Attr GetDefaultValueOfType() const;
  void SetDefaultValue(const Attr& value);

  // Limits. A limit that is not set does not bound. They bound only when the constraints are
  // enforced; otherwise a violation is only reported.
  bool HasLowerLimit() const { return m_lower.GetType() != Invalid; }
  bool HasUpperLimit() const { return m_upper.GetType() != Invalid; }
  const Attr& GetLowerLimit() const { return m_lower; }
  const Attr& GetUpperLimit() const { return m_upper; }
  /// An Invalid value takes the limit away.
  void SetLowerLimit(const Attr& limit) { m_lower = limit; }
  void SetUpperLimit(const Attr& limit) { m_upper = limit; }
  void SetIntLimits(int lower, int upper) { m_lower = Attr(lower), m_upper = Attr(upper); }
  void SetDoubleLimits(double lower, double upper) { m_lower = Attr(lower), m_upper = Attr(upper); }
  bool HasEnforcedConstraints() const { return Flag(kEnforced); }
  void SetHasEnforcedConstraints(bool on) { SetFlag(kEnforced, on); }

  // The list of allowed values.
  const std::vector<ValueListItem>& GetValueList() const { return m_valueList; }
  void SetValueList(std::vector<ValueListItem> items) { m_valueList = std::move(items); }
  void AddValueListItem(const Attr& value, const UString& alias = {},
                        const UString& localizedAlias = {});
  int GetValueListSize() const { return static_cast<int>(m_valueList.size()); }
  bool HasValueAliasList() const;
  /// The item at `index` as a value; Invalid outside the list.
  Attr GetValueListItemAsAttr(int index) const;
  /// The positions whose item equals `value` (Attr equality; Numbers within 1e-10).
  std::vector<int> GetValueListIndicesFromAttr(const Attr& value) const;
  /// The first of those; -1 for none.
  int GetValueListIndexFromAttr(const Attr& value) const;
  /// The aliases of the item at `index`; false outside the list.
  bool GetValueAliasListItem(int index, UString* alias, UString* localizedAlias) const;
  /// The aliases of the first item equal to `value`; false when none is.
  bool GetValueAliasFromValue(const Attr& value, UString* alias, UString* localizedAlias) const;

  // Interdependent lists: which items are allowed depends on the value of another attribute of
  // the same object, the dependee. The head of such a chain has a dependee with an empty title.
  bool IsILov() const { return Flag(kILov); }
  void SetILov(bool on) { SetFlag(kILov, on); }
  const TitleTypePair& GetILovDependee() const { return m_dependee; }
  void SetILovDependee(const TitleTypePair& dependee) { m_dependee = dependee; }
  /// The items allowed while the dependee's value is the item `parentIndex` of its own list.
  void SetILovHierarchy(int parentIndex, std::vector<int> indices);
  const std::map<int, std::vector<int>>& GetILovHierarchy() const { return m_hierarchy; }
  /// The positions allowed under the dependee's description and value; empty when the value has
  /// no position in the dependee's list.
  std::vector<int> GetILovHierarchyValueListIndices(const Desc& dependee,
                                                    const Attr& dependeeValue) const;
  /// The positions allowed now, once derived from the dependee's value on an object.
  const std::vector<int>& GetValidValueListIndicesForILov() const { return m_validIndices; }
  bool AreValidValueListIndicesForILovPopulated() const { return Flag(kValidIndicesPopulated); }
  void SetValidValueListIndicesForILov(std::vector<int> indices);
  void ClearValidValueListIndicesForILov();

  /// The title of the attribute whose lock also locks this one; empty for none.
  const UString& GetProxyAttributeForLocking() const { return m_proxyForLocking; }
  void SetProxyAttributeForLocking(const UString& title) { m_proxyForLocking = title; }

  bool IsHidden() const { return Flag(kHidden); }
  void SetIsHidden(bool on) { SetFlag(kHidden, on); }
  bool IsOwnedBySystem() const { return Flag(kOwnedBySystem); }
  void SetOwnedBySystem(bool on) { SetFlag(kOwnedBySystem, on); }
  /// Attributes of this description are never saved.
  bool CreatesTransientAttributes() const { return Flag(kCreatesTransient); }
  void SetCreatesTransientAttributes(bool on) { SetFlag(kCreatesTransient, on); }
  /// Whether the fields beyond title and type were filled, and whether all of them were.
  bool IsPopulated() const { return Flag(kPopulated); }
  void SetPopulated(bool on) { SetFlag(kPopulated, on); }
  bool IsPopulatedInFull() const { return Flag(kPopulatedInFull); }
  void SetPopulatedInFull(bool on) { SetFlag(kPopulatedInFull, on); }
  bool IsRequired() const { return Flag(kRequired); }
  void SetRequired(bool on) { SetFlag(kRequired, on); }
  bool IsKeyIdentifier() const { return Flag(kKeyIdentifier); }
  void SetKeyIdentifier(bool on) { SetFlag(kKeyIdentifier, on); }
  /// Marked for automatic assignment: AutoAssignUserAttributes sets its default.
  bool IsAutoAssign() const { return Flag(kAutoAssign); }
  void SetAutoAssign(bool on) { SetFlag(kAutoAssign, on); }
  /// Whether the description assigns itself on `object`: marked for it, and usable there.
  bool IsAutoAssignBy(const OM::MethodicObject* object) const;
  /// Whether the attribute goes with a copy of its object. True by default.
  bool IsCopyAttributeOnObjectCopy() const { return !Flag(kNoCopy); }
  void SetCopyAttributeOnObjectCopy(bool on) { SetFlag(kNoCopy, !on); }
  /// The class name that an object must be of to use the description; empty for any.
  const UString& GetAccessClassName() const { return m_accessClass; }
  void SetAccessClassName(const UString& name) { m_accessClass = name; }
  /// Whether `object` may hold attributes of this description. True for null.
  bool CanBeAccessedBy(const OM::MethodicObject* object) const;

  // Marks of descriptions that the data-management system supplies.
  bool IsPdmBased() const { return Flag(kPdmBased); }
  void SetPdmBased(bool on) { SetFlag(kPdmBased, on); }
  bool IsPdmMaster() const { return Flag(kPdmMaster); }
  void SetPdmMaster(bool on) { SetFlag(kPdmMaster, on); }
  bool IsCadMaster() const { return Flag(kCadMaster); }
  void SetCadMaster(bool on) { SetFlag(kCadMaster, on); }
  bool IsDeleteOnSyncDisallowed() const { return Flag(kDeleteOnSyncDisallowed); }
  void SetDeleteOnSyncDisallowed(bool on) { SetFlag(kDeleteOnSyncDisallowed, on); }
  /// Marked for the data-management system to assign it.
  bool IsAutoAssignByPdm() const { return Flag(kAutoAssignByPdm); }
  void SetAutoAssignByPdm(bool on) { SetFlag(kAutoAssignByPdm, on); }
  /// The data-management system's control keys: those that govern changes to the attribute, and
  /// those with which it is required. Their values mean what that system says; an index outside
  /// a list answers 0.
  const std::vector<int>& GetAccessKeys() const { return m_accessKeys; }
  void SetAccessKeys(std::vector<int> keys) { m_accessKeys = std::move(keys); }
  int GetAccessKeyCount() const { return static_cast<int>(m_accessKeys.size()); }
  int GetAccessKey(int index) const { return KeyAt(m_accessKeys, index); }
  const std::vector<int>& GetRequiredWithKeys() const { return m_requiredWithKeys; }
  void SetRequiredWithKeys(std::vector<int> keys) { m_requiredWithKeys = std::move(keys); }
  void AddRequiredWithKey(int key) { m_requiredWithKeys.push_back(key); }
  int GetRequiredWithKeyCount() const { return static_cast<int>(m_requiredWithKeys.size()); }
  int GetRequiredWithKey(int index) const { return KeyAt(m_requiredWithKeys, index); }

  // How the application's dialogs treat the attribute.
  /// Locked once its object is saved.
  bool IsLockedOnSave() const { return Flag(kLockedOnSave); }
  void SetLockedOnSave(bool on) { SetFlag(kLockedOnSave, on); }
  /// Users may not delete the attribute.
  bool IsDeletionDisallowed() const { return Flag(kDeletionDisallowed); }
  void SetDeletionDisallowed(bool on) { SetFlag(kDeletionDisallowed, on); }
  /// Where the attribute stands in the primary dialog, from 1; 0 for nowhere in particular.
  int GetPrimaryDialogOrder() const { return m_primaryDialogOrder; }
  void SetPrimaryDialogOrder(int order) { m_primaryDialogOrder = order; }
  /// The class name of the dialog part that edits the value; empty for the usual one.
  const UString& GetUIComponent() const { return m_uiComponent; }
  void SetUIComponent(const UString& component) { m_uiComponent = component; }

  /// The stored description that filled this one; null when it is stored nowhere. Not owned.
  IDescription* GetDescription() const { return m_description; }
  void SetDescription(IDescription* description) { m_description = description; }

  /// All the flags, one bit each, as a depository stores them.
  std::uint32_t GetFlags() const { return m_flags; }
  void SetFlags(std::uint32_t flags) { m_flags = flags; }

 private:
  enum Flags : std::uint32_t {
    kEnforced = 1u << 0,
    kHidden = 1u << 1,
    kOwnedBySystem = 1u << 2,
    kCreatesTransient = 1u << 3,
    kPopulated = 1u << 4,
    kPopulatedInFull = 1u << 5,
    kRequired = 1u << 6,
    kKeyIdentifier = 1u << 7,
    kAutoAssign = 1u << 8,
    kNoCopy = 1u << 9,
    kPdmBased = 1u << 10,
    kPdmMaster = 1u << 11,
    kCadMaster = 1u << 12,
    kDeleteOnSyncDisallowed = 1u << 13,
    kValidIndicesPopulated = 1u << 14,
    kILov = 1u << 15,
    kAutoAssignByPdm = 1u << 16,
    kLockedOnSave = 1u << 17,
    kDeletionDisallowed = 1u << 18,
  };

  static int KeyAt(const std::vector<int>& keys, int index) {
    return index >= 0 && index < static_cast<int>(keys.size()) ? keys[index] : 0;
  }
  bool Flag(std::uint32_t flag) const { return (m_flags & flag) != 0; }
  void SetFlag(std::uint32_t flag, bool on) { m_flags = on ? m_flags | flag : m_flags & ~flag; }

  UString m_title;
  Type m_type = Invalid;
  UString m_alias;
  UString m_localizedAlias;
  UString m_category;
  UString m_categoryAlias;
  UString m_categoryLocalizedAlias;
  bool m_array = false;
  ArrayIndexFormat m_arrayIndexFormat = ArrayIndexBrackets;
  int m_maxArraySize = 0;
  unsigned int m_elementIndex = 0;
  const Part::Unit::Type* m_unitType = nullptr;
  Attr m_default;
  Attr m_lower;
  Attr m_upper;
  std::vector<ValueListItem> m_valueList;
  TitleTypePair m_dependee;
  std::map<int, std::vector<int>> m_hierarchy;
  std::vector<int> m_validIndices;
  UString m_proxyForLocking;
  UString m_accessClass;
  std::vector<int> m_accessKeys;
  std::vector<int> m_requiredWithKeys;
  std::uint32_t m_flags = 0;
  int m_primaryDialogOrder = 0;
  UString m_uiComponent;
  IDescription* m_description = nullptr;
};

using DescVector = std::vector<Desc>;

}  // namespace Zanth::Attr
