// The registered add-ons, by their own names and by those of their host applications.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/app/application.h"

namespace Zanth::App {

struct Addon {
  UString name;
  UString caption;
  bool loaded = false;
  UString library_name;
  UString entry_point;
  Vaziver::App::IApplication* implementation = nullptr;  // The add-on's own.
  std::vector<UString> supported_app_names;
};

class AddonList {
 public:
  using AddonPtr = Memory::SharedPtr<Addon>;

  static AddonList& GetInstance();

  void Register(Addon addon);
  void Unregister(const UString& name);

  /// Visits each add-on of a host once, and then purges. `visit` may change the list.
  void ForEachOf(const UString& host, const std::function<void(const AddonPtr&)>& visit);

  /// A queued add-on is not visited again, and leaves the maps at the next purge.
  void QueueRemoval(const AddonPtr& addon) { m_removals.push_back(addon); }
  void Purge();

 private:
  template <class Value>
  using ByName = std::map<UString, Value, UString::CollatingComparator>;

  AddonPtr FirstNotIn(const UString& host, const std::vector<AddonPtr>& visited) const;

  ByName<AddonPtr> m_appNameToAddonMap;
  ByName<std::vector<AddonPtr>> m_addonsByHost;
  std::vector<AddonPtr> m_removals;
};

}  // namespace Zanth::App
