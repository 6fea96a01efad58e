// The handles of the attribute service: objects that reach one attribute of an owner by title
// and type, found again through what refers to the owner.
#include "attributes/service.h"

#include "korv/om/graph.h"
#include "korv/storage.h"

namespace Zanth::Host {
namespace {

using Attr::Desc;
using Value = Attr::Attr;

AttributeHandle* FindHandle(const OM::MethodicObject* owner, const Desc& desc) {
  for (AttributeHandle* handle : AttributeHandle::Of(owner)) {
    if (handle->GetTitle().equal_i(desc.GetTitle().trim().view()) &&
        (desc.GetType() == Attr::Any || handle->GetType() == desc.GetType())) {
      return handle;
    }
  }
  return nullptr;
}

}  // namespace

bool AttributeService::HasUserAttributeHandle(const OM::MethodicObject* object, const Desc& desc) {
  return FindHandle(object, desc) != nullptr;
}

Attr::Handle* AttributeService::GetUserAttributeHandle(const OM::MethodicObject* object,
                                                       const Desc& desc) {
  if (AttributeHandle* handle = FindHandle(object, desc)) return handle;
  Desc probe = desc;
  if (!GetUserAttribute(object, &probe, nullptr, false, false)) return nullptr;
  return AttributeHandle::Make(const_cast<OM::MethodicObject*>(object), probe.GetTitle(),
                               probe.GetType());
}

bool AttributeService::GetUserAttributeOfHandle(const OM::MethodicObject* handleObject, bool inFull,
                                                OM::MethodicObject** owner, Desc* desc,
                                                Value* value, bool* unset) {
  const auto* handle = OM::Cast<AttributeHandle>(handleObject);
  if (handle == nullptr) return false;
  if (owner != nullptr) *owner = handle->GetAttributeOwner();
  Desc probe(handle->GetTitle(), handle->GetType());
  Value found;
  const bool held = GetUserAttribute(handle->GetAttributeOwner(), &probe, &found, inFull, false);
  if (desc != nullptr) *desc = probe;
  if (value != nullptr && held) *value = found;
  if (unset != nullptr) *unset = !held;
  return true;
}

bool AttributeService::GetNextUserAttributeHandle(const OM::MethodicObject* object,
                                                  Attr::HandleIterator* it, Attr::Handle** handle,
                                                  Desc* desc, Value* value, bool* isUnset) {
  const std::vector<AttributeHandle*> handles = AttributeHandle::Of(object);
  const int position = it->GetPrevRecNo();
  if (position < 0 || position >= static_cast<int>(handles.size())) return false;
  it->SetPrevRecNo(position + 1);
  if (handle != nullptr) *handle = handles[static_cast<std::size_t>(position)];
  return GetUserAttributeOfHandle(handles[static_cast<std::size_t>(position)], false, nullptr, desc,
                                  value, isUnset);
}

bool AttributeService::IsHandleOutOfDate(const OM::MethodicObject* handleObject) {
  const auto* handle = OM::Cast<AttributeHandle>(handleObject);
  if (handle == nullptr) return false;
  Desc probe(handle->GetTitle(), handle->GetType());
  return handle->IsOutOfDate() ||
         !GetUserAttribute(handle->GetAttributeOwner(), &probe, nullptr, false, false);
}

bool AttributeService::IsAttributeHandleReferenced(const OM::MethodicObject* handle) {
  int count = 0;
  OM::Object** referencers = nullptr;
  OM_ask_referencing_objects(handle, &count, &referencers);
  SM_free(referencers);
  return count > 0;
}

void AttributeService::LogDependentHandles(const OM::MethodicObject* object, const UString& title,
                                           const OM::ChangedFlags& /*changed*/) {
  for (AttributeHandle* handle : AttributeHandle::Of(object)) {
    if (handle->GetTitle().equal_i(title.trim().view())) handle->SetOutOfDate(true);
  }
}

}  // namespace Zanth::Host
