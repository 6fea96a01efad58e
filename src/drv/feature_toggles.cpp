#include "korv/feature_toggles.h"

#include "qelutils/app/toggles.h"

namespace Zanth::Toggles {
namespace {

constexpr const char* kProduction = "Production";
constexpr const char* kNonProduction = "NonProduction";

class RegisteredToggle {
 public:
  RegisteredToggle(const char* name, const char* type) {
    m_toggle.SetName(name);
    m_toggle.SetType(type);
    FeatureToggleManager::GetInstance().RegisterFeatureToggle(&m_toggle);
  }
  RegisteredToggle(const RegisteredToggle&) = delete;
  RegisteredToggle& operator=(const RegisteredToggle&) = delete;
  ~RegisteredToggle() { FeatureToggleManager::GetInstance().UnRegisterFeatureToggle(&m_toggle); }

  bool IsOn() const { return m_toggle.GetState() == "On"; }

 private:
  FeatureToggle m_toggle;
};

}  // namespace

bool Architecture_UseLogicEditorForDiscoveryRules::IsEnabled() {
  static const RegisteredToggle toggle("Architecture_UseLogicEditorForDiscoveryRules",
                                       kNonProduction);
  return toggle.IsOn();
}

bool Assemblies_ASMDMU021V2212::IsEnabled() {
  static const RegisteredToggle toggle("Assemblies_ASMDMU021V2212", kNonProduction);
  return toggle.IsOn();
}

bool Assemblies_EnableImprovedAutoExplosion::IsEnabled() {
  static const RegisteredToggle toggle("Assemblies_EnableImprovedAutoExplosion", kProduction);
  return toggle.IsOn();
}

bool Cloud_PartsControlToggle::IsEnabled() {
  static const RegisteredToggle toggle("Cloud_PartsControlToggle", kProduction);
  return toggle.IsOn();
}

bool RSD_ElectricalApplication::IsEnabled() {
  static const RegisteredToggle toggle("RSD_ElectricalApplication", kProduction);
  return toggle.IsOn();
}

}  // namespace Zanth::Toggles
