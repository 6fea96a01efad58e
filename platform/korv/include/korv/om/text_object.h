// A text as an object of its own, for an attribute that refers to its text rather than holding
// it. The holder owns the object and replaces it, never shares it.
//
//   auto* text = Zanth::OM::Utf8TextObject::Make("drill_32");
//   OM::SetReferencedSubObject(holder, m_nameAttId, text);
#pragma once

#include "korv/om/attributes.h"

namespace Zanth::OM {

inline KORV_API int Utf8TextObjectClassId = kNoClass;

class KORV_API Utf8TextObject : public SubObject {
  KORV_OM_CLASS(Utf8TextObject, SubObject);

 public:
  static inline AttributeId m_textAttId;

  /// A new object in no part, holding `text`.
  static Utf8TextObject* Make(const UString& text);
  const UString& GetText() const { return m_text.GetUString(); }

 private:
  friend struct Manager;
  Utf8String m_text;
};

}  // namespace Zanth::OM
