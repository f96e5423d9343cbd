#pragma once
// The launcher's window model on the real Windows platform, for the integration tests;
// optionally with the launcher placed where the test says.

#include <optional>
#include <string>

#include "launcher/src/LauncherMain.h"
#include "launcher/src/win32/SearchProgressWindow.h"
#include "platform/win32/Win32Platform.h"

namespace qv::testsupport {

// The real environment, but the launcher's own path as the test gives it.
class PlacedLauncher final : public platform::Environment {
 public:
  explicit PlacedLauncher(std::optional<std::string> path) : path_(std::move(path)) {}
  std::string Variable(const std::string& name) override { return real_.Variable(name); }
  std::string ExecutablePath() override { return path_ ? *path_ : real_.ExecutablePath(); }
  std::string DocumentsFolder() override { return real_.DocumentsFolder(); }

 private:
  std::optional<std::string> path_;
  win32::Win32Environment real_;
};

struct Win32Launcher {
  explicit Win32Launcher(std::optional<std::string> launcherPath = std::nullopt)
      : environment(std::move(launcherPath)) {}
  win32::Win32Processes processes;
  win32::Win32Registry registry;
  win32::Win32FileSystem files;
  PlacedLauncher environment;
  win32::Win32Screen screen;
  win32::Win32Clock clock;
  win32::Win32SystemInfo system;
  win32::Win32Dialogs dialogs{"Quorvix"};
  win32::Win32Shell shell;
  launcher::win32ui::SearchProgressWindows progress;  // never attached: shows nothing
  launcher::LauncherPlatform platform{processes, registry, files, environment, screen, clock, system, dialogs, shell, progress};
  launcher::Tfrm_LauncherMain form{platform};
};

}  // namespace qv::testsupport
