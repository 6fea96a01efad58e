// The process's own environment. Callers keep readers and writers apart.
#pragma once

namespace Zanth::Os {

/// Null when the variable is not set.
const char* GetVariable(const char* name);

/// A null value unsets the variable. False, with nothing changed, when the system refuses the
/// name or cannot hold the whole value.
bool SetVariable(const char* name, const char* value);

/// Has `function` run as the program ends through `exit` or a return from `main`, in the order of
/// `std::atexit`: before the program's static objects that were made before this call are
/// destroyed. If the process ends otherwise, it runs as this library is unloaded. It may run
/// both times, so a second call must find nothing left to do. Called once in a process.
/// False when the system refuses it.
bool RunAtProgramEnd(void (*function)());

}  // namespace Zanth::Os
