// A text as an object of its own, for an attribute that refers to its text rather than holding
// it. The holder owns the object and replaces it, never shares it.
//
//   auto* text = Zanth::OM::Utf8TextObject::Make("drill_32");
//   OM::SetReferencedSubObject(holder, m_nameAttId, text);
//
//   Zanth::OM::Utf8TextObject* loose = OM_create_utf8_string(name);  // "?"-free, valid UTF-8
//   OM_delete_string(loose);
#pragma once

#include "korv/om/attributes.h"

namespace Zanth::OM {

KORV_API extern int Utf8TextObjectClassId;

class KORV_API Utf8TextObject : public SubObject {
  KORV_OM_CLASS(Utf8TextObject, SubObject);

 public:
  static inline AttributeId m_textAttId;

  /// A new object in no part, holding `text`.
  static Utf8TextObject* Make(Utf8String text);
  const UString& GetText() const { return m_text.GetUString(); }

 private:
  friend struct Manager;
  Utf8String m_text;
};

}  // namespace Zanth::OM

/// A new text object in no part, holding `text` byte for byte (null gives a missing text). The
/// caller owns it until a holder takes it, and otherwise ends it with OM_delete_string.
KORV_API Zanth::OM::Utf8TextObject* OM_create_string(const char* text);
/// Likewise, for a text that must be UTF-8: what is invalid in it becomes U+FFFD, so the object
/// always holds UTF-8.
KORV_API Zanth::OM::Utf8TextObject* OM_create_utf8_string(const char* text);
/// Deletes a text object; null does nothing, and an object of another class raises
/// kErrorWrongClass without deleting it.
KORV_API void OM_delete_string(Zanth::OM::Utf8TextObject* text);
KORV_API void OM_delete_utf8_string(Zanth::OM::Utf8TextObject* text);
