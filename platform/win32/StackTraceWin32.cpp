// Return addresses on Windows, by the system's own stack walk.
#include <windows.h>

#include "platform/StackTrace.h"

namespace qv::platform {

// Kept out of line, so that its own return address marks where the caller's frames begin.
__attribute__((noinline)) std::vector<std::uintptr_t> CaptureReturnAddresses(int skip, int count) {
  void* const intoCaller = __builtin_return_address(0);
  std::vector<void*> frames(static_cast<std::size_t>(8 + skip + count));
  const USHORT walked = ::RtlCaptureStackBackTrace(0, static_cast<DWORD>(frames.size()), frames.data(), nullptr);
  return ReturnAddressesFrom(frames, walked, intoCaller, skip, count);
}

}  // namespace qv::platform
