// Parts: groups of objects that are saved, loaded and closed together.
//
//   Zanth::PART_part* part = PART_create();
//   part->CreateHostObject()->AddSubObject(extension_data);
//   PART_save(part, "bracket.prt");
//   PART_close(part);
//   part = PART_load("bracket.prt");
//
// Creating, loading and closing are undone like any other change.
#pragma once

#include <string>
#include <string_view>

#include "korv/om/attributes.h"

namespace Zanth {

namespace OM {

inline constexpr int kErrorPartFileAccess = 580301;  ///< The file cannot be read or written.
inline constexpr int kErrorBadPartFile = 580302;     ///< It is no part file, or is damaged.

KORV_API extern int HostObjectClassId;

/// A plain object of the application: it owns sub-objects and has two-way references to others.
class KORV_API HostObject : public TaggedObject {
  KORV_OM_CLASS(HostObject, TaggedObject);

 public:
  static inline AttributeId m_subObjectsAttId, m_referencesAttId;

  void AddSubObject(Object* sub) { AppendElement(this, m_subObjectsAttId, sub); }
  void AddReference(const Object* target) { AppendElement(this, m_referencesAttId, target); }
  /// In the order of adding; the entry of a deleted object reads null.
  const PointerVla<>& GetSubObjects() const { return m_subObjects; }
  const PointerVla<>& GetReferences() const { return m_references; }

 private:
  PointerVla<> m_subObjects;
  PointerVla<> m_references;
};

}  // namespace OM

KORV_API extern int PART_partClassId;

/// The head of a part's group.
class KORV_API PART_part : public OM::TaggedObject {
  KORV_OM_CLASS(PART_part, OM::TaggedObject);

 public:
  static inline OM::AttributeId m_objectsAttId, m_unitRootAttId, m_unitSettingsAttId,
      m_descriptionDepositoryAttId, m_realParameterNumbersAttId, m_realParametersAttId;

  /// Makes `object` a member of the part and one of the objects that it holds.
  void Hold(OM::TaggedObject* object);
  OM::HostObject* CreateHostObject();
  /// In the order of holding, also after a load; the entry of a deleted object reads null.
  const OM::PointerVla<OM::TaggedObject>& GetObjects() const { return m_objects; }

  /// Places that the host fills. The unit root is not stored; the other two are.
  OM::MethodicObject* GetUnitRootObject() const { return m_unitRoot; }
  void SetUnitRootObject(OM::MethodicObject* root) {
    OM::SetReferencedObject(this, m_unitRootAttId, root);
  }
  OM::Object* GetUnitSettings() const { return m_unitSettings; }
  void SetUnitSettings(OM::Object* settings) {
    OM::SetReferencedObject(this, m_unitSettingsAttId, settings);
  }
  OM::MethodicObject* GetDescriptionDepository() const { return m_descriptionDepository; }
  void SetDescriptionDepository(OM::MethodicObject* depository) {
    OM::SetReferencedObject(this, m_descriptionDepositoryAttId, depository);
  }

  /// The real parameter of that number, which the part stores; false when it has none.
  bool AskRealParameter(int number, double* value) const;
  void SetRealParameter(int number, double value);

  /// What the unit root object answers; its class must answer for itself.
  Part::Unit::IRootObject* GetUnitRoot() const override;
  /// Deleting a part deletes its group.
  void cascade_destroy() override;

 private:
  OM::PointerVla<OM::TaggedObject> m_objects;
  OM::Ref<OM::MethodicObject> m_unitRoot;
  OM::Ref<> m_unitSettings;
  OM::Ref<OM::MethodicObject> m_descriptionDepository;
  OM::Vla<long long> m_realParameterNumbers;
  OM::Vla<double> m_realParameters;
};

}  // namespace Zanth

/// How a higher layer takes part in the life of every part. Any of the three may be null.
struct PART_hooks_s {
  void (*before_save)(Zanth::PART_part* part) = nullptr;
  /// All objects exist with their attributes, and no post_load has run. An error fails the load.
  void (*after_read)(Zanth::PART_part* part) = nullptr;
  void (*before_close)(Zanth::PART_part* part) = nullptr;
};

/// Adds hooks for the rest of the run, from any thread; they run in the order of adding.
KORV_API void PART_add_hooks(const PART_hooks_s& hooks);

/// A new, empty part without units.
KORV_API Zanth::PART_part* PART_create();
/// The part that `object` lies in; null when there is none.
KORV_API Zanth::PART_part* PART_ask_part_of_object(const Zanth::OM::Object* object);
/// Unloads and deletes every object of the part. References to them from elsewhere read null.
KORV_API void PART_close(Zanth::PART_part* part);

/// Stores the part's tagged members and what their stored attributes own or reach within the part.
/// A reference to anything else is written as null. The file is replaced atomically: after
/// kErrorPartFileAccess the earlier file is intact.
KORV_API void PART_save(Zanth::PART_part* part, const Zanth::UString& path);
/// A new part, with new tags. A load that raises leaves nothing behind.
KORV_API Zanth::PART_part* PART_load(const Zanth::UString& path);

/// The same with the file's bytes in memory.
KORV_API std::string PART_save_image(Zanth::PART_part* part);
KORV_API Zanth::PART_part* PART_load_image(std::string_view image);
/// Gives edited bytes the checksum that makes the loader look at them, for tools and fuzzers.
KORV_API void PART_seal_image(std::string& image);
