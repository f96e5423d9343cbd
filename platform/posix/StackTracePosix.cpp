// Return addresses on Linux (the native build), through the C library's unwinder.
#include <execinfo.h>

#include <algorithm>

#include "platform/StackTrace.h"

namespace qv::platform {

// Kept out of line, so that its own return address marks where the caller's frames begin.
__attribute__((noinline)) std::vector<std::uintptr_t> CaptureReturnAddresses(int skip, int count) {
  void* const intoCaller = __builtin_return_address(0);
  std::vector<void*> frames(static_cast<std::size_t>(8 + skip + count));
  const int n = ::backtrace(frames.data(), static_cast<int>(frames.size()));
  // The unwinder may report frames of its own (or of a sanitizer's wrapper) first.
  const auto first = std::find(frames.begin(), frames.begin() + n, intoCaller);
  std::vector<std::uintptr_t> addresses;
  if (frames.begin() + n - first <= skip) return addresses;
  for (auto it = first + skip; it < frames.begin() + n && static_cast<int>(addresses.size()) < count; ++it) {
    const auto address = reinterpret_cast<std::uintptr_t>(*it);
    if (address == 0) break;  // a frame without a return address ends the walk
    addresses.push_back(address);
  }
  return addresses;
}

}  // namespace qv::platform
