/*
 * Keeps a process-wide register of feature toggles and, apart from it, a map of their states, both
 * guarded by one mutex. As the two maps are independent, a state can be set before its toggle is
 * registered.
 */
#include "korv/feature_toggles.h"

namespace Zanth::Toggles {

UString FeatureToggle::GetState() const {
  return FeatureToggleManager::GetInstance().GetState(m_name);
}

FeatureToggleManager& FeatureToggleManager::GetInstance() {
  static auto* manager = new FeatureToggleManager;
  return *manager;
}

void FeatureToggleManager::RegisterFeatureToggle(const FeatureToggle* toggle) {
  const std::lock_guard lock(m_mutex);
  // A second toggle of the same name takes the place of the first.
  m_toggles[toggle->GetName()] = toggle;
}

void FeatureToggleManager::UnRegisterFeatureToggle(const FeatureToggle* toggle) {
  const std::lock_guard lock(m_mutex);
  // Matches the object, not the name, so a toggle that was replaced does not remove its successor
  // when it goes.
  std::erase_if(m_toggles, [toggle](const auto& entry) { return entry.second == toggle; });
}

const FeatureToggle* FeatureToggleManager::FindFeatureToggle(const UString& name) const {
  const std::lock_guard lock(m_mutex);
  const auto found = m_toggles.find(name);
  return found != m_toggles.end() ? found->second : nullptr;
}

void FeatureToggleManager::SetState(const UString& name, UString state) {
  const std::lock_guard lock(m_mutex);
  m_states[name] = std::move(state);
}

UString FeatureToggleManager::GetState(const UString& name) const {
  const std::lock_guard lock(m_mutex);
  const auto found = m_states.find(name);
  // A name whose state was never set counts as "Off".
  return found != m_states.end() ? found->second : "Off";
}

}  // namespace Zanth::Toggles
