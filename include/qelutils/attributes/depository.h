// The interface of a description depository: a store of attribute descriptions under one name.
// The attribute service creates depositories and their storage; every object reaches the
// descriptions that govern its attributes through one or more of them.
//
//   std::vector<Zanth::Attr::IDescriptionDepository*> depositories;
//   object->GetUserAttributeDescriptionDepositories(&depositories);
//   const Zanth::Attr::IDescription* width =
//       depositories[0]->GetUserAttributeDescription(Zanth::Attr::Desc("Width", Zanth::Attr::Any));
//
// A depository is a persistent or transient object of the manager (GetBaseOMObject). Each
// operation that a concrete class does not supply raises 580203. Descriptions belong to their
// depository and go with it.
#pragma once

#include <vector>

#include "korv/attr/service.h"
#include "qelutils/export.h"

namespace Zanth::Attr {

class QELUTILS_API IDescriptionDepository : public OM::IBaseOMInterface {
 public:
  ~IDescriptionDepository() override = default;

  /// The depository name of the key that names it.
  virtual UString GetName() const;
  virtual void SetIsBehaviorCustomizable(bool on);
  virtual bool IsBehaviorCustomizable() const;
  virtual void SetHasBehaviorCustomization(BehaviorCustomizationKey key);
  virtual bool HasBehaviorCustomization(BehaviorCustomizationKey key) const;
  virtual void SetHasLoadedBehaviorCustomization(BehaviorCustomizationKey key);
  virtual bool HasLoadedBehaviorCustomization(BehaviorCustomizationKey key) const;
  virtual bool AddUserAttributeDescription(const IDescription* description);
  /// The description's alias changed from that of `previous`.
  virtual void ModifiedUserAttributeDescriptionAlias(const IDescription* description,
                                                     const Desc& previous);
  /// By title, ignoring case; a type other than Any must match. Null when there is none.
  virtual IDescription* GetUserAttributeDescription(const Desc& desc) const;
  /// Looks in the `count` depositories given, in order; `found` receives the one that holds the
  /// answer.
  virtual IDescription* FindUserAttributeDescription(const Desc& desc, int count,
                                                     IDescriptionDepository** depositories,
                                                     IDescriptionDepository** found) const;
  /// The number of titles whose alias, or localized alias, is `alias`.
  virtual int GetTitlesFromAlias(const UString& alias, std::vector<UString>* titles,
                                 std::vector<UString>* second) const;
  virtual bool RemoveUserAttributeDescription(const Desc& desc);
  /// Steps `*cursor` to the next description, from the first when it is null; false at the end.
  virtual bool GetNextDescription(IDescription** cursor) const;
  virtual bool IsPdmBased() const;
  virtual bool IsTransient() const;
  /// The tag of the object whose unit root gives the units of the descriptions; 0 for the
  /// system's.
  virtual unsigned int GetUnitsContext() const;
  virtual bool IsPopulated() const;
  virtual void SetIsPopulated(bool on);
  virtual bool AddDisplayAttributeFormat(const DisplayAttributeFormatId& id, const UString& format);
  virtual bool GetDisplayAttributeFormat(const DisplayAttributeFormatId& id, UString* format);
  virtual bool HaveMassPropertyUnitsBeenSet() const;
  virtual void SetMassPropertyUnitsHaveBeenSet(bool on);
  virtual void SetAllowDuplicateTitleAliases(bool on);
  virtual bool IsAllowingDuplicateTitleAliases() const;
  virtual void SetHasKeyAttributeDescriptions(bool on);
  virtual bool HasKeyAttributeDescriptions() const;
};

/// The description table of every depository: separate chains through the descriptions' next
/// links, in buckets chosen by a case-blind hash of the title. The table has no bucket until the
/// first add, then 64, and doubles when it holds four descriptions per bucket. A concrete class
/// keeps the storage behind the protected accessors; it must answer null for a bucket outside the
/// table. The table does not test for a title added twice: callers check first.
class QELUTILS_API IDescriptionDepositoryBase : public IDescriptionDepository {
 public:
  bool AddUserAttributeDescription(const IDescription* description) override;
  void ModifiedUserAttributeDescriptionAlias(const IDescription* description,
                                             const Desc& previous) override;
  IDescription* GetUserAttributeDescription(const Desc& desc) const override;
  /// Searches only the depositories given, each of which must be of this kind.
  IDescription* FindUserAttributeDescription(const Desc& desc, int count,
                                             IDescriptionDepository** depositories,
                                             IDescriptionDepository** found) const override;
  /// 0, the outputs untouched.
  int GetTitlesFromAlias(const UString& alias, std::vector<UString>* titles,
                         std::vector<UString>* second) const override;
  /// Takes the description out of the table; its owner deletes it.
  bool RemoveUserAttributeDescription(const Desc& desc) override;
  /// Buckets in ascending order; in a bucket the latest first.
  bool GetNextDescription(IDescription** cursor) const override;

  virtual void SetHasDuplicateTitleAliases(bool on);
  virtual bool HasDuplicateTitleAliases() const;

  /// Puts every description back into the bucket of its title.
  void FixupCorruptEnteriesByRehash();

 protected:
  virtual IDescription* GetDescriptionElem(int bucket) const;
  virtual void SetDescriptionElem(int bucket, const IDescription* head);
  virtual int GetDescriptionTableSize() const;
  /// Keeps the existing heads; new buckets are empty.
  virtual void SetDescriptionTableSize(int size);
  virtual int GetNumDescriptions() const;
  virtual void SetNumDescriptions(int count);
  virtual void RemoveDescriptionFromAliasMap(const IDescription* description);
  virtual void AddDescriptionToAliasMap(const IDescription* description);
  virtual void RemoveDescriptionFromLocalizedAliasMap(const IDescription* description);
  virtual void AddDescriptionToLocalizedAliasMap(const IDescription* description);

  void Grow();
  /// The bucket of a title in this table.
  int Hash(const UString& title) const;
  /// h = h * 27 + the upper case of each character, in 32 bits.
  int UnboundedHash(const UString& title) const;

 private:
  void MoveMisplaced(int buckets);
};

}  // namespace Zanth::Attr
