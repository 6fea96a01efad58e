#include "registry/addon_list.h"

#include <algorithm>
#include <utility>

#include "korv/error.h"

namespace Zanth::App {

AddonList& AddonList::GetInstance() {
  static AddonList& list = *new AddonList;
  return list;
}

void AddonList::Register(Addon addon) {
  if (!Error::Assert(!m_appNameToAddonMap.contains(addon.name),
                     "appName == AppNameToAddonMap.end()")) {
    return;
  }
  const auto shared = std::make_shared<Addon>(std::move(addon));
  m_appNameToAddonMap.emplace(shared->name, shared);
  Error::Assert(!shared->supported_app_names.empty(), "!supportedAppNames.empty()");
  for (const UString& host : shared->supported_app_names) m_addonsByHost[host].push_back(shared);
}

void AddonList::Unregister(const UString& name) {
  const auto found = m_appNameToAddonMap.find(name);
  if (found == m_appNameToAddonMap.end()) return;
  QueueRemoval(found->second);
  Purge();
}

void AddonList::ForEachOf(const UString& host, const std::function<void(const AddonPtr&)>& visit) {
  std::vector<AddonPtr> visited;
  while (const AddonPtr addon = FirstNotIn(host, visited)) {
    visited.push_back(addon);
    visit(addon);
  }
  Purge();
}

void AddonList::Purge() {
  // By identity, not by name: the name may belong to a newer add-on by now.
  for (const AddonPtr& addon : std::exchange(m_removals, {})) {
    std::erase_if(m_appNameToAddonMap, [&](const auto& entry) { return entry.second == addon; });
    for (auto& [host, addons] : m_addonsByHost) std::erase(addons, addon);
  }
  std::erase_if(m_addonsByHost, [](const auto& entry) { return entry.second.empty(); });
}

AddonList::AddonPtr AddonList::FirstNotIn(const UString& host,
                                          const std::vector<AddonPtr>& visited) const {
  const auto found = m_addonsByHost.find(host);
  if (found == m_addonsByHost.end()) return nullptr;
  for (const AddonPtr& addon : found->second) {
    if (std::ranges::count(visited, addon) + std::ranges::count(m_removals, addon) == 0) {
      return addon;
    }
  }
  return nullptr;
}

}  // namespace Zanth::App
