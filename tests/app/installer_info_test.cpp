#include "qelutils/app/installer_info.h"

#include <gmock/gmock.h>

#include <memory>

#include "kog/session.h"
#include "korv/product.h"
#include "korv/search_services.h"
#include "korv/windows.h"
#include "support/errors.h"
#include "support/process.h"

namespace {

using Zanth::System::MSIInstallProductInfo;
using Info = MSIInstallProductInfo;

// The constants by value: a user of the DLL on Windows finds a member constant there only when the
// library itself takes its address.
constexpr unsigned kUnknownProduct = Info::kUnknownProduct;
constexpr const char* kStudentProductName = Info::kStudentProductName;
constexpr const char* kSimulationSaasProductName = Info::kSimulationSaasProductName;

void InstallAt(const char* code, const char* location) {
  test::SetInstalledProduct(code, "InstallLocation", location);
}

TEST(InstallerInfo, WithoutAnInstallationTheNameIsNotAvailable) {
  Zanth::System::SearchServices::SetBinDirectory("/opt/vyrn/vyrnbin");
  auto& info = Info::GetInstance();
  EXPECT_FALSE(info.IsMSIInstall());
  std::string name = "old";
  EXPECT_EQ(info.GetMSIInstallerName(name), kUnknownProduct);
  EXPECT_EQ(name, "");
  EXPECT_EQ(info.GetInstallerNameInDevEnvironment(name), 0U);
  EXPECT_EQ(name, "NA");
}

TEST(InstallerInfo, TheProductWhoseFolderHoldsTheProgramsGivesTheNameInAnyCase) {
  Zanth::System::SearchServices::SetBinDirectory("/Opt/Vyrn/VyrnBin");
  InstallAt(Info::kMainProductCode, "/opt/other/");
  InstallAt(Info::kStudentProductCode, "/opt/vyrn/");
  auto& info = Info::GetInstance();
  EXPECT_TRUE(info.IsMSIInstall());
  std::string name;
  EXPECT_EQ(info.GetMSIInstallerName(name), 0U);
  EXPECT_EQ(name, kStudentProductName);
  EXPECT_EQ(info.GetInstallerNameInDevEnvironment(name), 0U);
  EXPECT_EQ(name, kStudentProductName);
  // The answer is the status of the last product read, which is not installed.
  EXPECT_EQ(info.SetInstallerNameFromProductCode(), kUnknownProduct);
  EXPECT_EQ(info.GetMSIInstallerName(name), 0U);
  EXPECT_EQ(name, kStudentProductName);
}

TEST(InstallerInfo, TheInstallersFolderMatchesWhicheverDelimiterItUses) {
  // The installer writes its folders with a backslash; the program folder is answered with "/".
  Zanth::System::SearchServices::SetBinDirectory(R"(C:\Program Files\Vyrn\vyrnbin\)");
  InstallAt(Info::kStudentProductCode, R"(C:\program files\vyrn\)");
  std::string name;
  EXPECT_EQ(Info::GetInstance().GetMSIInstallerName(name), 0U);
  EXPECT_EQ(name, kStudentProductName);
}

TEST(InstallerInfo, OfTwoMatchingProductsTheLaterOneWins) {
  Zanth::System::SearchServices::SetBinDirectory("/opt/vyrn/vyrnbin");
  InstallAt(Info::kMainProductCode, "/opt/vyrn/");
  InstallAt(Info::kSimulationSaasProductCode, "/opt/vyrn/");
  std::string name;
  EXPECT_EQ(Info::GetInstance().GetMSIInstallerName(name), 0U);
  EXPECT_EQ(name, kSimulationSaasProductName);
}

TEST(InstallerInfo, AFailedSecondReadIsNotedAndFindsNothing) {
  test::LogCapture log;
  Zanth::System::SearchServices::SetBinDirectory("/opt/vyrn/vyrnbin");
  InstallAt(Info::kSimulationSaasProductCode, "/opt/vyrn/");
  auto reads = std::make_shared<int>(0);
  Zanth::Windows::SetFault(Zanth::Windows::Call::MsiGetProductInfo,
                           [reads] { return ++*reads == 7 ? 1610 : 0; });
  // Only the last of the six products is installed: its value is the seventh read.
  auto& info = Info::GetInstance();
  EXPECT_FALSE(info.IsMSIInstall());
  EXPECT_THAT(log.notes(),
              testing::HasSubstr("Something is wrong with your product configuration."));
  std::string name;
  EXPECT_EQ(info.GetMSIInstallerName(name), 0U);
  EXPECT_EQ(name, kSimulationSaasProductName);
}

TEST(InstallerInfo, InCloudModeWithoutAnInstallationTheNameFollowsTheProduct) {
  KOG_set_connected_to_saas_mode(true);
  const struct {
    const char* product;
    const char* installer;
  } cases[] = {
      {Info::kSimulationProductName, kSimulationSaasProductName},
      {kStudentProductName, kStudentProductName},
      {Info::kSaasProductName, Info::kSaasProductName},
      {"Something Else", Info::kSaasProductName},
  };
  for (const auto& c : cases) {
    Zanth::System::VersionInformation::Description description;
    description.productName = c.product;
    Zanth::System::VersionInformation::SetCurrent(description);
    std::string name;
    EXPECT_EQ(Info::GetInstance().GetInstallerNameInDevEnvironment(name), 0U);
    EXPECT_EQ(name, c.installer) << c.product;
  }
}

}  // namespace
