// A first start of the launcher below a large tree: the search for the game's files shows
// its progress, and Skip ends it with what was found so far.

#include <windows.h>

#include <gtest/gtest.h>

#include <regex>

#include "launcher/src/win32/ControlIds.h"
#include "launcher/src/win32/SearchProgressWindow.h"
#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

using launcher::win32ui::SearchProgressWindow;
using launcher::win32ui::SearchProgressWindows;
using testsupport::ChildProcess;
using testsupport::TempFolder;

std::string ItemText(HWND window, int id) { return testsupport::WindowText(::GetDlgItem(window, id)); }

std::uint64_t FoldersSearched(HWND progress) {
  std::smatch m;
  const std::string text = ItemText(progress, SearchProgressWindow::kCountId);
  return std::regex_match(text, m, std::regex(R"(Folders searched: ([0-9,.' ]+))"))
             ? std::stoull(std::regex_replace(m[1].str(), std::regex("[^0-9]"), ""))
             : 0;
}

TEST(SearchProgress, AFirstStartBelowALargeTreeShowsTheSearchAndSkipEndsIt) {
  // The launcher in a folder of the tree, so that the whole tree is below its search root.
  const std::string tree = QV_SEARCH_TREE;
  const std::string apps = tree + "\\Apps-" + std::to_string(::GetCurrentProcessId());
  ::CreateDirectoryA(apps.c_str(), nullptr);
  testsupport::CopyProgram("Quorvix.exe", apps);
  TempFolder current;
  TempFolder home;
  testsupport::PlayerHome player(home.Path());

  ChildProcess launcher("\"" + apps + "\\Quorvix.exe\" noupdate", current.Path());
  HWND progress = testsupport::WaitForWindow(SearchProgressWindows::kClassName, "Quorvix");
  ASSERT_NE(progress, nullptr);
  // Found as soon as it is made; the player meets it when it is shown.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return ::IsWindowVisible(progress) != FALSE; }));
  HWND main = ::GetWindow(progress, GW_OWNER);
  char ownerClass[64] = {};
  ::GetClassNameA(main, ownerClass, sizeof ownerClass);
  EXPECT_STREQ(ownerClass, "Tfrm_LauncherMain") << "owned by the launcher's window";
  EXPECT_FALSE(::IsWindowEnabled(main)) << "which takes no input meanwhile";
  EXPECT_EQ(ItemText(progress, SearchProgressWindow::kLookingForId),
            "Looking for \"Zelnor.exe\" and \"Graphics Rules.sgr\"");
  EXPECT_EQ(ItemText(progress, SearchProgressWindow::kFolderId).rfind(tree, 0), 0u)
      << ItemText(progress, SearchProgressWindow::kFolderId);
  const std::uint64_t before = FoldersSearched(progress);
  EXPECT_GT(before, 0u);
  EXPECT_TRUE(testsupport::WaitUntil([&] { return FoldersSearched(progress) > before; }, std::chrono::seconds(5)))
      << "the window goes on showing the search";
  testsupport::SaveScreenshot("e2e-search-progress");

  ::SendMessageA(::GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0);
  HWND window = testsupport::WaitForWindow("Tfrm_LauncherMain", "Quorvix");
  ASSERT_TRUE(testsupport::WaitUntil([&] { return ::IsWindowVisible(window) && !::IsWindow(progress); }));
  EXPECT_TRUE(::IsWindowEnabled(window));
  EXPECT_EQ(testsupport::ReadLines(current / "LauncherPaths.dat"),
            (std::vector<std::string>{"", "", home.Path() + "\\Documents\\Zelnor\\Plugins",
                                      home.Path() + "\\Documents\\Zelnor\\Plugins_Disabled"}))
      << "neither file was met before Skip";
  EXPECT_EQ(testsupport::WindowText(testsupport::FindControl(window, launcher::ids::kZelnorPath)), "");
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(launcher.WaitForExit(), 0u);
  testsupport::RemoveTree(apps);
}

}  // namespace
}  // namespace qv
