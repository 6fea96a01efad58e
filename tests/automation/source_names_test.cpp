// The automation modules raise and report under the module names by which they are known,
// whatever the files they are built from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "korv/error.h"
#include "qelutils/automation/directories.h"
#include "qelutils/automation/service_factory.h"
#include "support/errors.h"

namespace {

namespace Services = Zanth::DataManagement::Services;
namespace Application = Zanth::DataManagement::Application;

// The expected texts stop at the colon after the module name, so whatever follows it may change
// freely. Renaming or splitting a source file must leave these names as they are.
TEST(SourceNames, ReportsCarryTheModuleName) {
  // Without this level the null arguments and the absent service below would go unreported.
  MACH__checking_level = 1;
  const struct {
    const char* report;
    std::function<void()> call;
  } cases[] = {
      {"msg1 != 0 && msg2 != 0 [qelopen_utils:", [] { QELOPEN_make_message(nullptr, "acme"); }},
      {"leaf_name != 0 [dir:", [] { DIR_locate_file(0, nullptr, false, nullptr); }},
      {"instance != 0 [DataManagement_Application_IPositioningGroupService:",
       [] { Application::GetPositioningGroupService(); }},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps an earlier report from satisfying a later check.
    test::LogCapture log;
    c.call();
    EXPECT_THAT(log.logFile(), testing::HasSubstr(c.report));
  }
  // A raised error takes another route than an assertion: the module name is the file of its first
  // position.
  const auto native = test::Raised([] { Services::ServiceFactory::Initialize(true); });
  ASSERT_TRUE(native);
  EXPECT_EQ(native->GetPositions().front().file, "DataManagement_Services_ServiceFactory");
}

}  // namespace
