#pragma once
// The message boxes a program shows to the player.

#include <optional>
#include <string>
#include <vector>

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

  // --- text in UTF-8, for names that may hold any character
  struct FileFilter {
    std::string description;  // "Zip archives (*.zip)"
    std::string patterns;     // "*.zip"
  };
  // An open-file dialog where several files may be chosen; their full paths, or none when
  // the player cancels.
  virtual std::vector<std::string> OpenFilesU8(const std::string& title, const std::vector<FileFilter>& filters) = 0;
  // A modal message with an information icon and an OK button.
  virtual void ShowInformationU8(const std::string& text) = 0;
};

}  // namespace qv::platform
