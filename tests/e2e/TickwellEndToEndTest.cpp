// Tickwell on the stand-in game's real window: one save a minute while the game is in front,
// and its end once the game is gone. Takes a little over two minutes of real time.

#include <gtest/gtest.h>

#include <regex>

#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

using testsupport::ChildProcess;
using testsupport::StandInGame;
using testsupport::TempFolder;

TEST(TickwellEndToEnd, SavesTheGameInFrontEachMinuteAndEndsOnceTheGameIsGone) {
  TempFolder game;
  TempFolder install;
  TempFolder current;  // the launcher's current folder, where Tickwell writes its log
  StandInGame zelnor(game.Path(), "-d:DirectX");
  ASSERT_NE(zelnor.Window(), nullptr);
  ASSERT_TRUE(testsupport::BringToFront(zelnor.Window()));
  testsupport::CopyProgram("Tickwell.exe", install.Path());
  const std::string window = std::to_string(reinterpret_cast<std::uintptr_t>(zelnor.Window()) & 0xFFFFFFFFu);

  const auto started = std::chrono::steady_clock::now();
  ChildProcess tickwell("\"" + (install / "Tickwell.exe") + "\" 1", current.Path());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return zelnor.LineCount("save") == 1; }, std::chrono::seconds(100)));
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_GE(waited, std::chrono::seconds(60));
  testsupport::SaveScreenshot("e2e-tickwell-saved");
  EXPECT_EQ(zelnor.Close(), 0u);

  // The game went away during a pause: the next look-up finds no window and Tickwell stops.
  EXPECT_EQ(tickwell.WaitForExit(std::chrono::seconds(100)), 0u);
  EXPECT_EQ(zelnor.LineCount("save"), 1);

  const auto lines = testsupport::ReadLines(current / "TickwellDebug.Log");
  const std::regex stamped(R"(\[[^@\]]+@[^\]]+\] (.*))");
  std::vector<std::string> messages;
  for (const auto& line : lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, stamped)) << line;
    messages.push_back(m[1]);
  }
  ASSERT_EQ(messages.size(), 14u);
  EXPECT_EQ(messages[0], "Checking Zelnor is Running: ");
  EXPECT_TRUE(std::regex_match(messages[1], std::regex("Zelnor Found @ Handle:[0-9]+ & Window:" + window)))
      << messages[1];
  // Whatever has the input once the game is gone, it is not the game's window.
  EXPECT_TRUE(std::regex_match(messages[10], std::regex(R"(Zelnor not in foreground\. \([0-9]+\))")))
      << messages[10];
  messages[10] = "Zelnor not in foreground. (...)";
  const std::vector<std::string> cycles(messages.begin() + 2, messages.end());
  EXPECT_EQ(cycles, (std::vector<std::string>{"Sleeping for 1 Minute(s)",
                                              "Checking Foreground Status: ",
                                              "Zelnor in foreground (" + window + ") - Sending save keys.",
                                              "Save Game Keys Sent!",
                                              "Checking Zelnor is still running: ",
                                              "Zelnor is still running...",
                                              "Sleeping for 1 Minute(s)",
                                              "Checking Foreground Status: ",
                                              "Zelnor not in foreground. (...)",
                                              "Checking for a new Window Handle: ",
                                              "Timeout Reached - Failed to find Zelnor Window Handle - Halting",
                                              "Program Execution Stopped - Reason: Timeout Reached."}));
}

}  // namespace
}  // namespace qv
