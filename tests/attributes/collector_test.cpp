#include "qelutils/attributes/depository_collector.h"

#include <gmock/gmock.h>

#include "korv/format.h"
#include "korv/om/registration.h"
#include "korv/om/undo.h"
#include "support/errors.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
using Collector = A::TAttributeDescriptionDepositoryCollector;
using Factory = A::TAttributeDescriptionDepositoryCollectorFactory;

inline int BareDepositoryClassId = OM::kNoClass;

// A depository class that supplies no operation of its own.
class BareDepository : public OM::TaggedObject, public A::IDescriptionDepository {
  KORV_OM_CLASS(BareDepository, OM::TaggedObject);
};

const OM::ClassRegistrant BareDepository::kRegistrant = OM::Register<BareDepository>(
    {.name = "Test::BareDepository", .parent = "Zanth::OM::TaggedObject"});

TEST(DepositoryCollector, AnOperationADepositoryLacksRaisesNamingTheInterfaceAndTheClass) {
  const A::IDescriptionDepository* depository = OM::Create<BareDepository>();
  const auto raised = test::Raised([&] { depository->GetName(); });
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->GetCode(), OM::kErrorAbstractMethod);
  EXPECT_THAT(raised->what(),
              testing::HasSubstr(Zanth::Format(
                  "Attempt to invoke abstract method IDescriptionDepository::GetName on &%p of "
                  "class %s",
                  static_cast<const void*>(static_cast<const OM::IBaseOMInterface*>(depository)),
                  "Test::BareDepository")));
}

TEST(DepositoryCollector, ThereIsOneAndAnEndedOneIsForgottenUndoably) {
  const A::TypeKey key("CloudAttributeDepository", "PartOperation");
  Collector* first = Factory::CreateTAttributeDescriptionDepositoryCollector();
  EXPECT_EQ(test::RaisedCode([] { Factory::CreateTAttributeDescriptionDepositoryCollector(); }),
            A::kErrorCollectorExists);
  A::IDescriptionDepository* depository =
      A::IService::GetServiceInstance()->CreateAttributeDescriptionDepository(
          key.GetDepositoryName(), 0, false);
  EXPECT_EQ(Collector::GetDescriptionDepository(key), depository);

  const int mark = UNDO_set_mark();
  OM_delete_object(first);
  EXPECT_EQ(Collector::GetDescriptionDepository(key), nullptr)
      << "a new collector, empty, takes the place of the ended one";
  UNDO_to_mark(mark);
  UNDO_drop_mark(mark);
  EXPECT_EQ(Collector::GetDescriptionDepository(key), depository);
}

}  // namespace
