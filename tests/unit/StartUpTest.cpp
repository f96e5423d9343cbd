// The launcher's entry: its two command-line words, the hand-off to the updater and the
// start of other programs.

#include "launcher/src/StartUp.h"

#include <gtest/gtest.h>

#include "launcher/src/Failure.h"
#include "platform/fakes/FakeProcesses.h"
#include "platform/fakes/FakeSystem.h"

namespace qv::launcher {
namespace {

// noupdate counts only as exactly the first word after the program, and quick only as exactly the
// second word, after noupdate. Any other case, spacing, punctuation or position fails, and later
// words are ignored.
TEST(LauncherArguments, OnlyTheExactWordsInTheirPositionsCount) {
  struct Case {
    std::vector<std::string> arguments;  // after the program
    bool window;
    bool quick;
  } cases[] = {
      {{}, false, false},
      {{"noupdate"}, true, false},
      {{"noupdate", "quick"}, true, true},
      {{"NOUPDATE"}, false, false},
      {{"NoUpdate", "quick"}, false, false},
      {{"noupdate "}, false, false},
      {{" noupdate"}, false, false},
      {{"noupdate."}, false, false},
      {{"-noupdate"}, false, false},
      {{"quick", "noupdate"}, false, false},
      {{"quick"}, false, false},
      {{"noupdate", "other", "quick"}, true, false},
      {{"noupdate", "Quick"}, true, false},
      {{"noupdate", "quick", "extra"}, true, true},
      {{"other", "noupdate", "quick"}, false, false},
  };
  for (const auto& c : cases) {
    // Element 0 is the program path, as in the command line, and is never taken as a word.
    std::vector<std::string> arguments{"C:\\Games\\Zelnor\\Apps\\Quorvix.exe"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    auto words = ReadLauncherArguments(arguments);
    std::string shown;
    for (const auto& a : c.arguments) shown += "[" + a + "]";
    EXPECT_EQ(words.noUpdate, c.window) << shown;
    EXPECT_EQ(words.quick, c.quick) << shown;
  }
}

class LauncherEntryTest : public ::testing::Test {
 protected:
  // Puts the executable path first and passes a window runner that records the quick flag and
  // returns 0, so each start shows whether the window ran and with which flag.
  int Enter(std::vector<std::string> words) {
    words.insert(words.begin(), environment_.executablePath);
    return LauncherEntry(words, processes_, environment_, instance_, [this](bool quick) {
      windowRuns_.push_back(quick);
      return 0;
    });
  }

  // Another launcher's window is open when `open` is set; counts the windows brought forward.
  struct Instance final : platform::LauncherInstance {
    // Claim itself tries to bring an open launcher forward, so with open set it fails and counts
    // one window brought forward.
    bool Claim() override { return !BringOpenOneToFront(); }
    bool BringOpenOneToFront() override {
      broughtForward += open;
      // The bool adds 0 or 1 to the count.
      return open;
    }
    bool open = false;
    int broughtForward = 0;
  } instance_;
  fakes::FakeProcesses processes_;
  fakes::FakeEnvironment environment_;  // the launcher lies in C:\Games\Zelnor\Apps
  std::vector<bool> windowRuns_;
};

TEST_F(LauncherEntryTest, WhileALauncherIsOpenEveryStartBringsItForwardAndStartsNothing) {
  instance_.open = true;
  for (auto words : std::vector<std::vector<std::string>>{{"noupdate"}, {"noupdate", "quick"}, {}, {"quick"}}) {
    EXPECT_EQ(Enter(words), 0);
  }
  // One window brought forward for each of the four starts, whatever their words.
  EXPECT_EQ(instance_.broughtForward, 4);
  EXPECT_TRUE(windowRuns_.empty());
  EXPECT_TRUE(processes_.Started().empty()) << "not even the updater";
}

// Every start without the exact noupdate word starts the updater from the launcher's folder,
// quoted and with no arguments, returns 0, and shows no window.
TEST_F(LauncherEntryTest, HandsEveryOtherStartToTheUpdaterBesideTheLauncherWithoutArguments) {
  for (auto words : std::vector<std::vector<std::string>>{{}, {"quick"}, {"NOUPDATE", "quick"}}) {
    EXPECT_EQ(Enter(words), 0);
  }
  const std::string updater = "\"C:\\Games\\Zelnor\\Apps\\QuorvixUpdater.exe\"";
  EXPECT_EQ(processes_.Started(), (std::vector<std::string>{updater, updater, updater}));
  EXPECT_TRUE(windowRuns_.empty()) << "no window on a hand-off";
}

TEST_F(LauncherEntryTest, NoupdateRunsTheWindowAndStartsNothing) {
  Enter({"noupdate"});
  Enter({"noupdate", "quick"});
  EXPECT_EQ(windowRuns_, (std::vector<bool>{false, true}));
  EXPECT_TRUE(processes_.Started().empty());
}

TEST_F(LauncherEntryTest, AMissingUpdaterIsAnUnhandledFailureNamingTheCommandAndError) {
  // Error 2 for the updater's start appears after the quoted command, and the Failure comes out of
  // LauncherEntry.
  processes_.FailStartsOf("\"C:\\Games\\Zelnor\\Apps\\QuorvixUpdater.exe\"", 2);
  try {
    Enter({});
    FAIL() << "the failed hand-off must not be swallowed";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(), "Failed to execute \"C:\\Games\\Zelnor\\Apps\\QuorvixUpdater.exe\" : 2");
  }
  EXPECT_TRUE(windowRuns_.empty());
}

// The command line is passed unchanged, trailing space included; a failed start throws "Failed to
// execute <command> : <error>" with help context 0.
TEST(StartProgram, StartsTheCommandLineAsGivenAndReportsTheErrorNumber) {
  fakes::FakeProcesses processes;
  StartProgram(processes, "\"D:\\Zelnor\\Apps\\Zelnor.exe\" -f ");
  EXPECT_EQ(processes.Started(), (std::vector<std::string>{"\"D:\\Zelnor\\Apps\\Zelnor.exe\" -f "}));

  processes.FailStartsOf("\"C:\\Apps\\Tickwell.exe\"", 5);
  try {
    StartProgram(processes, "\"C:\\Apps\\Tickwell.exe\" 10");
    FAIL();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(), "Failed to execute \"C:\\Apps\\Tickwell.exe\" 10 : 5");
    EXPECT_EQ(failure.HelpContext(), 0);
  }
}

// The program's name replaces the launcher's in the same folder, with the path quoted because it
// may hold spaces; arguments follow after one space, and with none only the quoted path remains.
TEST(BesideLauncherCommandLine, NamesTheProgramByItsFullPathAndKeepsTheArguments) {
  EXPECT_EQ(BesideLauncherCommandLine("C:\\Program Files\\Zelnor\\Apps\\Quorvix.exe", "Tickwell.exe", "120"),
            "\"C:\\Program Files\\Zelnor\\Apps\\Tickwell.exe\" 120");
  EXPECT_EQ(BesideLauncherCommandLine("C:\\Quorvix.exe", "borderless.exe"), "\"C:\\borderless.exe\"");
}

// A readable key gives permitted with the value's text, or empty text when the value is absent; a
// key denied full access gives not permitted.
TEST(ReadProcessorCount, HasTwoOutcomes) {
  const std::string key = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
  fakes::FakeRegistry registry;
  registry.SetText(key, "NUMBER_OF_PROCESSORS", "8");
  EXPECT_TRUE(ReadProcessorCount(registry).permitted);
  EXPECT_EQ(ReadProcessorCount(registry).text, "8");

  fakes::FakeRegistry noValue;
  noValue.AddKey(key);
  EXPECT_TRUE(ReadProcessorCount(noValue).permitted);
  EXPECT_EQ(ReadProcessorCount(noValue).text, "") << "an absent value reads as empty text";

  fakes::FakeRegistry notAdmin;
  notAdmin.SetText(key, "NUMBER_OF_PROCESSORS", "8");
  notAdmin.DenyFullAccess(key);
  EXPECT_FALSE(ReadProcessorCount(notAdmin).permitted);
}

// Only a whole decimal number converts; empty text, words, decimals and hexadecimal fail with
// EConvertError and a message quoting the text.
TEST(StrToInt, FailsWithAConversionErrorForAnythingButAWholeNumber) {
  EXPECT_EQ(StrToInt("4"), 4);
  for (const char* text : {"", "four", "4.0", "0x10"}) {
    try {
      StrToInt(text);
      FAIL() << text;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.ClassName(), "EConvertError");
      EXPECT_EQ(failure.Message(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

}  // namespace
}  // namespace qv::launcher
