#pragma once
// The process's environment: variables and where its own executable lies.

#include <string>

namespace qv::platform {

class Environment {
 public:
  virtual ~Environment() = default;
  // The value of an environment variable; an absent variable reads as empty text.
  virtual std::string Variable(const std::string& name) = 0;
  // The full path of the running program's executable file.
  virtual std::string ExecutablePath() = 0;
  // The player's Documents folder as the shell reports it (it may be redirected: synced, on
  // another drive, on a server); empty when the shell gives none.
  virtual std::string DocumentsFolder() = 0;
};

}  // namespace qv::platform
