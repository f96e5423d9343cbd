#pragma once
// Handing a web address to the system's default handler (the user's browser).

#include <string>

namespace qv::platform {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens the address with the default verb; the outcome is not reported.
  virtual void OpenAddress(const std::string& address) = 0;
};

}  // namespace qv::platform
