// The calls of the system that the tests' support makes outside the test framework, so that the
// fakes, which the example host, benchmarks and fuzz targets link too, may use them.
#include "support/process.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "korv/file_errors.h"
#include "korv/windows.h"
#include "support/files.h"

#if defined(_WIN32)
#include "support/windows_text.h"
// After windows.h, which they need.
#include <sddl.h>
#include <winternl.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <stdexcept>
#include <vector>
#else
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#endif

namespace test {

#if defined(_WIN32)

int ChildNumber() {
  static const int number = [] {
    wchar_t value[16] = {};
    const DWORD length = GetEnvironmentVariableW(kChildVariable, value, 16);
    return length > 0 && length < 16 ? std::wcstol(value, nullptr, 10) : 0;
  }();
  return number;
}

bool IsChildRun() { return ChildNumber() != 0; }

bool MakeLink(const std::string& target, const std::string& link) {
  const std::wstring wide_target = Wide(target);
  const DWORD attributes = GetFileAttributesW(wide_target.c_str());
  DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  }
  const std::wstring wide_link = Wide(link);
  if (CreateSymbolicLinkW(wide_link.c_str(), wide_target.c_str(), flags) == 0) return false;
  // Wine answers success and makes nothing: only a link that is there counts. Nor does it make a
  // directory junction in its place: it refuses to set a mount point on a folder.
  const DWORD made = GetFileAttributesW(wide_link.c_str());
  return made != INVALID_FILE_ATTRIBUTES && (made & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool MakeFullDeviceLink(const std::string&) { return false; }

std::string UserMark() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<std::byte> buffer(size);
  wchar_t* text = nullptr;
  std::string mark;
  if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    mark.resize(static_cast<std::size_t>(length > 0 ? length : 1));
    WideCharToMultiByte(CP_UTF8, 0, text, -1, mark.data(), length, nullptr, nullptr);
    mark.pop_back();
    LocalFree(text);
  }
  CloseHandle(token);
  return mark;
}

bool IsSuperUser() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = sizeof elevation;
  const bool elevated = GetTokenInformation(token, TokenElevation, &elevation, size, &size) &&
                        elevation.TokenIsElevated;
  CloseHandle(token);
  return elevated;
}

void KillThisProcess() {
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), kKilledCode);
  std::abort();  // Not reached.
}

int SetVariable(const char* name, const char* value) {
  const std::wstring wide = Wide(name);
  const std::wstring wide_value = value != nullptr ? Wide(value) : L"";
  if (!SetEnvironmentVariableW(wide.c_str(), value != nullptr ? wide_value.c_str() : nullptr)) {
    return -1;
  }
  // The C library keeps a copy of its own.
  return _wputenv_s(wide.c_str(), wide_value.c_str()) == 0 ? 0 : -1;
}

namespace {

SYSTEMTIME SystemDate(const date_s& date) {
  return {.wYear = static_cast<WORD>(date.year),
          .wMonth = date.month,
          .wDay = date.day,
          .wHour = date.hour,
          .wMinute = date.minute,
          .wSecond = date.second};
}

date_s DateOf(const SYSTEMTIME& date) {
  return {static_cast<std::int16_t>(date.wYear),   static_cast<std::uint8_t>(date.wMonth),
          static_cast<std::uint8_t>(date.wDay),    static_cast<std::uint8_t>(date.wHour),
          static_cast<std::uint8_t>(date.wMinute), static_cast<std::uint8_t>(date.wSecond)};
}

}  // namespace

date_s LocalDateOf(const date_s& utc) {
  const SYSTEMTIME universal = SystemDate(utc);
  SYSTEMTIME local{};
  return SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local) ? DateOf(local) : null_date;
}

date_s UtcDateOf(const date_s& local) {
  const SYSTEMTIME date = SystemDate(local);
  SYSTEMTIME universal{};
  return TzSpecificLocalTimeToSystemTime(nullptr, &date, &universal) ? DateOf(universal)
                                                                     : null_date;
}

void SetUserRegistry(const std::string& name, bool use) {
  const std::wstring path = L"Software\\qelutils tests\\" + Wide(name);
  if (!use) {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    return;
  }
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot make the test's own registry key");
  }
  const LSTATUS status = RegOverridePredefKey(HKEY_CURRENT_USER, key);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) throw std::runtime_error("cannot use the test's own registry key");
}

void SetMachineValue(const std::string& path, const std::string& name, const std::string& value) {
  // Below the user's key of the test, which goes with it; a plain user may write there.
  static const bool kOwnMachineKey = [] {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"machine", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
      return false;
    }
    const bool used = RegOverridePredefKey(HKEY_LOCAL_MACHINE, key) == ERROR_SUCCESS;
    RegCloseKey(key);
    return used;
  }();
  HKEY key = nullptr;
  if (!kOwnMachineKey || RegCreateKeyExW(HKEY_LOCAL_MACHINE, Wide(path).c_str(), 0, nullptr, 0,
                                         KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot make the test's own machine key");
  }
  const std::wstring text = Wide(value);
  const LSTATUS status = RegSetValueExW(key, Wide(name).c_str(), 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>(text.c_str()),
                                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) throw std::runtime_error("cannot set the test's machine value");
}

namespace {

// The installer's form of a product code: the hexadecimal digits of its first three groups
// reversed, and those of each byte of the rest swapped.
std::string PackedProductCode(const std::string& product) {
  std::string digits;
  for (const char c : product) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  }
  if (digits.size() != 32) throw std::invalid_argument("not a product code: " + product);
  std::string packed;
  for (const auto& [start, length] : {std::pair{0, 8}, std::pair{8, 4}, std::pair{12, 4}}) {
    packed.append(digits.rbegin() + (32 - start - length), digits.rbegin() + (32 - start));
  }
  for (std::size_t i = 16; i < 32; i += 2) {
    packed += digits[i + 1];
    packed += digits[i];
  }
  return packed;
}

Zanth::Windows::DisplayDevice DeviceOf(const DISPLAY_DEVICEA& device) {
  return {device.DeviceName, device.DeviceString, device.DeviceKey};
}

}  // namespace

void SetInstalledProduct(const std::string& product, const std::string& property,
                         const std::string& value) {
  // A product of the whole machine, as a per-machine installation records it.
  const std::string packed = PackedProductCode(product);
  SetMachineValue(R"(Software\Classes\Installer\Products\)" + packed, "ProductName", product);
  SetMachineValue(
      R"(Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18\Products\)" +
          packed + R"(\InstallProperties)",
      property, value);
}

std::vector<Zanth::Windows::DisplayAdapter> DisplayAdapters() {
  std::vector<Zanth::Windows::DisplayAdapter> adapters;
  for (DWORD index = 0;; ++index) {
    DISPLAY_DEVICEA adapter{.cb = sizeof(DISPLAY_DEVICEA)};
    if (!::EnumDisplayDevicesA(nullptr, index, &adapter, 0)) return adapters;
    adapters.push_back({DeviceOf(adapter), {}});
    for (DWORD shown = 0;; ++shown) {
      DISPLAY_DEVICEA monitor{.cb = sizeof(DISPLAY_DEVICEA)};
      if (!::EnumDisplayDevicesA(adapter.DeviceName, shown, &monitor, 0)) break;
      adapters.back().monitors.push_back(DeviceOf(monitor));
    }
  }
}

int ScreenResolution() {
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return 0;
  const int pixels = ::GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixels;
}

bool IsFileOpen(const std::string& path) {
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

ThreadId CurrentThreadId() { return GetCurrentThreadId(); }

namespace {

constexpr ULONG kRunning = 2;
constexpr ULONG kWaiting = 5;

// The state of the thread `id` of this process as the system lists it; 0 when it is not listed.
ULONG ThreadState(ThreadId id) {
  // The system lists the state of every thread of every process.
  std::vector<std::byte> buffer(1 << 16);
  ULONG needed = 0;
  NTSTATUS status = 0;
  while ((status = NtQuerySystemInformation(SystemProcessInformation, buffer.data(),
                                            static_cast<ULONG>(buffer.size()), &needed)) ==
         static_cast<NTSTATUS>(0xC0000004L)) {  // The buffer is too small.
    buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
  }
  if (status < 0) return 0;
  const auto self = static_cast<ULONG_PTR>(GetCurrentProcessId());
  for (std::size_t at = 0;;) {
    const auto* process = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + at);
    if (reinterpret_cast<ULONG_PTR>(process->UniqueProcessId) == self) {
      const auto* threads = reinterpret_cast<const SYSTEM_THREAD_INFORMATION*>(process + 1);
      for (ULONG i = 0; i < process->NumberOfThreads; ++i) {
        if (reinterpret_cast<ULONG_PTR>(threads[i].ClientId.UniqueThread) == id) {
          return threads[i].ThreadState;
        }
      }
      return 0;
    }
    if (process->NextEntryOffset == 0) return 0;
    at += process->NextEntryOffset;
  }
}

}  // namespace

// The thread that asks runs; a system that lists it otherwise tells nothing of the state of its
// threads. Wine lists every thread as just made, with no wait reason. Nor does it tell otherwise:
// it counts no cycles of a thread, and counts a thread's times in steps of 10 ms, in which a
// thread that is about to wait and one that waits look the same.
bool CanTellSleep() { return ThreadState(CurrentThreadId()) == kRunning; }

bool IsAsleep(ThreadId id) { return ThreadState(id) == kWaiting; }

#else

bool IsChildRun() { return false; }

bool MakeLink(const std::string& target, const std::string& link) {
  return symlink(target.c_str(), link.c_str()) == 0;
}

bool MakeFullDeviceLink(const std::string& link) { return MakeLink("/dev/full", link); }

std::string UserMark() { return std::to_string(geteuid()); }

bool IsSuperUser() { return geteuid() == 0; }

void KillThisProcess() {
  std::raise(SIGKILL);
  std::abort();  // Not reached.
}

int SetVariable(const char* name, const char* value) {
  return value != nullptr ? setenv(name, value, 1) : unsetenv(name);
}

namespace {

std::tm CalendarOf(const date_s& date) {
  std::tm calendar{};
  calendar.tm_year = date.year - 1900;
  calendar.tm_mon = date.month - 1;
  calendar.tm_mday = date.day;
  calendar.tm_hour = date.hour;
  calendar.tm_min = date.minute;
  calendar.tm_sec = date.second;
  calendar.tm_isdst = -1;
  return calendar;
}

date_s DateOf(const std::tm& calendar) {
  return {static_cast<std::int16_t>(calendar.tm_year + 1900),
          static_cast<std::uint8_t>(calendar.tm_mon + 1),
          static_cast<std::uint8_t>(calendar.tm_mday),
          static_cast<std::uint8_t>(calendar.tm_hour),
          static_cast<std::uint8_t>(calendar.tm_min),
          static_cast<std::uint8_t>(calendar.tm_sec)};
}

}  // namespace

date_s LocalDateOf(const date_s& utc) {
  tzset();
  std::tm calendar = CalendarOf(utc);
  const std::time_t time = timegm(&calendar);
  std::tm local{};
  return localtime_r(&time, &local) != nullptr ? DateOf(local) : null_date;
}

date_s UtcDateOf(const date_s& local) {
  tzset();
  std::tm calendar = CalendarOf(local);
  const std::time_t time = std::mktime(&calendar);
  std::tm universal{};
  return gmtime_r(&time, &universal) != nullptr ? DateOf(universal) : null_date;
}

void SetUserRegistry(const std::string&, bool) {}

void SetMachineValue(const std::string& path, const std::string& name, const std::string& value) {
  Zanth::Windows::SetMachineValue(path, name, value);
}

void SetInstalledProduct(const std::string& product, const std::string& property,
                         const std::string& value) {
  Zanth::Windows::SetInstalledProduct(product, property, value);
}

std::vector<Zanth::Windows::DisplayAdapter> DisplayAdapters() {
  std::vector<Zanth::Windows::DisplayAdapter> adapters;
  Zanth::Windows::DisplayDevice adapter;
  for (unsigned index = 0; Zanth::Windows::EnumDisplayDevicesA(nullptr, index, &adapter); ++index) {
    adapters.push_back({adapter, {}});
    Zanth::Windows::DisplayDevice monitor;
    for (unsigned shown = 0;
         Zanth::Windows::EnumDisplayDevicesA(adapter.name.c_str(), shown, &monitor); ++shown) {
      adapters.back().monitors.push_back(monitor);
    }
  }
  return adapters;
}

int ScreenResolution() { return Zanth::Windows::GetDeviceCaps(Zanth::Windows::kLogicalPixelsY); }

bool IsFileOpen(const std::string& path) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::canonical(path, error);
  if (error) return false;
  for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    if (std::filesystem::read_symlink(descriptor.path(), error) == file) return true;
  }
  return false;
}

ThreadId CurrentThreadId() { return static_cast<ThreadId>(gettid()); }

bool CanTellSleep() { return true; }

bool IsAsleep(ThreadId id) {
  std::ifstream stat("/proc/self/task/" + std::to_string(id) + "/stat");
  const std::string text{std::istreambuf_iterator<char>(stat), {}};
  // The state follows the parenthesised name, which may itself hold blanks.
  const std::size_t name_end = text.rfind(')');
  return name_end != std::string::npos && text.compare(name_end, 3, ") S") == 0;
}

#endif

FullDevice::FullDevice() {
  if constexpr (kWindows) {
    m_path = WriteTempFile("full device", "");
    Zanth::Windows::SetFault(Zanth::Windows::Call::WriteFile, [] { return CFI_ERROR_DEVICE_FULL; });
  } else {
    m_path = "/dev/full";
  }
}

FullDevice::~FullDevice() {
  if constexpr (kWindows) Zanth::Windows::SetFault(Zanth::Windows::Call::WriteFile, {});
}

void AwaitSleep(const std::atomic<ThreadId>& id) {
  while (id == 0) std::this_thread::yield();
  while (!IsAsleep(id)) std::this_thread::yield();
}

}  // namespace test
