#include "launcher/src/Failure.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/StackTrace.h"

namespace qv::launcher {

namespace {
constexpr int kRecordedReturns = 32;

std::string ClassNameOf(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : mangled;
  std::free(readable);
  return name;
}

}  // namespace

Failure FailureFrom(const std::exception& error) {
  if (const auto* failure = dynamic_cast<const Failure*>(&error)) return *failure;
  return Failure(ClassNameOf(error), error.what());
}

// Kept out of line, so that its return address is a place in the code that raised it.
__attribute__((noinline)) Failure::Failure(std::string className, const std::string& message, int helpContext)
    : std::runtime_error(message),
      className_(std::move(className)),
      helpContext_(helpContext),
      raiseAddress_(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0))) {
  try {
    // Passed over: the return into this constructor, and the return into the raising code
    // (that is the raise address).
    returnAddresses_ = platform::CaptureReturnAddresses(2, kRecordedReturns);
  } catch (...) {
    // Without the addresses the failure is still a failure.
  }
}

}  // namespace qv::launcher
