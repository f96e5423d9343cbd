#pragma once
// The launcher's real window in the test's own process, its event loop on a thread of its
// own: the launcher's Windows platform, but for where it thinks it lies (root\Apps) and the
// player's folders (root\home, whose Documents the shell reports), with root\run as the
// current folder, where the launcher keeps its settings. The test reaches the window by
// messages, as another process would, and the model once the window has ended.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "launcher/src/LauncherMain.h"
#include "launcher/src/win32/ControlIds.h"
#include "launcher/src/win32/MainWindow.h"
#include "launcher/src/win32/Win32LauncherPlatform.h"
#include "platform/fakes/FakeSystem.h"
#include "tests/support/WinTestSupport.h"

namespace qv::testsupport {

class WindowOnThread {
 public:
  explicit WindowOnThread(const std::string& root) : home_(root + "\\home") {
    environment_.executablePath = root + "\\Apps\\Quorvix.exe";
    environment_.documentsFolder = root + "\\home\\Documents";
    environment_.Set("HOMEDRIVE", root.substr(0, 2));
    environment_.Set("HOMEPATH", (root + "\\home").substr(2));
    ::GetCurrentDirectoryA(MAX_PATH, saved_);
    ::SetCurrentDirectoryA((root + "\\run").c_str());
    loop_ = std::thread([this] { window_.RunUntilExit(false); });
  }
  ~WindowOnThread() {
    Exit();
    ::SetCurrentDirectoryA(saved_);
  }
  WindowOnThread(const WindowOnThread&) = delete;
  WindowOnThread& operator=(const WindowOnThread&) = delete;

  // The main window once it is shown, or null.
  HWND Main() {
    if (!main_) {
      WaitUntil([&] {
        main_ = ::FindWindowA("Tfrm_LauncherMain", "Quorvix");
        return main_ && ::IsWindowVisible(main_);
      });
    }
    return main_;
  }
  HWND Control(int id) { return FindControl(Main(), id); }
  // Exit, as the player clicks it; the loop has ended when this returns.
  void Exit() {
    if (!loop_.joinable()) return;
    if (HWND exit = Control(launcher::ids::kExit)) ::SendMessageA(exit, BM_CLICK, 0, 0);
    loop_.join();
  }
  // The model: read it only after Exit.
  launcher::Tfrm_LauncherMain& Form() { return form_; }

 private:
  PlayerHome home_;
  launcher::win32ui::Win32LauncherPlatform windows_;
  fakes::FakeEnvironment environment_;
  launcher::LauncherPlatform platform_{windows_.processes, windows_.registry, windows_.files, environment_,
                                       windows_.screen,    windows_.clock,    windows_.system, windows_.dialogs,
                                       windows_.shell,     windows_.progress};
  char saved_[MAX_PATH] = {};
  launcher::Tfrm_LauncherMain form_{platform_};
  launcher::win32ui::FailureBarrier barrier_{
      [](const std::exception_ptr&) { ADD_FAILURE() << "a failure reached the window"; }};
  launcher::win32ui::MainWindow window_{::GetModuleHandleA(nullptr), form_, windows_, barrier_};
  HWND main_ = nullptr;
  std::thread loop_;
};

}  // namespace qv::testsupport
