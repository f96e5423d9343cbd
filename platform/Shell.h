#pragma once
// Handing a web address to the system's default handler (the user's browser), and a folder
// to the file manager.

#include <string>

namespace qv::platform {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens the address with the default verb; the outcome is not reported.
  virtual void OpenAddress(const std::string& address) = 0;
  // Shows a folder (its path in the code page) in a window of the desktop's file manager.
  virtual void OpenFolder(const std::string& folder) = 0;
};

}  // namespace qv::platform
