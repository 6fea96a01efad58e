// The default bodies of the windows' object-manager interfaces.
#include <gmock/gmock.h>

#include <functional>

#include "korv/om/registration.h"
#include "qelutils/vaziver/keyword_processor.h"
#include "qelutils/vaziver/notification_view.h"
#include "support/errors.h"

namespace {

namespace OM = Zanth::OM;

inline int BareViewClassId = OM::kNoClass;

// An object that carries both interfaces and overrides neither.
class BareView : public OM::TaggedObject,
                 public Zanth::Vaziver::Notification::IView,
                 public Zanth::Vaziver::IKeywordProcessor {
  KORV_OM_CLASS(BareView, OM::TaggedObject);
};

// The parent given by name here has to agree with the base class given to the macro above.
const OM::ClassRegistrant BareView::kRegistrant =
    OM::Register<BareView>({.name = "Test::BareView", .parent = "Zanth::OM::TaggedObject"});

TEST(OmInterfaces, UnimplementedOperationsNameTheInterfaceAndTheClass) {
  // One object serves both interfaces, so the class name in the two messages is the same while the
  // interface part differs.
  auto* object = OM::Create<BareView>();
  Zanth::Vaziver::Notification::IView* view = object;
  Zanth::Vaziver::IKeywordProcessor* processor = object;
  // Neither record is read before the raise, so blank storage stands for both.
  alignas(16) unsigned char blank[256] = {};
  const auto* requisition = reinterpret_cast<const Zanth::Vaziver::QueryRequisition*>(blank);
  auto* result = reinterpret_cast<Zanth::Vaziver::QueryResult*>(blank);

  const struct {
    const char* complaint;  // Of the interface's address and the object's class.
    // With several bases, an interface's address inside the object can differ from the object's
    // own. The message prints the interface's address, so each row keeps the pointer it calls
    // through.
    const OM::IBaseOMInterface* face;
    std::function<void()> call;
  } cases[] = {
      {"Attempt to invoke abstract method IView::Refresh on &%p of class %s", view,
       [&] { view->Refresh(); }},
      {"Attempt to invoke abstract method IKeywordProcessor::GetKeywordValue on &%p of class %s",
       processor, [&] { processor->GetKeywordValue(*requisition, *result); }},
  };
  for (const auto& operation : cases) {
    const auto raised = test::Raised(operation.call);
    // Stops the test when nothing was raised, because the lines below dereference the result.
    ASSERT_TRUE(raised) << operation.complaint;
    EXPECT_EQ(raised->GetCode(), OM::kErrorAbstractMethod);
    // The expected text is built at run time, as the address is not known before the object
    // exists.
    EXPECT_THAT(raised->what(), testing::HasSubstr(Zanth::Format(
                                    operation.complaint, static_cast<const void*>(operation.face),
                                    "Test::BareView")));
  }
  // The object came from the object manager's Create, so it is given back to the manager rather
  // than deleted directly.
  OM_delete_object(object);
}

}  // namespace
