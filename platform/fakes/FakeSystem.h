#pragma once
// Small fakes: registry, environment, screen and keyboard.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "platform/Keyboard.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "platform/SearchProgress.h"
#include "platform/Shell.h"
#include "platform/SystemInfo.h"

namespace qv::fakes {

class FakeRegistry final : public platform::Registry {
 public:
  platform::RegistryRead ReadLocalMachine(const std::string& keyPath, const std::string& valueName) override;

  // The key exists and opens with full access; an empty value name sets nothing else.
  void AddKey(const std::string& keyPath);
  void SetText(const std::string& keyPath, const std::string& valueName, const std::string& text);
  void SetOtherType(const std::string& keyPath, const std::string& valueName);
  // The key exists but refuses full access, as it does to a program without administrator rights.
  void DenyFullAccess(const std::string& keyPath);

 private:
  struct Key {
    bool denied = false;
    std::map<std::string, platform::RegistryRead> values;  // by lower-case value name
  };
  std::map<std::string, Key> keys_;  // by lower-case path without a trailing backslash
};

class FakeEnvironment final : public platform::Environment {
 public:
  std::string Variable(const std::string& name) override;
  std::string ExecutablePath() override { return executablePath; }
  std::string DocumentsFolder() override { return documentsFolder; }

  void Set(const std::string& name, const std::string& value);
  void Unset(const std::string& name);
  std::string executablePath = "C:\\Games\\Zelnor\\Apps\\Quorvix.exe";
  std::string documentsFolder;  // none: the shell gives no Documents folder

 private:
  std::map<std::string, std::string> variables_;  // by upper-case name
};

class FakeScreen final : public platform::Screen {
 public:
  FakeScreen(int w = 1920, int h = 1080) : width(w), height(h) {}
  int Width() override { return width; }
  int Height() override { return height; }
  int width;
  int height;
};

class FakeSystemInfo final : public platform::SystemInfo {
 public:
  platform::OsVersion Version() override { return version; }
  bool Is64BitWindows() override { return is64Bit; }
  platform::OsVersion version{6, 1, 2};  // Windows 7
  bool is64Bit = true;
};

// Records every message shown, in order.
class FakeDialogs final : public platform::Dialogs {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  // The player's answers, set by the test: a path, or nothing for Cancel.
  std::optional<std::string> OpenFile(const std::string& filter) override {
    filters.push_back(filter);
    return fileChoice;
  }
  std::optional<std::string> SelectFolder() override {
    ++folderDialogs;
    return folderChoice;
  }
  std::vector<std::string> OpenFilesU8(const std::string& title, const std::vector<FileFilter>& choices) override {
    filesDialogs.push_back(title);
    for (const auto& filter : choices) fileFilters.push_back(filter.description + " | " + filter.patterns);
    return filesChoice;
  }
  void ShowInformationU8(const std::string& text) override { information.push_back(text); }
  std::vector<std::string> messages;
  std::vector<std::string> errors;
  std::vector<std::string> filters;
  int folderDialogs = 0;
  std::optional<std::string> fileChoice;
  std::optional<std::string> folderChoice;
  std::vector<std::string> filesDialogs;  // the title of each multi-select dialog shown
  std::vector<std::string> fileFilters;      // its filters, "description | patterns"
  std::vector<std::string> filesChoice;   // what the player chooses there; none: Cancel
  std::vector<std::string> information;
};

// Shows nothing; records each search and, when a test asks, skips one after a number of
// folders.
class FakeSearchProgressDisplay final : public platform::SearchProgressDisplay {
 public:
  std::unique_ptr<platform::SearchProgress> Begin(const std::string& lookingFor) override;
  std::vector<std::string> searches;  // what each search looked for
  std::uint64_t foldersSeen = 0;      // over all searches
  std::optional<std::uint64_t> skipAfterFolders;

 private:
  class Progress;
};

// Records the addresses handed to the shell.
class FakeShell final : public platform::Shell {
 public:
  void OpenAddress(const std::string& address) override { opened.push_back(address); }
  void OpenFolder(const std::string& folder) override { openedFolders.push_back(folder); }
  std::vector<std::string> opened;
  std::vector<std::string> openedFolders;
};

class FakeKeyboard final : public platform::Keyboard {
 public:
  struct Event {
    std::uint8_t virtualKey;
    std::uint8_t scanCode;
    std::uint32_t flags;
    bool operator==(const Event& o) const {
      return virtualKey == o.virtualKey && scanCode == o.scanCode && flags == o.flags;
    }
  };
  // A US layout: letters map to their capital's key code without shift; scan codes of the
  // keys that matter here.
  std::int16_t KeyScan(char ch) override;
  std::uint32_t ScanCode(std::uint8_t virtualKey) override;
  void SendKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override;
  void DispatchOwnKeyboardMessages() override { ++dispatches; }

  std::vector<Event> events;
  // Each event followed by the number of dispatch calls made before it, for ordering tests.
  std::vector<int> dispatchesBeforeEvent;
  int dispatches = 0;
};

}  // namespace qv::fakes
