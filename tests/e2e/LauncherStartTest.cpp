// Starting the launcher: directly with "noupdate", and through the stand-in updater.

#include <gtest/gtest.h>

#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

using testsupport::ChildProcess;
using testsupport::TempFolder;

void InstallLauncher(const TempFolder& folder) {
  for (const char* program : {"Quorvix.exe", "QuorvixUpdater.exe", "Tickwell.exe", "borderless.exe"}) {
    testsupport::CopyProgram(program, folder.Path());
  }
}

// Checks the launcher's main window, takes a screenshot and closes the window.
void ExpectMainWindowThenClose(HWND window, const char* screenshot) {
  ASSERT_NE(window, nullptr);
  RECT client{};
  ::GetClientRect(window, &client);
  EXPECT_EQ(client.right - client.left, 590);
  EXPECT_EQ(client.bottom - client.top, 335);
  char title[64] = {};
  ::GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "Quorvix");
  ::Sleep(300);
  testsupport::SaveScreenshot(screenshot);
  ::PostMessageA(window, WM_CLOSE, 0, 0);
}

TEST(LauncherStart, NoupdateShowsTheMainWindow) {
  TempFolder install;
  InstallLauncher(install);
  ChildProcess launcher("\"" + (install / "Quorvix.exe") + "\" noupdate", install.Path());
  ExpectMainWindowThenClose(testsupport::WaitForWindowOf(launcher.Id()), "e2e-launcher-noupdate");
  EXPECT_EQ(launcher.WaitForExit(), 0u);
}

TEST(LauncherStart, TheStandInUpdaterHandsBackToTheLauncherBesideIt) {
  TempFolder install;
  TempFolder elsewhere;
  InstallLauncher(install);
  ChildProcess updater("\"" + (install / "QuorvixUpdater.exe") + "\"", elsewhere.Path());
  EXPECT_EQ(updater.WaitForExit(), 0u);
  HWND window = testsupport::WaitForWindow("Tfrm_LauncherMain", "Quorvix");
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  ExpectMainWindowThenClose(window, "e2e-launcher-through-updater");
  win32::KernelHandle launcher(::OpenProcess(SYNCHRONIZE, FALSE, pid));
  EXPECT_EQ(::WaitForSingleObject(launcher.Get(), 20000), WAIT_OBJECT_0);
}

}  // namespace
}  // namespace qv
