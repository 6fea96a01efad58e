// The per-user values of korv/registry.h in the system's registry, below HKEY_CURRENT_USER, on
// Windows only: elsewhere nothing defines these, and the values live in the user profile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "os/platform.h"

namespace Zanth::Os {

using UserValue = std::variant<std::int64_t, std::string>;

/// `key` is below HKEY_CURRENT_USER, without that root. Nothing when there is no such value.
std::optional<UserValue> ReadUserValue(std::string_view key, std::string_view name);
/// Makes the key when it is missing; false when the registry refuses, with the reason in `error`.
bool WriteUserValue(std::string_view key, std::string_view name, const UserValue& value,
                    std::string& error);

}  // namespace Zanth::Os
