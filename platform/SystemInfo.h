#pragma once
// Facts about the running Windows.

#include <cstdint>

namespace qv::platform {

struct OsVersion {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t platformId = 0;  // 2: VER_PLATFORM_WIN32_NT
};

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // The numbers GetVersionExA reports.
  virtual OsVersion Version() = 0;
  // Whether Windows itself is 64-bit: a 32-bit program asks whether it runs under the
  // 32-bit emulation (IsWow64Process, looked up at run time); a 64-bit program runs only on
  // 64-bit Windows.
  virtual bool Is64BitWindows() = 0;
};

}  // namespace qv::platform
