#include "korv/user_profile.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "user_state/store.h"

namespace Zanth::System::UserProfile {
namespace {

using UserState::Store;

constexpr std::string_view kSection = "profile";

std::atomic<bool> g_enabled = true;

}  // namespace

UserProfile* UserProfile::GetInstance() {
  static UserProfile profile;
  return g_enabled ? &profile : nullptr;
}

void UserProfile::SetEnabled(bool enabled) { g_enabled = enabled; }

std::optional<int> UserProfile::GetInt(std::string_view key) const {
  using Limits = std::numeric_limits<int>;
  const std::optional<std::int64_t> value = GetInt64(key);
  if (!value) return std::nullopt;
  return static_cast<int>(std::clamp<std::int64_t>(*value, Limits::min(), Limits::max()));
}

std::optional<std::int64_t> UserProfile::GetInt64(std::string_view key) const {
  return Store::GetInstance().Read<std::int64_t>(kSection, key);
}

bool UserProfile::SetInt64(std::string_view key, std::int64_t value) {
  return Store::GetInstance().Write(kSection, key, value);
}

bool UserProfile::InTransaction(const std::function<void()>& body) {
  return Store::GetInstance().InTransaction(body);
}

}  // namespace Zanth::System::UserProfile
