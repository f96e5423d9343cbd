#pragma once
// Code addresses of the calls active now, innermost first.

#include <cstdint>
#include <vector>

namespace qv::platform {

// The return addresses of the active calls, at most `count` of them: the first is the
// return into the function that calls this one, unless `skip` more are passed over first.
// Any trouble during the walk ends it early.
std::vector<std::uintptr_t> CaptureReturnAddresses(int skip, int count);

// The part of a system walk's frames (`walked` of them) that CaptureReturnAddresses gives:
// from the one equal to `intoCaller`, after `skip` more, at most `count`, up to the first
// frame without an address.
std::vector<std::uintptr_t> ReturnAddressesFrom(const std::vector<void*>& frames, std::size_t walked,
                                                const void* intoCaller, int skip, int count);

}  // namespace qv::platform
