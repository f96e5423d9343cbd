// Window search and restyle, and synthesised key strokes, on the stand-in game's window.

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/win32/Handle.h"
#include "platform/win32/Win32Platform.h"
#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

using testsupport::StandInGame;
using testsupport::TempFolder;

TEST(Win32Windows, FindsTheGameByDriverClassAndTitle) {
  struct Case {
    const char* arguments;
    const char* className;
  } cases[] = {
      {"", "GDriverClass--DirectX"},
      {"-w -d:Software -audio:on ", "GDriverClass--Software"},
      {"-d:OpenGL", "GDriverClass--OpenGL"},
  };
  win32::Win32WindowSystem windows;
  for (const auto& c : cases) {
    TempFolder folder;
    StandInGame game(folder.Path(), c.arguments);
    ASSERT_NE(game.Window(), nullptr);
    // FindTopLevel must match both class and title, returning the window's handle as an integer.
    EXPECT_EQ(windows.FindTopLevel(c.className, "Zelnor"), win32::FromHwnd(game.Window())) << c.className;
    // A title that differs gives 0, the value for no window found.
    EXPECT_EQ(windows.FindTopLevel(c.className, "Zelnor - Borderless"), 0u);
    // The window's owner must be the started game process, not the test.
    EXPECT_EQ(windows.OwnerProcessId(win32::FromHwnd(game.Window())), game.Process().Id());
    EXPECT_TRUE(windows.IsVisible(win32::FromHwnd(game.Window())));
    EXPECT_TRUE(windows.IsEnabled(win32::FromHwnd(game.Window())));
    // Close returns the game's exit code, which is 0 for a clean end.
    EXPECT_EQ(game.Close(), 0u);
  }
}

TEST(Win32Windows, RestylesMovesAndRetitlesAnotherProgramsWindow) {
  TempFolder folder;
  StandInGame game(folder.Path(), "-d:Software");
  win32::Win32WindowSystem windows;
  win32::Win32Screen screen;
  const auto window = windows.FindTopLevel("GDriverClass--Software", "Zelnor");
  ASSERT_NE(window, 0u);

  // The current styles are read first so that only the frame bits are removed and every other bit
  // is kept.
  const std::int32_t style = windows.GetLong(window, platform::kGwlStyle);
  const std::int32_t exStyle = windows.GetLong(window, platform::kGwlExStyle);
  EXPECT_NE(style & WS_CAPTION, 0);
  // Clearing WS_CAPTION and WS_THICKFRAME removes the title bar and the sizing border.
  const std::int32_t newStyle = style & ~static_cast<std::int32_t>(WS_CAPTION | WS_THICKFRAME);
  windows.SetLong(window, platform::kGwlStyle, newStyle);
  windows.SetLong(window, platform::kGwlExStyle, exStyle & ~WS_EX_WINDOWEDGE);
  // Places the window at 0,0 at the screen's full width and height and shows it.
  windows.SetPosition(window, 0, 0, 0, screen.Width(), screen.Height(), SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
  windows.SetTitle(window, "Zelnor - Borderless");
  testsupport::SaveScreenshot("integration-restyled-game");

  char expected[256];
  std::snprintf(expected, sizeof expected, "style=0x%08X exstyle=0x%08X rect=0,0,%d,%d title=Zelnor - Borderless",
                static_cast<unsigned>(newStyle), static_cast<unsigned>(exStyle & ~WS_EX_WINDOWEDGE), screen.Width(),
                screen.Height());
  EXPECT_EQ(game.RequestState(), expected);
  EXPECT_EQ(game.Close(), 0u);
}

TEST(Win32Keyboard, FourKeyEventsReachTheForegroundGameAsOneSave) {
  TempFolder folder;
  StandInGame game(folder.Path(), "");
  ASSERT_TRUE(testsupport::BringToFront(game.Window()));

  win32::Win32Keyboard keyboard;
  // KeyScan returns the virtual key in the low byte and the shift state in the high byte.
  const auto s = static_cast<std::uint8_t>(keyboard.KeyScan('s') & 0xFF);
  EXPECT_EQ(s, 'S');
  EXPECT_EQ(keyboard.KeyScan('s') >> 8, 0) << "a lowercase s needs no Shift";
  const auto ctrlScan = static_cast<std::uint8_t>(keyboard.ScanCode(platform::kVkControl));
  const auto sScan = static_cast<std::uint8_t>(keyboard.ScanCode(s));
  // These are the keyboard's set-1 scan codes for the left Ctrl key and for S.
  EXPECT_EQ(ctrlScan, 0x1D);
  EXPECT_EQ(sScan, 0x1F);
  // The order is Ctrl down, S down, S up, Ctrl up, which the game reads as one Ctrl+S.
  keyboard.SendKeyEvent(platform::kVkControl, ctrlScan, 0);
  keyboard.SendKeyEvent(s, sScan, 0);
  keyboard.SendKeyEvent(s, sScan, platform::kKeyEventKeyUp);
  keyboard.SendKeyEvent(platform::kVkControl, ctrlScan, platform::kKeyEventKeyUp);
  // Handles any keyboard messages queued for the test process itself, so they do not hold up the
  // events sent to the game.
  keyboard.DispatchOwnKeyboardMessages();

  // Allows up to ten seconds for the save line to appear in the game's record.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return game.LineCount("save") == 1; }, std::chrono::seconds(10)));
  // No second save arrives later, and Ctrl is released: a plain "s" saves nothing.
  ::Sleep(500);
  // A plain S sent after Ctrl is released must not add a second save, which shows that the Ctrl
  // key-up arrived.
  keyboard.SendKeyEvent(s, sScan, 0);
  keyboard.SendKeyEvent(s, sScan, platform::kKeyEventKeyUp);
  ::Sleep(500);
  EXPECT_EQ(game.LineCount("save"), 1);
  EXPECT_EQ(game.Close(), 0u);
}

}  // namespace
}  // namespace qv
