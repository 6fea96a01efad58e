// The service's depositories and the descriptions that they store. A depository in a part is
// stored with it; one outside every part is transient and listed in the run's collector.
#pragma once

#include "korv/om/attributes.h"
#include "korv/om/collections.h"
#include "qelutils/attributes/depository.h"

namespace Zanth::Host {

// An inline variable gives the files that include this header one shared id; it means "no class"
// until something assigns it.
inline int StoredDescriptionClassId = OM::kNoClass;
inline int DescriptionDepositoryClassId = OM::kNoClass;

class DescriptionDepository;

/// A description as its depository stores it: every field of a Desc.
class StoredDescription : public OM::SubObject, public Attr::IDescription {
  KORV_OM_CLASS(StoredDescription, OM::SubObject);

 public:
  // One id per managed field, shared by the instances. Calls to the object manager name the field
  // that they change by such an id.
  static inline OM::AttributeId m_titleAttId, m_typeAttId, m_textsAttId, m_numbersAttId,
      m_realsAttId, m_unitTypeAttId, m_nextAttId;

  static StoredDescription* Make(const Attr::Desc& desc);
  /// Replaces every field but the title.
  void Store(const Attr::Desc& desc);

  UString GetTitle() const override { return m_title.GetUString(); }
  Attr::Type GetType() const override { return static_cast<Attr::Type>(m_type); }
  // Callers treat the result as the whole description. SetUserAttribute passes a copy of its
  // caller's Desc, lets this overwrite it, and then sets the title again.
  void GetDesc(Attr::Desc* desc) const override;
  Attr::IDescriptionDepository* GetDescriptionDepository() const override;
  /// Refuses a value outside enforced limits or lists.
  void CheckValue(const OM::MethodicObject* object, const Attr::Attr& value, bool* ok,
                  int* errorCode) const override;
  // Null ends the chain. The chain belongs to one bucket of the depository's table.
  Attr::IDescription* GetNextDescription() const override { return m_next.get(); }
  void SetNextDescription(const Attr::IDescription* next) override;

  // A caller that holds just the IDescription interface reaches the managed object through this
  // pair, without a cast of its own.
  const OM::MethodicObject* GetBaseOMObject() const override { return this; }
  OM::MethodicObject* GetBaseOMObject() override { return this; }

 private:
  OM::Utf8String m_title;
  // An Attr::Type kept as a plain int; GetType casts it back without a range check.
  int m_type = 0;
  OM::Utf8StringVla m_texts;
  OM::Vla<long long> m_numbers;
  OM::Vla<double> m_reals;
  OM::Ref<> m_unitType;
  OM::Ref<StoredDescription> m_next;
};

class DescriptionDepository : public OM::TaggedObject, public Attr::IDescriptionDepositoryBase {
  KORV_OM_CLASS(DescriptionDepository, OM::TaggedObject);

 public:
  static inline OM::AttributeId m_nameAttId, m_unitsContextAttId, m_flagsAttId, m_behaviorKeysAttId,
      m_formatIdsAttId, m_formatTextsAttId, m_descriptionsAttId, m_bucketsAttId, m_countAttId,
      m_aliasMapAttId, m_localizedAliasMapAttId;

  /// In the part of `unitsContext` when there is one; else transient, in the collector.
  static DescriptionDepository* Make(const UString& name, OM::Object* unitsContext, bool pdmBased);
  static DescriptionDepository* FromObject(OM::Object* object);

  /// Stores a new description and enters it in the table.
  StoredDescription* Create(const Attr::Desc& desc);
  /// Takes the description out of the table and deletes it.
  bool Delete(const Attr::Desc& desc);
  // The live array and not a copy, so a loop over it must not create or delete descriptions on the
  // way.
  const OM::PointerVla<StoredDescription>& Descriptions() const { return m_descriptions; }

  UString GetName() const override { return m_name.GetUString(); }
  // The yes/no properties share m_flags. A setter rewrites the whole integer with one bit changed,
  // so the other properties keep their state.
  void SetIsBehaviorCustomizable(bool on) override { SetFlag(kCustomizable, on); }
  bool IsBehaviorCustomizable() const override { return Flag(kCustomizable); }
  void SetHasBehaviorCustomization(Attr::BehaviorCustomizationKey key) override;
  bool HasBehaviorCustomization(Attr::BehaviorCustomizationKey key) const override;
  void SetHasLoadedBehaviorCustomization(Attr::BehaviorCustomizationKey key) override;
  bool HasLoadedBehaviorCustomization(Attr::BehaviorCustomizationKey key) const override;
  int GetTitlesFromAlias(const UString& alias, std::vector<UString>* titles,
                         std::vector<UString>* second) const override;
  // Unlike the other flags, this one has no public setter; Make takes it as an argument.
  bool IsPdmBased() const override { return Flag(kPdmBased); }
  bool IsTransient() const override;
  // The tag and the object pointer below come from the same reference, so they name the same units
  // context.
  unsigned int GetUnitsContext() const override { return m_unitsContext.tag(); }
  OM::Object* GetUnitsContextObject() const { return m_unitsContext.object(); }
  bool IsPopulated() const override { return Flag(kPopulated); }
  void SetIsPopulated(bool on) override { SetFlag(kPopulated, on); }
  bool AddDisplayAttributeFormat(const Attr::DisplayAttributeFormatId& id,
                                 const UString& format) override;
  bool GetDisplayAttributeFormat(const Attr::DisplayAttributeFormatId& id,
                                 UString* format) override;
  bool HaveMassPropertyUnitsBeenSet() const override { return Flag(kMassUnits); }
  void SetMassPropertyUnitsHaveBeenSet(bool on) override { SetFlag(kMassUnits, on); }
  void SetAllowDuplicateTitleAliases(bool on) override { SetFlag(kAllowDuplicates, on); }
  bool IsAllowingDuplicateTitleAliases() const override { return Flag(kAllowDuplicates); }
  void SetHasKeyAttributeDescriptions(bool on) override { SetFlag(kKeyAttributes, on); }
  bool HasKeyAttributeDescriptions() const override { return Flag(kKeyAttributes); }
  void SetHasDuplicateTitleAliases(bool on) override { SetFlag(kHasDuplicates, on); }
  bool HasDuplicateTitleAliases() const override { return Flag(kHasDuplicates); }

  const OM::MethodicObject* GetBaseOMObject() const override { return this; }
  OM::MethodicObject* GetBaseOMObject() override { return this; }

  void cascade_post_load() override;

 protected:
  Attr::IDescription* GetDescriptionElem(int bucket) const override;
  void SetDescriptionElem(int bucket, const Attr::IDescription* head) override;
  // The number of buckets, not of descriptions: a table of 16 buckets that holds 3 descriptions
  // gives 16 here and 3 from GetNumDescriptions.
  int GetDescriptionTableSize() const override { return m_buckets.size(); }
  void SetDescriptionTableSize(int size) override;
  int GetNumDescriptions() const override { return m_count; }
  // The count is stored as given and not derived from the arrays, so whoever changes the table has
  // to bring it up to date as well.
  void SetNumDescriptions(int count) override { Write(m_count, count); }
  void RemoveDescriptionFromAliasMap(const Attr::IDescription* description) override;
  void AddDescriptionToAliasMap(const Attr::IDescription* description) override;
  void RemoveDescriptionFromLocalizedAliasMap(const Attr::IDescription* description) override;
  void AddDescriptionToLocalizedAliasMap(const Attr::IDescription* description) override;

 private:
  // Each value is a single bit of m_flags, which is a managed field. Keep the existing numbers,
  // since stored flags would otherwise be read with another meaning; the next free bit is 128.
  enum Flags : int {
    kPdmBased = 1,
    kCustomizable = 2,
    kPopulated = 4,
    kMassUnits = 8,
    kAllowDuplicates = 16,
    kKeyAttributes = 32,
    kHasDuplicates = 64,
  };
  bool Flag(int flag) const { return (m_flags & flag) != 0; }
  // With m_flags at 5 (kPdmBased and kPopulated), switching kMassUnits on gives 5 | 8 = 13, and
  // switching kPopulated off gives 5 & ~4 = 1.
  void SetFlag(int flag, bool on) { Write(m_flags, on ? m_flags | flag : m_flags & ~flag); }
  // Takes the reference together with its attribute id, so that one function can serve both alias
  // maps.
  OM_string_object_map* Map(OM::Ref<OM_string_object_map>& map, const OM::AttributeId& id);
  void RebuildTable();

  OM::Utf8String m_name;
  OM::Ref<> m_unitsContext;
  int m_flags = 0;
  OM::Vla<int> m_behaviorKeys;
  OM::Vla<int> m_formatIds;
  OM::Utf8StringVla m_formatTexts;
  OM::PointerVla<StoredDescription> m_descriptions;
  // Holds the heads of the chains; the rest of a chain hangs on m_next. A description can
  // therefore stand in m_descriptions without appearing here, and an empty bucket is null.
  OM::PointerVla<StoredDescription> m_buckets;
  int m_count = 0;
  OM::Ref<OM_string_object_map> m_aliasMap;
  OM::Ref<OM_string_object_map> m_localizedAliasMap;
};

}  // namespace Zanth::Host
