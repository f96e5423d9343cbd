// The diagnostic log on real Windows: the registered game folder, the launcher's own path,
// the file, the end-of-run message and the exit code of EndExecution.

#include <gtest/gtest.h>

#include <regex>

#include "platform/win32/Handle.h"
#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

using testsupport::ChildProcess;
using testsupport::TempFolder;

// This is the game's App Paths key under HKLM. RegisterGame writes its Path value, and TearDown
// removes the whole tree so that no later test finds it.
const char* const kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Zelnor.exe";

class Win32Diagnostics : public ::testing::Test {
 protected:
  void TearDown() override { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAppPaths); }

  // A failed ASSERT_EQ here returns from this helper only, so the calling test goes on. The value
  // size counts the terminating NUL that REG_SZ data carries.
  static void RegisterGame(const std::string& folder) {
    win32::RegistryKey key;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kAppPaths, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Receive(),
                                nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(key.Get(), "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                     static_cast<DWORD>(folder.size() + 1));
  }

  // Runs the probe with `records` failures in `current`; returns its exit code, after
  // dismissing the end-of-run message (whose text it checks) when one is expected.
  std::optional<DWORD> RunProbe(const TempFolder& current, int records) {
    // The probe is copied into install_ on each run so the launcher path it logs is known;
    // probePath_ keeps that path for the checks. The child runs with `current` as its working
    // folder, which is where the log is read from.
    testsupport::CopyProgram("diagnostics_probe.exe", install_.Path());
    probePath_ = install_ / "diagnostics_probe.exe";
    ChildProcess probe("\"" + probePath_ + "\" " + std::to_string(records), current.Path());
    // With no records the probe shows no end-of-run message, so waiting for one would only run out
    // of time.
    if (records > 0) {
      auto box = testsupport::WaitForMessageBox(probe.Id());
      EXPECT_TRUE(box.has_value());
      if (box) {
        EXPECT_EQ(box->caption, "Quorvix");
        // The text is compared character for character, including its spelling and the bare
        // carriage return between the two sentences.
        EXPECT_EQ(box->text,
                  "One or more errors occured during execution.\rPlease see \"Quorvix.log\" for more information.");
        testsupport::SaveScreenshot("integration-end-of-run-message");
        testsupport::DismissMessageBox(box->box);
      }
    }
    return probe.WaitForExit();
  }

  TempFolder install_;
  std::string probePath_;
};

TEST_F(Win32Diagnostics, RecordsReachTheLogBesideTheRunAndTheProgramEndsWithZero) {
  RegisterGame("C:\\Games\\Zelnor");
  TempFolder current;
  // With an argument of 2, the probe raises and records failures for programs started with
  // arguments 0 and 1.
  EXPECT_EQ(RunProbe(current, 2), 0u);

  const auto lines = testsupport::ReadLines(current / "Quorvix.log");
  ASSERT_GT(lines.size(), 20u);
  // The header fields sit at fixed indexes in the log, so any line added above them shifts every
  // one of these checks.
  EXPECT_EQ(lines[7], "- Launcher Path: " + probePath_);
  EXPECT_EQ(lines[8], "- Zelnor Path: C:\\Games\\Zelnor");
  // The regex alone cannot show that the OS line ends with a space, so its last character is
  // checked separately.
  EXPECT_TRUE(std::regex_match(lines[9], std::regex("- OS: Windows .*")) && lines[9].back() == ' ') << lines[9];
  EXPECT_EQ(lines[10], "- Architecture: 64-bit");
  EXPECT_EQ(lines[11], "- Zelnor EXE Path: C:\\Games\\Zelnor\\Apps\\Zelnor.exe");
  int summaries = 0;
  // Each record's summary holds this text; the bool from the comparison adds 1 per matching line.
  for (const auto& line : lines) summaries += line.find("]: Exeption whilst Launching Zelnor EXE") != std::string::npos;
  EXPECT_EQ(summaries, 2);
  const auto info = std::find(lines.begin(), lines.end(),
                              "- Exception Info: Failed to execute \"C:\\windows\\QuorvixNoSuchProgram.exe\" 0 : 2");
  ASSERT_NE(info, lines.end());
  // A stack line is ">  $" followed by 16 uppercase hex digits, an address as wide as the 64-bit
  // architecture line says.
  const std::regex stackLine(">  \\$[0-9A-F]{16}");
  EXPECT_TRUE(std::regex_match(*(info + 2), stackLine)) << *(info + 2);
  EXPECT_TRUE(std::regex_match(*(info + 3), stackLine)) << *(info + 3);
  EXPECT_NE(*(info + 2), *(info + 3)) << "the raise address, then the return addresses above it";
}

TEST_F(Win32Diagnostics, WithoutTheAppPathsKeyTheZelnorPathLineIsEmpty) {
  ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAppPaths);
  TempFolder current;
  EXPECT_EQ(RunProbe(current, 1), 0u);
  const auto lines = testsupport::ReadLines(current / "Quorvix.log");
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[8], "- Zelnor Path: ");
}

TEST_F(Win32Diagnostics, WithoutRecordsNothingIsWrittenOrShown) {
  TempFolder current;
  // The earlier content must survive byte for byte: with no records the log is neither rewritten
  // nor added to.
  testsupport::WriteTextFile(current / "Quorvix.log", "earlier run\r\n");
  EXPECT_EQ(RunProbe(current, 0), 0u);
  EXPECT_EQ(testsupport::ReadTextFile(current / "Quorvix.log"), "earlier run\r\n");
}

// RunProbe is not used here because it expects the "Please see" text. The log path is blocked by a
// folder of the same name.
TEST_F(Win32Diagnostics, ALogThatCannotBeWrittenIsAnnouncedWithItsFullPath) {
  TempFolder current;
  ::CreateDirectoryA((current / "Quorvix.log").c_str(), nullptr);  // a folder where the file should go
  testsupport::CopyProgram("diagnostics_probe.exe", install_.Path());
  ChildProcess probe("\"" + (install_ / "diagnostics_probe.exe") + "\" 1", current.Path());
  auto box = testsupport::WaitForMessageBox(probe.Id());
  ASSERT_TRUE(box.has_value());
  // The announced path is the working folder's, which shows the log is placed where the run
  // started, not beside the program.
  EXPECT_EQ(box->text, "One or more errors occured during execution.\rThe log could not be written to \"" +
                           (current / "Quorvix.log") + "\".");
  testsupport::DismissMessageBox(box->box);
  // A log that could not be written still leaves the exit code at zero.
  EXPECT_EQ(probe.WaitForExit(), 0u);
}

}  // namespace
}  // namespace qv
