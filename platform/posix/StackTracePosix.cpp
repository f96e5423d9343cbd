// Return addresses on Linux (the native build), through the C library's unwinder.
#include <execinfo.h>

#include "platform/StackTrace.h"

namespace qv::platform {

// Kept out of line, so that its own return address marks where the caller's frames begin.
__attribute__((noinline)) std::vector<std::uintptr_t> CaptureReturnAddresses(int skip, int count) {
  void* const intoCaller = __builtin_return_address(0);
  std::vector<void*> frames(static_cast<std::size_t>(8 + skip + count));
  const int walked = ::backtrace(frames.data(), static_cast<int>(frames.size()));
  return ReturnAddressesFrom(frames, static_cast<std::size_t>(walked > 0 ? walked : 0), intoCaller, skip, count);
}

}  // namespace qv::platform
