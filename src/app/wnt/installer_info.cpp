#include "qelutils/app/installer_info.h"

#include <array>
#include <vector>

#include "kog/session.h"
#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/product.h"
#include "korv/search_services.h"
#include "korv/ustring.h"
#include "korv/windows.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "System_MSIInstallProductInfo";

namespace Zanth::System {
namespace {

using Info = MSIInstallProductInfo;

/// The products in the order in which they are examined; a later match wins.
constexpr std::array<std::array<const char*, 2>, 6> kProducts = {{
    {Info::kMainProductCode, Info::kMainProductName},
    {Info::kSimulationProductCode, Info::kSimulationProductName},
    {Info::kSaasProductCode, Info::kSaasProductName},
    {Info::kStudentProductCode, Info::kStudentProductName},
    {Info::kMachiningProductCode, Info::kMachiningProductName},
    {Info::kSimulationSaasProductCode, Info::kSimulationSaasProductName},
}};

constexpr const char* kNotInstalled = "NA";

struct ReadFailure {
  unsigned code;
  const char* note;
};

constexpr ReadFailure kReadFailures[] = {
    {Windows::kErrorInvalidParameter,
     "A bad parameter was passed to the function. Ensure that your product ID is a GUID and that "
     "the property is a string value."},
    {Windows::kErrorMoreData,
     "Could not allocate enough stack memory to retrieve the property value."},
    {Windows::kErrorUnknownProduct, "The product has not been installed."},
    {Windows::kErrorUnknownProperty, "The selected property does not exist."},
    {1610, "Something is wrong with your product configuration."},
};

/// Asks for the length first, then for the value.
unsigned ReadProductProperty(const std::string& product, const char* property, std::string& value) {
  unsigned length = 0;
  if (const unsigned code =
          Windows::MsiGetProductInfoA(product.c_str(), property, nullptr, &length)) {
    return code;
  }
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  ++length;
  if (const unsigned code =
          Windows::MsiGetProductInfoA(product.c_str(), property, buffer.data(), &length)) {
    for (const ReadFailure& failure : kReadFailures) {
      if (failure.code == code) ERROR_note(kSourceName, __LINE__, "%s", failure.note);
    }
    return code;
  }
  value.assign(buffer.data());
  return 0;
}

/// The cloud product that a product name stands for.
std::string CloudProductName(const UString& productName) {
  if (productName == Info::kSimulationProductName) return Info::kSimulationSaasProductName;
  if (productName == Info::kSaasProductName || productName == Info::kStudentProductName) {
    return productName.c_str();
  }
  return Info::kSaasProductName;
}

}  // namespace

// Defined here as well, so that the DLL exports them for programs that take their addresses.
constexpr const char* MSIInstallProductInfo::kMainProductCode;
constexpr const char* MSIInstallProductInfo::kSimulationProductCode;
constexpr const char* MSIInstallProductInfo::kSaasProductCode;
constexpr const char* MSIInstallProductInfo::kStudentProductCode;
constexpr const char* MSIInstallProductInfo::kMachiningProductCode;
constexpr const char* MSIInstallProductInfo::kSimulationSaasProductCode;
constexpr const char* MSIInstallProductInfo::kMainProductName;
constexpr const char* MSIInstallProductInfo::kSimulationProductName;
constexpr const char* MSIInstallProductInfo::kSaasProductName;
constexpr const char* MSIInstallProductInfo::kStudentProductName;
constexpr const char* MSIInstallProductInfo::kMachiningProductName;
constexpr const char* MSIInstallProductInfo::kSimulationSaasProductName;
constexpr unsigned MSIInstallProductInfo::kUnknownProduct;

MSIInstallProductInfo& MSIInstallProductInfo::GetInstance() {
  static auto* instance = new MSIInstallProductInfo;
  return *instance;
}

MSIInstallProductInfo::MSIInstallProductInfo() {
  for (const auto& [code, name] : kProducts) m_productTable.emplace(code, name);
  SetInstallerNameFromProductCode();
}

unsigned MSIInstallProductInfo::SetInstallerNameFromProductCode() {
  const UString binFolder = SearchServices::LocateBinDirectory();
  unsigned status = kUnknownProduct;
  m_installerName.clear();
  for (const auto& [code, name] : kProducts) {
    std::string location;
    status = ReadProductProperty(code, "InstallLocation", location);
    if (status != 0) continue;
    if (!location.empty()) location += "vyrnbin";
    // The installer spells its folders with backslashes, and the file layer answers the program
    // folder with "/": both are compared in the file layer's one spelling.
    if (binFolder.equal_i(CFI_normalize_path(location))) m_installerName = m_productTable.at(code);
  }
  return status;
}

unsigned MSIInstallProductInfo::GetMSIInstallerName(std::string& name) {
  const unsigned status = m_installerName.empty() ? SetInstallerNameFromProductCode() : 0;
  name = m_installerName;
  return status;
}

unsigned MSIInstallProductInfo::GetInstallerNameInDevEnvironment(std::string& name) {
  std::string installerName;
  if (GetMSIInstallerName(installerName) != 0 || installerName.empty()) {
    installerName = kNotInstalled;
  }
  if (KOG_is_connected_to_saas_mode() && installerName == kNotInstalled) {
    installerName = CloudProductName(VersionInformation::GetInstance().GetProductName());
  }
  name = installerName;
  return name.empty() ? 1 : 0;
}

}  // namespace Zanth::System
