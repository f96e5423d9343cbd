#pragma once
// The outcome of one platform call that can fail: success, or the system's error number
// (the value GetLastError gives on Windows).

#include <cstdint>

namespace qv::platform {

// Well-known system error numbers that the logic and the fakes speak of.
namespace os_error {
inline constexpr std::uint32_t kFileNotFound = 2;
inline constexpr std::uint32_t kPathNotFound = 3;
inline constexpr std::uint32_t kAccessDenied = 5;
inline constexpr std::uint32_t kFileExists = 80;  // a new file where one is
inline constexpr std::uint32_t kInvalidParameter = 87;
inline constexpr std::uint32_t kDirNotEmpty = 145;
inline constexpr std::uint32_t kAlreadyExists = 183;
}  // namespace os_error

class [[nodiscard]] OsStatus {
 public:
  static OsStatus Success() { return OsStatus(0); }
  static OsStatus Failure(std::uint32_t code) { return OsStatus(code == 0 ? 1 : code); }

  bool Ok() const { return code_ == 0; }
  std::uint32_t Code() const { return code_; }

 private:
  explicit OsStatus(std::uint32_t code) : code_(code) {}
  std::uint32_t code_;
};

// For the platform calls whose result the program deliberately does not look at: the call
// site says so by name instead of dropping the result by accident.
inline void IgnoreResult(OsStatus) {}

}  // namespace qv::platform
