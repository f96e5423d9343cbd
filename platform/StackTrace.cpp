#include "platform/StackTrace.h"

#include <algorithm>

namespace qv::platform {

std::vector<std::uintptr_t> ReturnAddressesFrom(const std::vector<void*>& frames, std::size_t walked,
                                                const void* intoCaller, int skip, int count) {
  const auto end = frames.begin() + static_cast<long>(std::min(walked, frames.size()));
  // The walker may report frames of its own (or of a sanitizer's wrapper) first.
  const auto first = std::find(frames.begin(), end, intoCaller);
  std::vector<std::uintptr_t> addresses;
  if (end - first <= skip) return addresses;
  for (auto it = first + skip; it < end && static_cast<int>(addresses.size()) < count; ++it) {
    const auto address = reinterpret_cast<std::uintptr_t>(*it);
    if (address == 0) break;  // a frame without a return address ends the walk
    addresses.push_back(address);
  }
  return addresses;
}

}  // namespace qv::platform
