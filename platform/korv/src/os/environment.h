// The process's own environment. Callers keep readers and writers apart.
#pragma once

namespace Zanth::Os {

/// Null when the variable is not set.
const char* GetVariable(const char* name);

/// A null value unsets the variable. False when the system refuses the name.
bool SetVariable(const char* name, const char* value);

}  // namespace Zanth::Os
