/*
 * Tests the process layer against real programs. Start should run a command line exactly as given,
 * in the caller's current folder, and report the system's error number when the program is
 * missing. Snapshot should list running processes by executable name and id. The started copy of
 * Zelnor.exe writes what it saw to ZelnorRecord.txt in its own folder, and the test reads that
 * file back. Both programs are ended by closing their windows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win32/Win32Platform.h"
#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

using testsupport::StandInGame;
using testsupport::TempFolder;

// Runs the body with the test process's current folder set to `folder`.
template <typename Body>
void InFolder(const std::string& folder, Body body) {
  // Twice MAX_PATH so that a long current folder still fits and can be restored afterwards.
  char previous[MAX_PATH * 2] = {};
  ::GetCurrentDirectoryA(sizeof previous, previous);
  // ASSERT_TRUE returns from InFolder on failure, so the body is skipped instead of running in the
  // wrong folder.
  ASSERT_TRUE(::SetCurrentDirectoryA(folder.c_str()));
  body();
  ::SetCurrentDirectoryA(previous);
}

TEST(Win32Processes, StartsWithTheExactCommandLineInTheCallersFolder) {
  TempFolder game;
  TempFolder current;
  testsupport::CopyProgram("Zelnor.exe", game.Path());
  // The doubled space, the quoted "two words" and the trailing space must all reach the program as
  // written, because the record is compared whole.
  const std::string commandLine = "\"" + game.Path() +
                                  "\\Zelnor.exe\" -CustomResolution:Enabled -r800 x600x32 \"two words\" "
                                  "-d:Software -audio:off ";
  win32::Win32Processes processes;
  InFolder(current.Path(), [&] { EXPECT_TRUE(processes.Start(commandLine).Ok()); });

  const std::string record = game / "ZelnorRecord.txt";
  // Waits for at least four lines so that lines[0] and lines[1] are filled before they are read.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return testsupport::ReadLines(record).size() >= 4; }));
  auto lines = testsupport::ReadLines(record);
  EXPECT_EQ(lines[0], "commandline: " + commandLine);
  EXPECT_EQ(lines[1], "cwd: " + current.Path());
  HWND window = testsupport::WaitForWindow("GDriverClass--Software", "Zelnor");
  ASSERT_NE(window, nullptr);
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  // The record's last line becomes "closed" only once the window has handled WM_CLOSE.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return testsupport::ReadLines(record).back() == "closed"; }));
}

TEST(Win32Processes, AMissingProgramFailsWithTheSystemsErrorNumber) {
  TempFolder folder;
  win32::Win32Processes processes;
  auto status = processes.Start("\"" + folder.Path() + "\\NoSuchProgram.exe\" 10");
  EXPECT_FALSE(status.Ok());
  // 2 is the system's file-not-found error, which Code passes on unchanged.
  EXPECT_EQ(status.Code(), 2u);
}

TEST(Win32Processes, TheSnapshotListsARunningProgramByNameAndId) {
  TempFolder folder;
  StandInGame game(folder.Path(), "");
  ASSERT_NE(game.Window(), nullptr);
  // A missing "pid" record parses as 0, which matches no running process.
  const auto pid = static_cast<std::uint32_t>(std::stoul(game.FirstValue("pid").value_or("0")));

  win32::Win32Processes processes;
  auto snapshot = processes.Snapshot();
  EXPECT_NE(snapshot.handle, 0u);
  EXPECT_TRUE(std::any_of(snapshot.entries.begin(), snapshot.entries.end(), [&](const auto& e) {
    return e.exeFile == "Zelnor.exe" && e.processId == pid;
  }));
  EXPECT_EQ(game.Close(), 0u);
}

}  // namespace
}  // namespace qv
