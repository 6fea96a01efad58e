#include "qelutils/attributes/validation.h"

#include <gmock/gmock.h>

#include "korv/attr/value.h"
#include "korv/om/part.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
using A::ValidationResult;

std::string Entry(const ValidationResult* result, int index) {
  return std::string(
             OM::GetElement(result, ValidationResult::m_titleAttId, index).AsText().GetChars()) +
         " " +
         std::to_string(
             OM::GetElement(result, ValidationResult::m_errorCodeAttId, index).AsInteger()) +
         " " +
         OM::GetElement(result, ValidationResult::m_errorMessageAttId, index).AsText().GetChars();
}

TEST(ValidationResult, ATitleHasOneEntryWithItsLatestCodeAndMessage) {
  OM::TaggedObject* owner = OM::Create<OM::TaggedObject>();
  PART_create()->Hold(owner);
  ValidationResult* result = A::ValidationResultFactory::CreateValidationResult(owner);
  result->AddAttribute("Width", A::kErrorOutOfLimits, "too wide");
  result->AddAttribute("Name", A::kErrorNotInList, "unknown");
  result->AddAttribute("Width", A::kErrorLocked, "locked");
  ASSERT_EQ(result->GetAttributeCount(), 2);
  EXPECT_EQ(Entry(result, 0), "Width 512090 locked");
  EXPECT_EQ(Entry(result, 1), "Name 512043 unknown");

  OM_delete_object(owner);
  EXPECT_EQ(OM::GetElement(result, ValidationResult::m_attributeOwnerAttId).AsObject(), nullptr);
  EXPECT_EQ(result->GetAttributeCount(), 2);
}

TEST(ChangePropagationLock, NestedLocksRestoreInReverseOrder) {
  EXPECT_FALSE(A::ScopedChangePropagationLock::IsChangePropagationLocked());
  {
    A::ScopedChangePropagationLock outer;
    {
      A::ScopedChangePropagationLock inner(false);
      EXPECT_TRUE(A::ScopedChangePropagationLock::IsChangePropagationLocked());
    }
    EXPECT_TRUE(A::ScopedChangePropagationLock::IsChangePropagationLocked());
  }
  EXPECT_FALSE(A::ScopedChangePropagationLock::IsChangePropagationLocked());
  A::ScopedChangePropagationLock unlocked(false);
  EXPECT_FALSE(A::ScopedChangePropagationLock::IsChangePropagationLocked());
}

}  // namespace
