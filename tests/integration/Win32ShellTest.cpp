// Web addresses are opened by the desktop's shell, which runs with the player's rights, not
// by the elevated launcher itself: a program opened that way is started by Explorer.

#include <gtest/gtest.h>

#include "platform/win32/Win32Platform.h"
#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

TEST(Win32Shell, TheDesktopsShellStartsWhatItIsAskedToOpen) {
  testsupport::TempFolder folder;
  testsupport::CopyProgram("parent_probe.exe", folder.Path());
  ASSERT_TRUE(win32::OpenThroughDesktopShell(folder / "parent_probe.exe"));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return testsupport::ReadTextFile(folder / "ParentRecord.txt").has_value(); }));
  EXPECT_EQ(testsupport::ReadTextFile(folder / "ParentRecord.txt"), "explorer.exe");
}

}  // namespace
}  // namespace qv
