// The few Windows calls that the library makes. On Windows they are the system's own, converted
// to and from UTF-8; elsewhere they answer from tables. The tables start empty: the host fills them
// with what it knows of the machine; on Windows they are kept but not asked. Any thread may call.
//
//   Windows::SetDisplayAdapters({{{"DISPLAY1", "Graphics card", R"(\Registry\Machine\Video\0)"}}});
//   Windows::SetMachineValue(R"(Video\0)", "DriverVersion", "31.0");
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "korv/export.h"
#include "korv/ustring.h"

namespace Zanth::Windows {

inline constexpr int kSuccess = 0;
inline constexpr int kErrorNotFound = 2;
inline constexpr int kErrorMoreData = 234;
inline constexpr int kErrorInvalidParameter = 87;
inline constexpr int kErrorUnknownProduct = 1605;
inline constexpr int kErrorUnknownProperty = 1608;

/// The index of GetDeviceCaps for the vertical pixels per logical inch.
inline constexpr int kLogicalPixelsY = 90;

struct DisplayDevice {
  UString name;
  UString description;
  UString key;  ///< Its key in the machine registry, starting "\Registry\Machine\".
};

struct DisplayAdapter {
  DisplayDevice device;
  std::vector<DisplayDevice> monitors;
};

/// An open key of the machine registry. It needs no closing: it holds the key's path, and each
/// read opens the key again.
struct RegistryKey {
  UString path;
};

/// The adapter of that index; with an adapter's name, its monitor of that index. False past the
/// end.
KORV_API bool EnumDisplayDevicesA(const char* adapter, unsigned index, DisplayDevice* device);

/// A capability of the screen; 0 when it is not known.
KORV_API int GetDeviceCaps(int index);

/// Opens a key below HKEY_LOCAL_MACHINE for reading. Keys and names ignore letter case.
KORV_API int RegOpenKeyExA(const UString& path, RegistryKey* key);

/// Reads a text that, with its terminator, takes at most `max_bytes`; else answers kErrorMoreData.
KORV_API int RegQueryValueExA(const RegistryKey& key, const UString& name, std::size_t max_bytes,
                              UString* value);

/// A property of an installed product, such as "InstallLocation". With a null `buffer` only
/// `*length` is set, to the number of characters of the value. Otherwise the value and its
/// terminator are copied when `*length` leaves room for both, and kErrorMoreData is answered when
/// it does not; either way `*length` becomes the value's length. Products and properties are
/// matched exactly; kErrorUnknownProduct, kErrorUnknownProperty and kErrorInvalidParameter as on
/// Windows.
KORV_API unsigned MsiGetProductInfoA(const char* product, const char* property, char* buffer,
                                     unsigned* length);

/// Switches off the notices of threads starting and ending that Windows sends the entry point of
/// the library `module`, which calls this as it is loaded. Windows refuses, and the answer is
/// false, for a library with thread-local storage of its own. Elsewhere no such notices exist, and
/// the answer is true.
KORV_API bool DisableThreadLibraryCalls(void* module);

// For the host

/// Records a property of an installed product; the product counts as installed from then on.
KORV_API void SetInstalledProduct(const UString& product, const UString& property, UString value);

KORV_API void SetDisplayAdapters(std::vector<DisplayAdapter> adapters);
KORV_API void SetScreenResolution(int pixels_per_inch);
/// Also makes the key, whose path lies below HKEY_LOCAL_MACHINE.
KORV_API void SetMachineValue(const UString& path, const UString& name, UString value);

/// WriteFile stands for each write of the file layer that reaches the system, on every system: a
/// flush, the close of a file opened for writing, the contents of a replacement.
enum class Call {
  EnumDisplayDevices,
  GetDeviceCaps,
  RegOpenKey,
  RegQueryValue,
  MsiGetProductInfo,
  WriteFile
};

/// `fault` runs before each such call. It may throw, or answer a code other than kSuccess with
/// which the call then fails; for WriteFile a code of korv/file_errors.h, as the file layer
/// answers it. An empty function removes it.
KORV_API void SetFault(Call call, std::function<int()> fault);

}  // namespace Zanth::Windows
