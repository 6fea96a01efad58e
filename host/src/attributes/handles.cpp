/*
 * Creates handles and finds those that refer to an owner. A handle names its attribute by title
 * and type and keeps a two-way reference to the owner, so Of asks the object manager for the
 * owner's referencers and needs no list of its own.
 */
#include "attributes/handles.h"

#include <algorithm>

#include "korv/om/graph.h"
#include "korv/om/part.h"
#include "korv/om/registration.h"

namespace Zanth::Host {

// clang-format off
const OM::ClassRegistrant AttributeHandle::kRegistrant = OM::Register<AttributeHandle>({
    .name = "Zanth::Host::AttributeHandle",
    .parent = "Zanth::OM::TaggedObject",
    .attributes = {
        OM::Attribute<&AttributeHandle::m_owner>("m_owner", 1, m_ownerAttId, OM::kTwoWay),
        OM::Attribute<&AttributeHandle::m_title>("m_title", 2, m_titleAttId),
        OM::Attribute<&AttributeHandle::m_type>("m_type", 3, m_typeAttId),
        OM::Attribute<&AttributeHandle::m_outOfDate>("m_outOfDate", 4, m_outOfDateAttId),
    },
});
// clang-format on

AttributeHandle* AttributeHandle::Make(OM::MethodicObject* owner, const UString& title,
                                       Attr::Type type) {
  auto* handle = OM::Create<AttributeHandle>();
  OM::SetReferencedObject(handle, m_ownerAttId, owner);
  handle->Write(handle->m_title, title.trim());
  handle->Write(handle->m_type, static_cast<int>(type));
  // An owner outside every part leaves the handle outside too.
  if (PART_part* part = PART_ask_part_of_object(owner)) part->Hold(handle);
  return handle;
}

std::vector<AttributeHandle*> AttributeHandle::Of(const OM::MethodicObject* owner) {
  std::vector<AttributeHandle*> handles;
  if (owner == nullptr) return handles;
  OM_for_all_referencing_objects(owner, AttributeHandleClassId, [&](OM::Object* referencer) {
    if (auto* handle = OM::Cast<AttributeHandle>(referencer)) handles.push_back(handle);
  });
  // The manager's visiting order is not relied on; sorting by tag gives callers a repeatable
  // order.
  std::sort(handles.begin(), handles.end(), [](const AttributeHandle* a, const AttributeHandle* b) {
    return a->GetTag() < b->GetTag();
  });
  return handles;
}

}  // namespace Zanth::Host
