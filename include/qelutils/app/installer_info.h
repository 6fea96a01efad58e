// Which installed product the running application belongs to, as the installer knows it.
//
//   std::string name;
//   auto& info = Zanth::System::MSIInstallProductInfo::GetInstance();
//   if (info.GetMSIInstallerName(name) == 0 && info.IsMSIInstall()) UseInstaller(name);
//
// A product belongs when its installation folder followed by "vyrnbin" is the application's
// program folder, compared without regard to case. Runs outside an installation get a name
// derived from the product name instead (GetInstallerNameInDevEnvironment). The installer is the
// host's: it fills the platform's product table. Installer errors never raise; their codes are
// answered. The instance belongs to one thread.
#pragma once

#include <string>
#include <unordered_map>

#include "qelutils/export.h"

namespace Zanth::System {

class QELUTILS_API MSIInstallProductInfo {
 public:
  /// The products that the application may belong to, by installer product code.
  static constexpr const char* kMainProductCode = "{6C1E0B3A-52D4-4F87-9B21-3D7A8E0F4C11}";
  static constexpr const char* kSimulationProductCode = "{0D9F4A27-8E63-4B15-A2C8-71F5E3B69D02}";
  static constexpr const char* kSaasProductCode = "{9B47E2C1-3A08-4D6F-B5E9-2C81F7A04E53}";
  static constexpr const char* kStudentProductCode = "{E2A5D813-6F49-4C70-8B3E-05D9C1F72A64}";
  static constexpr const char* kMachiningProductCode = "{47C83F0E-B1D2-4A69-9E57-A3B60D2E8F75}";
  static constexpr const char* kSimulationSaasProductCode =
      "{B8E16D4F-09A7-4E32-AC1B-6F4D27E95C86}";

  static constexpr const char* kMainProductName = "Vyrn";
  static constexpr const char* kSimulationProductName = "Vyrn Simulation";
  static constexpr const char* kSaasProductName = "Vyrn Online";
  static constexpr const char* kStudentProductName = "Vyrn Student Edition";
  static constexpr const char* kMachiningProductName = "Vyrn Machining Cell";
  static constexpr const char* kSimulationSaasProductName = "Vyrn Simulation Online";

  /// The code of a product that is not installed, and what is answered when no product was read.
  static constexpr unsigned kUnknownProduct = 1605;

  /// The instance; the first call determines the installer name. Never freed.
  static MSIInstallProductInfo& GetInstance();

  virtual ~MSIInstallProductInfo() = default;

  /// Determines the installer name afresh from every known product, and answers the installer's
  /// status of the last product read: 0, or the code of its failure.
  unsigned SetInstallerNameFromProductCode();

  /// `name` receives the installer name, empty when none is known. While none is known it is
  /// determined again and that status answered; otherwise 0.
  unsigned GetMSIInstallerName(std::string& name);

  bool IsMSIInstall() const { return !m_installerName.empty(); }

  /// `name` receives the installer name, or for a run outside an installation "NA", or in cloud
  /// mode the name of the cloud product that the product name stands for. 1 when `name` is empty.
  unsigned GetInstallerNameInDevEnvironment(std::string& name);

 private:
  MSIInstallProductInfo();

  std::string m_installerName;
  std::unordered_map<std::string, std::string> m_productTable;
};

}  // namespace Zanth::System
