#pragma once
// The message boxes a program shows to the player.

#include <optional>
#include <string>

namespace qv::platform {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message with an OK button; returns when the player has dismissed it.
  virtual void ShowMessage(const std::string& text) = 0;
  // The default report of an error that nothing caught: an error box with the message.
  virtual void ShowError(const std::string& text) = 0;
  // An open-file dialog with one filter, "description | pattern"; the chosen file's full
  // path, or nothing when the player cancels.
  virtual std::optional<std::string> OpenFile(const std::string& filter) = 0;
  // A select-folder dialog; the chosen folder's full path, or nothing when cancelled.
  virtual std::optional<std::string> SelectFolder() = 0;
};

}  // namespace qv::platform
