// What a validation of one object's attributes found, title by title, and the lock that keeps
// the attribute service from starting change propagation while attributes are rewritten.
//
//   ValidationResult* result = ValidationResultFactory::CreateValidationResult(part);
//   result->AddAttribute("Width", Zanth::Attr::kErrorOutOfLimits, "too wide");
//
//   {
//     Zanth::Attr::ScopedChangePropagationLock lock;
//     rewrite();  // IsChangePropagationLocked() answers true here
//   }
//
// A result is a transient object of the manager; it only grows and is deleted through the
// manager. The lock's flag is process-wide and belongs to the UI thread.
#pragma once

#include "korv/om/attributes.h"
#include "qelutils/export.h"

namespace Zanth::Attr {

QELUTILS_API extern int ValidationResultClassId;

class QELUTILS_API ValidationResult : public OM::MethodicObject {
  KORV_OM_CLASS(ValidationResult, OM::MethodicObject);

 public:
  static inline OM::AttributeId m_attributeOwnerAttId, m_titleAttId, m_errorCodeAttId,
      m_errorMessageAttId;

  /// The entry of that title, added when there is none, takes the code and message.
  void AddAttribute(const UString& title, int errorCode, const UString& message);
  int GetAttributeCount() const { return m_title.size(); }

  /// Its owner is going: the reference is cleared.
  void on_reference_deleted(MethodicObject* holder, const OM::AttributeId& attribute,
                            MethodicObject* deleted, OM_deleted_ref_action_t* action) override;

 protected:
  void InitCreateValidationResult(const OM::Object* owner);
  void implement_on_reference_deleted(MethodicObject* holder, const OM::AttributeId& attribute,
                                      MethodicObject* deleted, OM_deleted_ref_action_t* action);

 private:
  friend struct ValidationResultFactory;

  OM::Object* GetAttributeOwner() const { return m_attributeOwner.object(); }
  void SetAttributeOwner(OM::Object* owner);
  /// The lengths of the three arrays.
  void SetAttributeCount(int count);
  void SetErrorCodeCount(int count);
  void SetErrorMessageCount(int count);
  const OM::Utf8StringVla& GetTitleRange() const { return m_title; }
  const OM::Vla<int>& GetErrorCodeRange() const { return m_errorCode; }
  const OM::Utf8StringVla& GetErrorMessageRange() const { return m_errorMessage; }
  UString GetTitle(int index) const;
  int GetErrorCode(int index) const { return m_errorCode[index]; }
  UString GetErrorMessage(int index) const;
  /// An index equal to the length grows that array by one; a larger one raises.
  void SetTitle(int index, const UString& title);
  void SetErrorCode(int index, int code);
  void SetErrorMessage(int index, const UString& message);

  OM::Ref<> m_attributeOwner;
  OM::Utf8StringVla m_title;
  OM::Vla<int> m_errorCode;
  OM::Utf8StringVla m_errorMessage;
};

struct QELUTILS_API ValidationResultFactory {
  static ValidationResult* CreateValidationResult(const OM::Object* owner);
};

/// Holds the process-wide flag set for as long as it lives, and then puts back what was there.
class QELUTILS_API ScopedChangePropagationLock {
 public:
  ScopedChangePropagationLock();
  /// Sets the flag only when `lock` is true.
  explicit ScopedChangePropagationLock(bool lock);
  ScopedChangePropagationLock(const ScopedChangePropagationLock&) = delete;
  ScopedChangePropagationLock& operator=(const ScopedChangePropagationLock&) = delete;
  ~ScopedChangePropagationLock();

  static bool IsChangePropagationLocked();

 private:
  bool m_previous;
};

}  // namespace Zanth::Attr
