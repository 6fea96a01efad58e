// The installed attribute service, and the operations of MethodicObject that forward to it.
#include "korv/attr/service.h"

#include "korv/attr/encoder.h"

#include "korv/error.h"
#include "korv/om/object.h"

namespace Zanth::Attr {
namespace {

IService* g_service = nullptr;

}  // namespace

IEncoder::~IEncoder() = default;

IService* IService::GetServiceInstance() {
  if (g_service == nullptr) {
    ERROR_raise(KORV_HERE, kErrorNoService,
                "No attribute service is installed: load the host's library first");
  }
  return g_service;
}

IService* IService::FindServiceInstance() { return g_service; }

void IService::SetServiceInstance(IService* service) { g_service = service; }

namespace Restricted {

bool GetUserAttributeBasic(const OM::MethodicObject* object, Desc* desc, Attr* value, bool inFull) {
  return IService::GetServiceInstance()->GetUserAttributeBasic(object, desc, value, inFull);
}

AttributeChangeResult SetUserAttributeBasic(OM::MethodicObject* object, const Desc& desc,
                                            const Attr& value) {
  return IService::GetServiceInstance()->SetUserAttributeBasic(object, desc, value);
}

}  // namespace Restricted
}  // namespace Zanth::Attr

namespace Zanth::OM {
namespace {

Attr::IService& Service() { return *Attr::IService::GetServiceInstance(); }

}  // namespace

void MethodicObject::GetUserAttributeDescriptionDepositories(
    std::vector<Attr::IDescriptionDepository*>* depositories) const {
  Service().GetUserAttributeDescriptionDepositories(this, depositories);
}

Attr::IDescriptionDepository* MethodicObject::GetDAttributeDescriptionDepository() const {
  return Service().GetDAttributeDescriptionDepository(this);
}

bool MethodicObject::GetNextUserAttributeDescription(Attr::DescIterator* iterator,
                                                     Attr::Desc* desc) const {
  return Service().GetNextUserAttributeDescription(this, iterator, desc);
}

Attr::AttributeChangeResult MethodicObject::SetUserAttribute(const Attr::Desc& desc,
                                                             const Attr::Attr& value) {
  return Service().SetUserAttribute(this, desc, value);
}

Attr::AttributeChangeResult MethodicObject::AutoAssignUserAttribute(const Attr::Desc& desc) {
  return Service().AutoAssignUserAttribute(this, desc);
}

bool MethodicObject::RemoveUserAttribute(const Attr::Desc& desc) {
  return Service().RemoveUserAttribute(this, desc);
}

bool MethodicObject::RemoveUserAttributes(const Attr::Iterator* filter) {
  return Service().RemoveUserAttributes(this, filter);
}

Attr::AttributeChangeResult MethodicObject::CacheUserAttributes(
    const MethodicObject* source, const Attr::CacheUserAttributesOptions& options,
    void* clientData) {
  return Service().CacheUserAttributes(this, source, options, clientData);
}

bool MethodicObject::GetUserAttribute(Attr::Desc* desc, Attr::Attr* value, bool inFull,
                                      bool basic) const {
  return Service().GetUserAttribute(this, desc, value, inFull, basic);
}

bool MethodicObject::GetNextUserAttribute(const Attr::Iterator* iterator, Attr::Desc* desc,
                                          Attr::Attr* value) const {
  return Service().GetNextUserAttribute(this, iterator, desc, value);
}

bool MethodicObject::GetNextUserAttributeBasic(const Attr::Iterator* iterator, Attr::Desc* desc,
                                               Attr::Attr* value) const {
  return Service().GetNextUserAttributeBasic(this, iterator, desc, value);
}

bool MethodicObject::HasUserAttribute(const Attr::Iterator* iterator, bool* isCache) const {
  return Service().HasUserAttribute(this, iterator, isCache);
}

bool MethodicObject::HasUserAttributeHandle(const Attr::Desc& desc) const {
  return Service().HasUserAttributeHandle(this, desc);
}

Attr::Handle* MethodicObject::GetUserAttributeHandle(const Attr::Desc& desc) const {
  return Service().GetUserAttributeHandle(this, desc);
}

bool MethodicObject::GetUserDisplayAttribute(const Attr::DisplayAttributeFormatIdEnum& format,
                                             bool inFull, UString* text) const {
  return Service().GetUserDisplayAttribute(this, format, inFull, text);
}

bool MethodicObject::CheckUserAttribute(const Attr::Desc& /*desc*/, const Attr::Attr& /*value*/,
                                        int* /*errorCode*/) const {
  return true;
}

void MethodicObject::SetUserAttributeSource(MethodicObject* source) {
  Service().SetUserAttributeSource(this, source);
}

MethodicObject* MethodicObject::GetUserAttributeSource() const {
  return Cast<MethodicObject>(m_userAttributeSource.object());
}

bool MethodicObject::CanHaveOnlySystemOwnedUserAttributes() const { return false; }

bool MethodicObject::CanHaveOnlyDescriptionBasedUserAttributes() const { return false; }

bool MethodicObject::CanUnsetUserAttributeBeSet(const Attr::Desc& /*desc*/) const { return true; }

Object* MethodicObject::GetUserAttributeList() const { return m_userAttributeList.object(); }

}  // namespace Zanth::OM
