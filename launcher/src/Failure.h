#pragma once
// The launcher's general error kind: what a guarded action catches at its edge and hands to
// the diagnostic log. Every failure carries the name of its error class, its message and a
// help-context number (0 unless the error has one), and the code addresses of where it was
// raised, for the log's stack texts.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::launcher {

// Error class names the launcher raises.
namespace error_class {
inline constexpr const char* kException = "Exception";                   // a plain failure
inline constexpr const char* kConvertError = "EConvertError";           // text that is not a number
inline constexpr const char* kListError = "EStringListError";           // a list entry that does not exist
inline constexpr const char* kInOutError = "EInOutError";               // a file that cannot be read or written
inline constexpr const char* kRegistryError = "ERegistryException";     // a registry value of the wrong kind
inline constexpr const char* kRangeError = "ERangeError";               // a character that is not there
}  // namespace error_class

class Failure;

// The same failure as a Failure: its class name (such as "std::bad_alloc") and message kept.
Failure FailureFrom(const std::exception& error);

class Failure : public std::runtime_error {
 public:
  // Records the address of the raising code and the return addresses above it.
  Failure(std::string className, const std::string& message, int helpContext = 0);

  const std::string& ClassName() const noexcept { return className_; }
  std::string Message() const { return what(); }
  int HelpContext() const noexcept { return helpContext_; }
  std::uintptr_t RaiseAddress() const noexcept { return raiseAddress_; }
  const std::vector<std::uintptr_t>& ReturnAddresses() const noexcept { return returnAddresses_; }

 private:
  std::string className_;
  int helpContext_;
  std::uintptr_t raiseAddress_ = 0;
  std::vector<std::uintptr_t> returnAddresses_;
};

}  // namespace qv::launcher
