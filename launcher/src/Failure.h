#pragma once
// The launcher's general error kind: what a guarded action catches at its edge and hands to
// the diagnostic log. Every failure carries the name of its error class, its message and a
// help-context number (0 unless the error has one).

#include <stdexcept>
#include <string>

namespace qv::launcher {

// Error class names the launcher raises.
namespace error_class {
inline constexpr const char* kException = "Exception";              // a plain failure
inline constexpr const char* kConvertError = "EConvertError";      // text that is not a number
inline constexpr const char* kListError = "EStringListError";      // a list entry that does not exist
inline constexpr const char* kInOutError = "EInOutError";          // a file that cannot be read or written
}  // namespace error_class

class Failure : public std::runtime_error {
 public:
  Failure(std::string className, const std::string& message, int helpContext = 0)
      : std::runtime_error(message), className_(std::move(className)), helpContext_(helpContext) {}

  const std::string& ClassName() const noexcept { return className_; }
  std::string Message() const { return what(); }
  int HelpContext() const noexcept { return helpContext_; }

 private:
  std::string className_;
  int helpContext_;
};

}  // namespace qv::launcher
