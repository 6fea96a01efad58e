// The run's one collection of the depositories of transient attributes, found again by the
// depository name of a TypeKey.
//
//   TAttributeDescriptionDepositoryCollector::SetObjectToInterfaceFunction(&ToDepository);
//   TAttributeDescriptionDepositoryCollector::AddDescriptionDepository(depository);
//   auto* same = TAttributeDescriptionDepositoryCollector::GetDescriptionDepository(key);
//
// The collector is a transient object of the manager, made on first use in a group of its own;
// its creation and its members roll back with undo. The attribute service adds and removes the
// depositories and sets the function that turns a member object back into its depository.
#pragma once

#include "korv/om/collections.h"
#include "qelutils/attributes/depository.h"
#include "qelutils/attributes/type_key.h"

namespace Zanth::Attr {

QELUTILS_API extern int TAttributeDescriptionDepositoryCollectorClassId;

inline constexpr int kErrorCollectorExists = 512056;

class QELUTILS_API TAttributeDescriptionDepositoryCollector : public OM::HashSet {
  KORV_OM_CLASS(TAttributeDescriptionDepositoryCollector, OM::HashSet);

 public:
  using ObjectToInterfaceFunction = IDescriptionDepositoryBase* (*)(OM::Object* object);

  static void AddDescriptionDepository(IDescriptionDepository* depository);
  static void RemoveDescriptionDepository(IDescriptionDepository* depository);
  /// The member named by the key's depository name; null when there is none.
  static IDescriptionDepository* GetDescriptionDepository(const TypeKey& key);
  static void SetObjectToInterfaceFunction(ObjectToInterfaceFunction function);

  void cascade_destroy() override;
  int lookup_compare(const void* key, const OM::Object* member) const override;
  int object_compare(const OM::Object* a, const OM::Object* b) const override;
  std::size_t object_hash(const OM::Object* object) const override;
  std::size_t key_hash(const void* key) const override;

 protected:
  /// Raises 512056 when a collector exists already.
  void InitCreateTAttributeDescriptionDepositoryCollector();

 private:
  friend struct TAttributeDescriptionDepositoryCollectorFactory;
  static TAttributeDescriptionDepositoryCollector* GetTAttributeDescriptionDepositoryCollector();
  void implement_destroy();
};

struct QELUTILS_API TAttributeDescriptionDepositoryCollectorFactory {
  static TAttributeDescriptionDepositoryCollector* CreateTAttributeDescriptionDepositoryCollector();
};

}  // namespace Zanth::Attr
