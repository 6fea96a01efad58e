// What the system says of the user, the machine and the program.
#pragma once

#include <string>

namespace Zanth::Os {

/// The name of the user that this process runs for.
std::string UserName();
/// The machine's name on the network.
std::string NodeName();
/// The file of the program that runs.
std::string ExecutablePath();

}  // namespace Zanth::Os
