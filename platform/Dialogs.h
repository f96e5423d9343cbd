#pragma once
// The message boxes a program shows to the player.

#include <string>

namespace qv::platform {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message with an OK button; returns when the player has dismissed it.
  virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace qv::platform
