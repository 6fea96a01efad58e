// The system's own answers to the calls of korv/windows.h, on Windows only: elsewhere nothing
// defines these, and the calls answer from their tables. Codes are the system's.
#pragma once

#include "korv/windows.h"
#include "os/platform.h"

namespace Zanth::Os {

/// The adapter of that index, or with an adapter's name its monitor of that index.
bool EnumerateDisplayDevices(const char* adapter, unsigned index, Windows::DisplayDevice& device);
/// A capability of the screen's device context.
int ScreenCapability(int index);
/// Whether a key below HKEY_LOCAL_MACHINE opens for reading; it is closed again at once.
int OpenMachineKey(const UString& path);
/// A text value of a key below HKEY_LOCAL_MACHINE.
int ReadMachineText(const UString& path, const UString& name, UString& text);
/// A property of a product that the Windows installer installed.
unsigned ReadProductProperty(const char* product, const char* property, UString& value);
bool DisableThreadNotifications(void* library);

}  // namespace Zanth::Os
