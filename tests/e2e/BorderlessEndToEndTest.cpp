// borderless on the stand-in game's real window, and without any game.

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

using testsupport::ChildProcess;
using testsupport::StandInGame;
using testsupport::TempFolder;

std::string StateLine(unsigned style, unsigned exStyle, int width, int height) {
  // 160 bytes hold the fixed text plus two 8-digit hex values and two ints.
  char line[160];
  std::snprintf(line, sizeof line, "style=0x%08X exstyle=0x%08X rect=0,0,%d,%d title=Zelnor - Borderless", style,
                exStyle, width, height);
  return line;
}

TEST(BorderlessEndToEnd, TheSoftwareGameWindowBecomesBorderlessAndCoversTheScreen) {
  TempFolder game;
  TempFolder install;
  StandInGame zelnor(game.Path(), "-w -d:Software");
  ASSERT_NE(zelnor.Window(), nullptr);
  const std::string before = zelnor.RequestState();
  unsigned style = 0;
  unsigned exStyle = 0;
  // Only the leading two fields of the game's answer are read; a count other than 2 stops the test
  // and prints the whole line.
  ASSERT_EQ(std::sscanf(before.c_str(), "style=0x%X exstyle=0x%X", &style, &exStyle), 2) << before;
  EXPECT_NE(style & 0x00CF0000u, 0u) << "the game's window starts with a frame and caption";

  testsupport::CopyProgram("borderless.exe", install.Path());
  ChildProcess borderless("\"" + (install / "borderless.exe") + "\"", install.Path());
  EXPECT_EQ(borderless.WaitForExit(), 0u);
  testsupport::SaveScreenshot("e2e-borderless-game");

  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  // The state as the game itself sees it; WS_MAXIMIZE (0x01000000) comes from the final show.
  EXPECT_EQ(zelnor.RequestState(), StateLine((style & 0xFF30FFFFu) | 0x01000000u, exStyle & 0xFDF1FC7Eu, width, height));
  EXPECT_EQ(zelnor.Close(), 0u);
}

TEST(BorderlessEndToEnd, WithoutAGameItGivesUpWithExitCodeOneAfterAbout21Seconds) {
  TempFolder install;
  testsupport::CopyProgram("borderless.exe", install.Path());
  // The clock starts before the launch, so the measured time includes the program's start-up.
  const auto started = std::chrono::steady_clock::now();
  ChildProcess borderless("\"" + (install / "borderless.exe") + "\"", install.Path());
  // The 40-second wait is well past the expected give-up, so a slow run still yields its exit
  // code.
  EXPECT_EQ(borderless.WaitForExit(std::chrono::seconds(40)), 1u);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
  // duration_cast truncates, so 21.9 seconds counts as 21, inside the 20 to 30 second window.
  EXPECT_GE(seconds.count(), 20);
  EXPECT_LE(seconds.count(), 30);
}

}  // namespace
}  // namespace qv
