// Handles: tagged objects through which other objects reach one attribute of an owner.
#pragma once

#include <vector>

#include "korv/attr/service.h"
#include "korv/om/attributes.h"

namespace Zanth::Host {

inline int AttributeHandleClassId = OM::kNoClass;

class AttributeHandle : public OM::TaggedObject, public Attr::Handle {
  KORV_OM_CLASS(AttributeHandle, OM::TaggedObject);

 public:
  static inline OM::AttributeId m_ownerAttId, m_titleAttId, m_typeAttId, m_outOfDateAttId;

  /// In the owner's part, when it has one.
  static AttributeHandle* Make(OM::MethodicObject* owner, const UString& title, Attr::Type type);
  /// The handles that refer to `owner`, in the order of their tags; none for a null owner.
  static std::vector<AttributeHandle*> Of(const OM::MethodicObject* owner);

  OM::MethodicObject* GetAttributeOwner() const override { return m_owner; }
  UString GetTitle() const override { return m_title.GetUString(); }
  Attr::Type GetType() const override { return static_cast<Attr::Type>(m_type); }
  bool IsOutOfDate() const { return m_outOfDate; }
  void SetOutOfDate(bool on) { Write(m_outOfDate, on); }

  const OM::MethodicObject* GetBaseOMObject() const override { return this; }
  OM::MethodicObject* GetBaseOMObject() override { return this; }

 private:
  OM::Ref<OM::MethodicObject> m_owner;
  OM::Utf8String m_title;
  int m_type = 0;
  bool m_outOfDate = false;
};

}  // namespace Zanth::Host
