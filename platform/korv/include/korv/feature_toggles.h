// Feature toggles: named switches for functions that are not yet on for everyone.
//
//   FeatureToggleManager::GetInstance().SetState("RSD_ElectricalApplication", "On");  // the host
//
// Any thread may use the manager, and ask a toggle that is no longer being set up.
#pragma once

#include <map>
#include <mutex>
#include <utility>

#include "korv/export.h"
#include "korv/ustring.h"

namespace Zanth::Toggles {

class KORV_API FeatureToggle {
 public:
  const UString& GetName() const { return m_name; }
  void SetName(UString name) { m_name = std::move(name); }

  /// "Production" or "NonProduction".
  const UString& GetType() const { return m_type; }
  void SetType(UString type) { m_type = std::move(type); }

  /// What the host has set for this name; "Off" until it has.
  UString GetState() const;

 private:
  UString m_name;
  UString m_type;
};

class KORV_API FeatureToggleManager {
 public:
  /// Lives for the run, so it outlives every toggle.
  static FeatureToggleManager& GetInstance();

  /// The manager does not own a toggle: unregister it before it goes or changes its name.
  void RegisterFeatureToggle(const FeatureToggle* toggle);
  void UnRegisterFeatureToggle(const FeatureToggle* toggle);
  /// Null when no toggle of that name is registered.
  const FeatureToggle* FindFeatureToggle(const UString& name) const;

  /// A state may be set before its toggle exists.
  void SetState(const UString& name, UString state);
  UString GetState(const UString& name) const;

 private:
  FeatureToggleManager() = default;

  mutable std::mutex m_mutex;
  std::map<UString, const FeatureToggle*> m_toggles;
  std::map<UString, UString> m_states;
};

}  // namespace Zanth::Toggles
