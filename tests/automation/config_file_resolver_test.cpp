#include "qelutils/automation/config_file_resolver.h"

#include <gmock/gmock.h>

#include <string>

#include "korv/storage.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using Zanth::Vaziver::ConfigFileResolver;
using Zanth::Vaziver::ConfigFileResolveRequestInfo;

// The path found, spelt as the system spells paths.
std::string Resolve(const ConfigFileResolveRequestInfo& request, const char* name) {
  char* path = ConfigFileResolver().ResolveFile(&request, name);
  std::string resolved = path != nullptr ? path : "(null)";
  SM_free(path);
  return resolved;
}

// A run without development trees, whatever the environment of the test says.
class ConfigFiles : public testing::Test {
 protected:
  ConfigFiles() {
    for (const char* variable : {"ROOT", "PROOT", "IP"}) test::UnsetVariable(variable);
    test::SetVariable("RIZED_BASE_DIR", test::TempPath("base").c_str());
  }
};

TEST_F(ConfigFiles, TheInstallationHasItsFilesBelowTheKitOffset) {
  test::WriteTempFile("base/cam/config/machines.xml", "");
  ConfigFileResolveRequestInfo request;
  request.SetKitOffset("cam/config");
  EXPECT_STREQ(request.AskKitOffset(), "cam/config");
  EXPECT_EQ(Resolve(request, "machines.xml"),
            test::SystemPath(test::TempPath("base/cam/config/machines.xml")));
  EXPECT_EQ(Resolve(request, "/anywhere/machines.xml"),
            test::SystemPath(test::TempPath("base/cam/config/machines.xml")));
  EXPECT_EQ(Resolve(request, "tools.xml"), "(null)");
  request.SetKitOffset(nullptr);
  request.SetSearchKitOffsetRecursively(true);
  EXPECT_EQ(Resolve(request, "machines.xml"),
            test::SystemPath(test::TempPath("base/cam/config/machines.xml")));
}

TEST_F(ConfigFiles, DevelopmentTreesComeFirstAndAnswersAreKept) {
  test::WriteTempFile("base/cam/machines.xml", "");
  test::WriteTempFile("group/wntx64/kits/cam/machines.xml", "");
  test::WriteTempFile("unit/flat/machines.xml", "");
  test::WriteTempFile("group/wntx64/kits/cam/tools.xml", "");
  test::WriteTempFile("group/src/cam/deep/posts.xml", "");
  test::SetVariable("ROOT", test::TempPath("unit").c_str());
  test::SetVariable("PROOT", test::TempPath("group").c_str());
  test::SetVariable("IP", test::TempPath("ip").c_str());
  ConfigFileResolveRequestInfo request;
  request.SetKitOffset("cam");
  request.SetSrcOffset("src/cam");
  request.SetSearchSrcOffsetRecursively(true);
  EXPECT_EQ(Resolve(request, "machines.xml"),
            test::SystemPath(test::TempPath("unit/flat/machines.xml")));
  EXPECT_EQ(Resolve(request, "tools.xml"),
            test::SystemPath(test::TempPath("group/wntx64/kits/cam/tools.xml")));
  EXPECT_EQ(Resolve(request, "posts.xml"),
            test::SystemPath(test::TempPath("group/src/cam/deep/posts.xml")));
  ConfigFileResolveRequestInfo other;
  other.SetKitOffset("elsewhere");
  EXPECT_EQ(Resolve(other, "tools.xml"),
            test::SystemPath(test::TempPath("group/wntx64/kits/cam/tools.xml")));
}

TEST_F(ConfigFiles, ATreeThatIsTheIntegrationPointIsLeftOut) {
  test::WriteTempFile("base/cam/tools.xml", "");
  test::WriteTempFile("group/wntx64/kits/cam/tools.xml", "");
  test::SetVariable("ROOT", test::TempPath("unit").c_str());
  test::SetVariable("PROOT", test::TempPath("group").c_str());
  test::SetVariable("IP", test::TempPath("group").c_str());
  ConfigFileResolveRequestInfo request;
  request.SetKitOffset("cam");
  EXPECT_EQ(Resolve(request, "tools.xml"), test::SystemPath(test::TempPath("base/cam/tools.xml")));
}

}  // namespace
