// Registered classes for the tests of the object manager.
#pragma once

#include <functional>

#include "korv/om/collections.h"
#include "korv/om/part.h"

namespace test {

namespace OM = Zanth::OM;

inline int NodeClassId = OM::kNoClass;
inline int LeafClassId = OM::kNoClass;
inline int ScratchClassId = OM::kNoClass;
inline int KeptClassId = OM::kNoClass;
inline int SettingClassId = OM::kNoClass;

/// Comes before the manager's base, so that an Object* is not the address of the allocation.
struct Padding {
  virtual ~Padding() = default;
  char bytes[24] = {};
};

/// An attribute of every type and shape, and hooks that a test can fill.
class Node : public Padding, public OM::TaggedObject {
  KORV_OM_CLASS(Node, OM::TaggedObject);

 public:
  static inline OM::AttributeId m_numberAttId, m_pointAttId, m_nameAttId, m_cacheAttId,
      m_pointerAttId, m_shortsAttId, m_textsAttId, m_partnerAttId, m_pairAttId, m_linksAttId,
      m_childrenAttId, om_opt_att_valuesAttId, m_oldPairAttId, m_oldNameAttId, m_oldWordsAttId;

  static inline std::function<void(Node*)> on_destroy, on_load;
  static inline std::function<void(Node*, const OM::AttributeId&)> on_told;

  void SetNumber(int number) { Write(m_number, number); }

  void cascade_destroy() override {
    if (on_destroy) on_destroy(this);
  }
  void cascade_post_load() override {
    if (on_load) on_load(this);
  }
  void on_reference_deleted(MethodicObject*, const OM::AttributeId& attribute, MethodicObject*,
                            OM_deleted_ref_action_t*) override {
    if (on_told) on_told(this, attribute);
  }
  void allow_delete(const Object*, const OM::AttributeId&, bool* answer) const override {
    *answer = m_number >= 0;
  }

  int m_number;
  double m_point[3];
  OM::Utf8String m_name;
  int m_cache;
  void* m_pointer;
  OM::Vla<short> m_shorts;
  OM::Utf8StringVla m_texts;
  OM::Ref<Node> m_partner;
  OM::Ref<> m_pair[2];
  OM::PointerVla<> m_links;
  OM::PointerVla<> m_children;
  OM::Ref<OM::OptAttValue> om_opt_att_values;
};

/// Registered before its parent, and with an alias.
class Leaf : public Node {
  KORV_OM_CLASS(Leaf, Node);
};

/// Transient.
class Scratch : public OM::TaggedObject {
  KORV_OM_CLASS(Scratch, OM::TaggedObject);
};

/// Flagged transient, but always stored.
class Kept : public OM::SubObject {
  KORV_OM_CLASS(Kept, OM::SubObject);

 public:
  static inline OM::AttributeId m_mapAttId;
  OM::Ref<Zanth::OM_int_object_map> m_map;
};

/// Exempt from undo.
class Setting : public Node {
  KORV_OM_CLASS(Setting, Node);
};

inline Node* NewNode(Zanth::PART_part* part = nullptr, int number = 0) {
  Node* node = OM::Create<Node>();
  node->SetNumber(number);
  if (part != nullptr) part->Hold(node);
  return node;
}

inline Node* NodeAt(const Zanth::PART_part* part, int index) {
  return OM::Cast<Node>(part->GetObjects()[index]);
}

}  // namespace test
