// Clock, environment and screen.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Win32Platform.h"

namespace qv::win32 {

void Win32Clock::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

platform::LocalDateTime Win32Clock::Now() {
  SYSTEMTIME t{};
  ::GetLocalTime(&t);
  // The fields go in order: year, month, day, hour, minute, second, millisecond.
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

namespace {

// Each field is narrowed to a WORD, and the day of the week stays zero.
SYSTEMTIME ToSystemTime(const platform::LocalDateTime& t) {
  SYSTEMTIME s{};
  s.wYear = static_cast<WORD>(t.year);
  s.wMonth = static_cast<WORD>(t.month);
  s.wDay = static_cast<WORD>(t.day);
  s.wHour = static_cast<WORD>(t.hour);
  s.wMinute = static_cast<WORD>(t.minute);
  s.wSecond = static_cast<WORD>(t.second);
  s.wMilliseconds = static_cast<WORD>(t.millisecond);
  return s;
}

}  // namespace

std::string Win32Clock::ShortDateText(const platform::LocalDateTime& moment) {
  const SYSTEMTIME s = ToSystemTime(moment);
  char text[128] = {};
  // n counts the terminating zero, so a date of eight characters gives n = 9 and a string of
  // eight. n is 0 on failure, for example when the text would not fit in 128 bytes, and that gives
  // an empty string.
  const int n = ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &s, nullptr, text, sizeof text);
  return n > 0 ? std::string(text, static_cast<std::size_t>(n - 1)) : std::string();
}

std::string Win32Clock::LongTimeText(const platform::LocalDateTime& moment) {
  const SYSTEMTIME s = ToSystemTime(moment);
  char text[128] = {};
  // Flags 0 selects the user's default time format, the long one with seconds.
  const int n = ::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &s, nullptr, text, sizeof text);
  return n > 0 ? std::string(text, static_cast<std::size_t>(n - 1)) : std::string();
}

std::string Win32Environment::Variable(const std::string& name) {
  // The first call asks only for the size, terminator included. It gives 0 for an unset variable,
  // and for an empty one the second call gives 0.
  DWORD size = ::GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::vector<char> buffer(size);
  DWORD got = ::GetEnvironmentVariableA(name.c_str(), buffer.data(), size);
  // A result of size or more means the value grew between the two calls, and that case yields an
  // empty string rather than a retry.
  if (got == 0 || got >= size) return {};
  return std::string(buffer.data(), got);
}

std::string Win32Environment::ExecutablePath() {
  std::vector<char> buffer(MAX_PATH);
  // GetModuleFileNameA truncates a path that is too long and returns the full buffer size, so a
  // result equal to the size means the buffer grows to 520, then 1040, and so on until the path
  // fits.
  for (;;) {
    DWORD got = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (got == 0) return {};
    if (got < buffer.size()) return std::string(buffer.data(), got);
    buffer.resize(buffer.size() * 2);
  }
}

std::string Win32Environment::DocumentsFolder() {
  // The known-folder call reads where Documents is now, redirected or not, whether or not it
  // exists yet; systems older than it have the CSIDL call.
  static const auto knownFolder =
      SystemFunction<decltype(&::SHGetKnownFolderPath)>("shell32.dll", "SHGetKnownFolderPath");
  static const auto taskMemFree = SystemFunction<decltype(&::CoTaskMemFree)>("ole32.dll", "CoTaskMemFree");
  if (knownFolder && taskMemFree) {
    PWSTR wide = nullptr;
    const HRESULT found = knownFolder(FOLDERID_Documents, KF_FLAG_DONT_VERIFY, nullptr, &wide);
    std::string path;
    if (SUCCEEDED(found) && wide) {
      // Paths are kept in the system's code page; one that cannot be written in it is no use.
      BOOL lossy = FALSE;
      // A length of -1 makes n count the terminator, so n == 1 is an empty path. lossy is set when
      // some character has no form in the code page.
      const int n = ::WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, &lossy);
      if (n > 1 && !lossy) {
        // Converts into n bytes, terminator included, and then drops the terminator.
        path.resize(static_cast<std::size_t>(n));
        ::WideCharToMultiByte(CP_ACP, 0, wide, -1, path.data(), n, nullptr, nullptr);
        path.resize(static_cast<std::size_t>(n - 1));
      }
    }
    // Frees the string even when the call failed; CoTaskMemFree ignores a null pointer.
    taskMemFree(wide);
    if (!path.empty()) return path;
  }
  static const auto folderPath = SystemFunction<decltype(&::SHGetFolderPathA)>("shell32.dll", "SHGetFolderPathA");
  char path[MAX_PATH] = {};
  // Falls back to the older call, which writes into a MAX_PATH buffer; if it is absent or fails,
  // the result is an empty string.
  if (!folderPath || folderPath(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
  return path;
}

platform::OsVersion Win32SystemInfo::Version() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!::GetVersionExA(&info)) return {};
#pragma GCC diagnostic pop
  // The result carries major version, minor version and platform id, in that order.
  return {info.dwMajorVersion, info.dwMinorVersion, info.dwPlatformId};
}

bool Win32SystemInfo::Is64BitWindows() {
#ifdef _WIN64
  // A 64-bit build can only run on 64-bit Windows.
  return true;
#else
  // IsWow64Process is missing from the oldest kernels, so it is looked up, not imported.
  using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
  HMODULE kernel = ::GetModuleHandleA("kernel32");
  if (!kernel) return false;
  auto isWow64 = reinterpret_cast<IsWow64ProcessFn>(reinterpret_cast<void*>(::GetProcAddress(kernel, "IsWow64Process")));
  if (!isWow64) return false;
  BOOL wow64 = FALSE;
  if (!isWow64(::GetCurrentProcess(), &wow64)) return false;
  // A process under WOW64 is a 32-bit one on 64-bit Windows. A failed query, or a kernel without
  // the function, counts as 32-bit.
  return wow64 != FALSE;
#endif
}

int Win32Screen::Width() { return ::GetSystemMetrics(SM_CXSCREEN); }
int Win32Screen::Height() { return ::GetSystemMetrics(SM_CYSCREEN); }

}  // namespace qv::win32
