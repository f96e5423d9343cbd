// Starting the launcher: with "noupdate", without it (the hand-off to the updater), and
// through the stand-in updater.

#include <gtest/gtest.h>

#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

using testsupport::ChildProcess;
using testsupport::TempFolder;

void Install(const TempFolder& folder, std::initializer_list<const char*> programs) {
  for (const char* program : programs) testsupport::CopyProgram(program, folder.Path());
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
  testsupport::SaveScreenshot(screenshot);
  ::PostMessageA(window, WM_CLOSE, 0, 0);
}

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  return pid;
}

TEST(LauncherStart, NoupdateShowsTheMainWindow) {
  TempFolder install;
  Install(install, {"Quorvix.exe"});
  ChildProcess launcher("\"" + (install / "Quorvix.exe") + "\" noupdate", install.Path());
  HWND window = testsupport::WaitForWindowOf(launcher.Id());
  char className[64] = {};
  ::GetClassNameA(window, className, sizeof className);
  EXPECT_STREQ(className, "Tfrm_LauncherMain");
  ExpectMainWindowThenClose(window, "e2e-launcher-noupdate");
  EXPECT_EQ(launcher.WaitForExit(), 0u);
}

TEST(LauncherStart, WithoutNoupdateTheUpdaterBesideItStartsWithoutArgumentsAndTheLauncherEnds) {
  TempFolder install;
  TempFolder current;
  Install(install, {"Quorvix.exe", "QuorvixUpdater.exe"});
  ChildProcess launcher("\"" + (install / "Quorvix.exe") + "\" quick", current.Path());
  EXPECT_EQ(launcher.WaitForExit(), 0u);

  // The updater hands back with "noupdate": the window that opens is a second launcher's.
  HWND window = testsupport::WaitForWindow("Tfrm_LauncherMain", "Quorvix");
  ASSERT_NE(window, nullptr);
  EXPECT_NE(ProcessOf(window), launcher.Id());
  EXPECT_EQ(testsupport::ReadLines(install / "QuorvixUpdaterRecord.txt"),
            (std::vector<std::string>{"commandline: \"" + (install / "QuorvixUpdater.exe") + "\""}));
  ExpectMainWindowThenClose(window, "e2e-launcher-through-updater");
  win32::KernelHandle second(::OpenProcess(SYNCHRONIZE, FALSE, ProcessOf(window)));
  EXPECT_EQ(::WaitForSingleObject(second.Get(), 20000), WAIT_OBJECT_0);
}

TEST(LauncherStart, AMissingUpdaterIsReportedAndNoWindowOpensEvenWithOnePlantedInTheCurrentFolder) {
  TempFolder install;
  TempFolder current;
  Install(install, {"Quorvix.exe"});
  // A program of the updater's name in the current folder must not run with the launcher's rights.
  testsupport::CopyProgram("QuorvixUpdater.exe", current.Path());
  testsupport::CopyProgram("Quorvix.exe", current.Path());

  ChildProcess launcher("\"" + (install / "Quorvix.exe") + "\"", current.Path());
  auto box = testsupport::WaitForMessageBox(launcher.Id());
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "Failed to execute \"" + (install / "QuorvixUpdater.exe") + "\" : 2");
  testsupport::SaveScreenshot("e2e-launcher-missing-updater");
  testsupport::DismissMessageBox(box->box);
  auto exitCode = launcher.WaitForExit();
  ASSERT_TRUE(exitCode.has_value());
  EXPECT_NE(*exitCode, 0u);
  EXPECT_EQ(::FindWindowA("Tfrm_LauncherMain", nullptr), nullptr);
  EXPECT_FALSE(testsupport::ReadTextFile(current / "QuorvixUpdaterRecord.txt").has_value());
}

// One launcher at a time: a second start while the window is open, by a quick shortcut or a
// plain double-click, brings the open window to the front and ends with 0, starting nothing
// (not even the updater) and writing nothing.
TEST(LauncherStart, ASecondStartWhileTheWindowIsOpenBringsItForwardAndDoesNothingElse) {
  TempFolder install;
  TempFolder current;
  TempFolder elsewhere;
  TempFolder game;
  Install(install, {"Quorvix.exe", "QuorvixUpdater.exe"});
  ChildProcess first("\"" + (install / "Quorvix.exe") + "\" noupdate", current.Path());
  HWND window = testsupport::WaitForWindowOf(first.Id());
  ASSERT_NE(window, nullptr);
  testsupport::StandInGame other(game.Path(), "-d:DirectX");
  ASSERT_TRUE(testsupport::BringToFront(other.Window()));

  for (const char* words : {" noupdate quick", ""}) {
    ChildProcess second("\"" + (install / "Quorvix.exe") + "\"" + words, elsewhere.Path());
    EXPECT_EQ(second.WaitForExit(), 0u) << words;
  }
  EXPECT_TRUE(testsupport::WaitUntil([&] { return ::GetForegroundWindow() == window; }, std::chrono::seconds(5)));
  int launchers = 0;
  for (HWND w = ::FindWindowA("Tfrm_LauncherMain", nullptr); w; w = ::FindWindowExA(nullptr, w, "Tfrm_LauncherMain", nullptr)) {
    ++launchers;
  }
  EXPECT_EQ(launchers, 1);
  EXPECT_FALSE(testsupport::ReadTextFile(install / "QuorvixUpdaterRecord.txt").has_value()) << "the updater was not started";
  EXPECT_FALSE(testsupport::ReadTextFile(elsewhere / "LauncherPaths.dat").has_value()) << "nothing written";
  EXPECT_FALSE(testsupport::ReadTextFile(elsewhere / "Quorvix.dat").has_value());
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.WaitForExit(), 0u);
}

// Explorer, the taskbar and Alt+Tab show each program's own icon, drawn for every size they ask.
TEST(ProgramIcons, EachProgramCarriesItsIconIn16_32_48And256Pixels) {
  for (const char* program : {"Quorvix.exe", "Tickwell.exe", "borderless.exe"}) {
    auto sizes = testsupport::ProgramIconSizes(testsupport::BuildBinFolder() + program);
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256})) << program;
  }
}

}  // namespace
}  // namespace qv
