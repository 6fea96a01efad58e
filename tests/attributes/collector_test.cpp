#include "qelutils/attributes/depository_collector.h"

#include <gmock/gmock.h>

#include "korv/om/undo.h"
#include "support/errors.h"

namespace {

namespace A = Zanth::Attr;
using Collector = A::TAttributeDescriptionDepositoryCollector;
using Factory = A::TAttributeDescriptionDepositoryCollectorFactory;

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
