#pragma once
// Reading values under HKEY_LOCAL_MACHINE.

#include <string>

namespace qv::platform {

struct RegistryRead {
  enum class Value { Missing, Text, OtherType };
  // False when the key could not be opened with full access (absent, or not enough
  // rights); nothing else is then known.
  bool keyOpened = false;
  Value value = Value::Missing;
  std::string text;  // the value's bytes when it is plain or expandable text, as stored
};

class Registry {
 public:
  virtual ~Registry() = default;

  // Opens keyPath under HKEY_LOCAL_MACHINE with full access (KEY_ALL_ACCESS), without
  // creating it, reads valueName and closes the key again.
  virtual RegistryRead ReadLocalMachine(const std::string& keyPath, const std::string& valueName) = 0;
};

}  // namespace qv::platform
