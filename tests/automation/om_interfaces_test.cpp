// The default bodies of the windows' object-manager interfaces.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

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

const OM::ClassRegistrant BareView::kRegistrant =
    OM::Register<BareView>({.name = "Test::BareView", .parent = "Zanth::OM::TaggedObject"});

// The library prints addresses as sixteen upper-case hexadecimal digits.
std::string Expected(const char* operation, const void* face) {
  char text[200];
  std::snprintf(text, sizeof text,
                "Attempt to invoke abstract method %s on &%016llX of class Test::BareView",
                operation, static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(face)));
  return text;
}

TEST(OmInterfaces, UnimplementedOperationsNameTheInterfaceAndTheClass) {
  auto* object = OM::Create<BareView>();
  Zanth::Vaziver::Notification::IView* view = object;
  Zanth::Vaziver::IKeywordProcessor* processor = object;

  const auto refresh = test::Raised([&] { view->Refresh(); });
  ASSERT_TRUE(refresh);
  EXPECT_EQ(refresh->GetCode(), OM::kErrorAbstractMethod);
  EXPECT_NE(std::string(refresh->what()).find(Expected("IView::Refresh", view)), std::string::npos)
      << refresh->what();

  // Neither record is read before the raise, so blank storage stands for both.
  alignas(16) unsigned char blank[256] = {};
  const auto* requisition = reinterpret_cast<const Zanth::Vaziver::QueryRequisition*>(blank);
  auto* result = reinterpret_cast<Zanth::Vaziver::QueryResult*>(blank);
  const auto keyword = test::Raised([&] { processor->GetKeywordValue(*requisition, *result); });
  ASSERT_TRUE(keyword);
  EXPECT_EQ(keyword->GetCode(), OM::kErrorAbstractMethod);
  EXPECT_NE(std::string(keyword->what())
                .find(Expected("IKeywordProcessor::GetKeywordValue",
                               static_cast<OM::IBaseOMInterface*>(processor))),
            std::string::npos)
      << keyword->what();
  OM_delete_object(object);
}

}  // namespace
