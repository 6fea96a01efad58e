#pragma once

#include <string>

namespace Zanth::Os {

/// Makes a folder and its missing parents, each new one for its owner only. A failure
/// shows when the folder is used.
void MakeUserFolder(const std::string& path);

}  // namespace Zanth::Os
