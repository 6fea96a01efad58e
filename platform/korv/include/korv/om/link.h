// The edge of the object graph. Classes do not use it directly: see Ref in korv/om/attributes.h.
#pragma once

#include "korv/export.h"

namespace Zanth::OM {

class Object;
struct AttributeInfo;
struct Manager;

/// A pointer that its target knows about. The links to one object form a chain through the links
/// themselves. That chain is the reverse index: it costs no allocation, and a deleted object finds
/// and clears every pointer to it in constant time each.
class KORV_API Link {
 public:
  Link() = default;
  Link(Link&& other) noexcept { TakePlaceOf(other); }
  Link& operator=(Link&& other) noexcept;
  ~Link() { Detach(); }

  /// The target, whatever its class; null for none.
  Object* object() const { return m_target; }

 private:
  friend struct Manager;

  void Detach() noexcept;
  void TakePlaceOf(Link& other) noexcept;

  Object* m_target = nullptr;
  Object* m_holder = nullptr;
  const AttributeInfo* m_attribute = nullptr;  ///< Null for an entry of a set or map.
  Link* m_next = nullptr;
  Link** m_place = nullptr;  ///< What points at this link in the chain.
};

}  // namespace Zanth::OM
