// Tickwell's main routine against a scripted process list, scripted windows and a clock
// that moves only when the program sleeps.

#include "Tickwell/src/Tickwell.h"

#include <gtest/gtest.h>

#include "Tickwell/src/SendKeys.h"
#include "common/Text.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeFileSystem.h"
#include "platform/fakes/FakeProcesses.h"
#include "platform/fakes/FakeSystem.h"
#include "platform/fakes/FakeWindowSystem.h"

namespace qv::tickwell {
namespace {

using Lines = std::vector<std::string>;

// The messages as the program logs them after the time stamp; Messages() strips the stamp so these
// compare directly.
const std::string kCheckRunning = "Checking Zelnor is Running: ";
const std::string kNotRunning = "Zelnor not running!";
const std::string kSleeping1 = "Sleeping for 1 Minute(s)";
const std::string kCheckForeground = "Checking Foreground Status: ";
const std::string kCheckNewWindow = "Checking for a new Window Handle: ";
const std::string kKeysSent = "Save Game Keys Sent!";
const std::string kCheckStill = "Checking Zelnor is still running: ";
const std::string kStillRunning = "Zelnor is still running...";
const std::string kClosed = "Zelnor has been closed... Halting...";
const std::string kWindowTimeout = "Timeout Reached - Failed to find Zelnor Window Handle - Halting";
const std::string kProcessTimeout = "Timeout Reached - Failed to find Zelnor Process - Halting...";
const std::string kStopTimeout = "Program Execution Stopped - Reason: Timeout Reached.";
const std::string kStopClosed = "Program Execution Stopped - Reason: Zelnor Closed.";

std::string InFront(std::uint32_t window) {
  return "Zelnor in foreground (" + std::to_string(window) + ") - Sending save keys.";
}

// The left list is taken by value, so a + b builds a new list and leaves both inputs unchanged.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Concatenates piece that many times; a count of zero or less gives an empty list.
Lines Repeat(const Lines& piece, int times) {
  Lines out;
  for (int i = 0; i < times; ++i) out = out + piece;
  return out;
}

// The first number is the process snapshot's handle: the tests expect 256 at the first walk and
// 256 + 59 * 4 at the sixtieth.
std::string Found(std::uint32_t snapshot, std::uint32_t window) {
  return "Zelnor Found @ Handle:" + std::to_string(snapshot) + " & Window:" + std::to_string(window);
}

class TickwellTest : public ::testing::Test {
 protected:
  // The program's current folder; the log tests read TickwellDebug.Log here, both by bare name and
  // by full path.
  void SetUp() override {
    files_.AddFolder("C:\\Games\\Zelnor\\Apps");
    files_.SetCurrentFolder("C:\\Games\\Zelnor\\Apps");
  }

  // The argument list has the same shape as a command line: the program name, then the interval in
  // minutes.
  int Run(const std::string& interval = "1") { return program_.Run({"Tickwell.exe", interval}); }

  // The log's messages, without their time stamps.
  Lines Messages() const {
    Lines messages;
    // Each entry begins with a bracketed stamp ending in "] "; the message starts two characters
    // after it.
    for (const auto& line : program_.LST_DEBUGSTACK) messages.push_back(line.substr(line.find("] ") + 2));
    return messages;
  }

  platform::WindowHandle AddGameWindow(std::uint32_t pid, bool enabled = true) {
    fakes::FakeWindow w;
    w.className = "GDriverClass--DirectX";
    w.title = "Zelnor";
    w.processId = pid;
    w.enabled = enabled;
    return windows_.Add(w);
  }
  // The game running with its window in front.
  platform::WindowHandle StartGame(std::uint32_t pid = 100) {
    // explorer.exe comes first, so the search must pick out the game by name instead of taking the
    // first entry.
    processes_.SetRunning({{"explorer.exe", 10}, {"Zelnor.exe", pid}});
    const auto window = AddGameWindow(pid);
    windows_.SetForeground(window);
    return window;
  }
  void CloseGame(platform::WindowHandle window) {
    // Removes the process and its window together.
    processes_.SetRunning({{"explorer.exe", 10}});
    windows_.Close(window);
  }
  // Closes the game just before the still-running walk of the first save cycle.
  void CloseGameAfterTheFirstForegroundStep(platform::WindowHandle window) {
    // The callback gets the number of snapshots taken so far. After the first, which is the walk
    // that finds the game, the game is closed, so the next snapshot, the still-running check,
    // finds it gone.
    processes_.BeforeSnapshot([this, window](int taken) {
      if (taken == 1) CloseGame(window);
    });
  }

  fakes::FakeProcesses processes_;
  fakes::FakeWindowSystem windows_;
  fakes::FakeKeyboard keyboard_;
  fakes::FakeClock clock_;
  fakes::FakeFileSystem files_;
  TickwellPlatform platform_{processes_, windows_, keyboard_, clock_, files_};
  TickwellProgram program_{platform_};
};

TEST_F(TickwellTest, AGameInFrontIsSavedEachIntervalUntilItCloses) {
  const auto window = StartGame();
  CloseGameAfterTheFirstForegroundStep(window);
  EXPECT_EQ(Run("1"), 0);
  EXPECT_EQ(Messages(), (Lines{kCheckRunning, Found(256, window), kSleeping1, kCheckForeground,
                               "Zelnor in foreground (" + std::to_string(window) + ") - Sending save keys.",
                               kKeysSent, kCheckStill, kClosed, kStopClosed}));
  // First walk after 1 s, the window wait's pause of 1 s, then the interval.
  EXPECT_EQ(clock_.Sleeps(), (std::vector<std::uint32_t>{1000, 1000, 60000}));
  // One Ctrl+S makes four key events, as the SendKeys test shows.
  EXPECT_EQ(keyboard_.events.size(), 4u);
}

TEST_F(TickwellTest, TheLogFileHoldsEveryLineOfThisRunAfterEachLine) {
  files_.AddFile("C:\\Games\\Zelnor\\Apps\\TickwellDebug.Log", "[old run] line\r\n");
  const auto window = StartGame();
  CloseGameAfterTheFirstForegroundStep(window);
  std::string atOneAndAHalfSeconds;
  // At 1.5 s only the first walk, made at 1 s, has logged. The old run's line is gone, so the file
  // is rewritten from this run's lines rather than appended to.
  clock_.At(1500, [&] { atOneAndAHalfSeconds = files_.ReadWhole("TickwellDebug.Log").value_or(""); });
  Run();
  EXPECT_EQ(atOneAndAHalfSeconds, "[12/16/2026@09:30:01] Checking Zelnor is Running: \r\n");
  // The last stamp is 62 s after the start, the sum of the sleeps: 1000 + 1000 + 60000 ms.
  EXPECT_EQ(files_.ReadWhole("C:\\Games\\Zelnor\\Apps\\TickwellDebug.Log"),
            text::JoinLinesCrLf(program_.LST_DEBUGSTACK));
  EXPECT_EQ(program_.LST_DEBUGSTACK.front(), "[12/16/2026@09:30:01] Checking Zelnor is Running: ");
  EXPECT_EQ(program_.LST_DEBUGSTACK.back(), "[12/16/2026@09:31:02] " + kStopClosed);
}

TEST_F(TickwellTest, ALogThatCannotBeWrittenDoesNotStopTheSaving) {
  // Every log write fails, yet the run must still send the keys and end the usual way.
  files_.DenyAccess("C:\\Games\\Zelnor\\Apps\\TickwellDebug.Log");
  const auto window = StartGame();
  CloseGameAfterTheFirstForegroundStep(window);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(keyboard_.events.size(), 4u);
  EXPECT_EQ(Messages().back(), kStopClosed);
}

TEST_F(TickwellTest, AnIntervalThatIsMissingOrNotAPositiveWholeNumberIsOneMinute) {
  struct Case {
    std::vector<std::string> arguments;
    std::int32_t interval;
  } cases[] = {{{"Tickwell.exe"}, 1},        {{"Tickwell.exe", "abc"}, 1}, {{"Tickwell.exe", "12a"}, 1},
               {{"Tickwell.exe", ""}, 1},    {{"Tickwell.exe", "0"}, 1},   {{"Tickwell.exe", "-5"}, 1},
               {{"Tickwell.exe", "5"}, 5},   {{"Tickwell.exe", "120", "x"}, 120}};
  // Only the second argument is read, and only a whole number above zero is kept: "0", "-5", ""
  // and "12a" all give 1.
  for (const auto& c : cases) EXPECT_EQ(ReadInterval(c.arguments), c.interval) << c.arguments.size();

  const auto window = StartGame();
  CloseGameAfterTheFirstForegroundStep(window);
  program_.Run({"Tickwell.exe", "7"});
  // Entry 2 is the sleep line after the check and found lines; 7 minutes become 7 * 60000 = 420000
  // ms.
  EXPECT_EQ(Messages()[2], "Sleeping for 7 Minute(s)");
  EXPECT_EQ(clock_.Sleeps().back(), 7u * 60000u);
}

TEST_F(TickwellTest, NoGameForSixtyWalksEndsWithTheProcessTimeout) {
  // Only the exact name Zelnor.exe counts; a different case or an extra suffix does not match.
  processes_.SetRunning({{"zelnor.exe", 5}, {"Zelnor.exe.bak", 6}, {"ZELNOR.EXE", 7}});  // not the game
  EXPECT_EQ(Run(), 0);
  const Lines expected = Repeat({kCheckRunning, kNotRunning}, 60) + Lines{kProcessTimeout, kStopTimeout};
  EXPECT_EQ(Messages(), expected);
  // Sixty walks a second apart make 60 * 1000 = 60000 ms, and no snapshot is taken after the
  // sixtieth.
  EXPECT_EQ(clock_.ElapsedMs(), 60000u);
  EXPECT_EQ(processes_.SnapshotCount(), 60);
}

TEST_F(TickwellTest, TheGameFoundAtTheLastWalkIsTakenAndTheCounterStartsAgainForItsWindow) {
  // The 60th walk (at 60 s) finds the game; its window attempts follow a second apart, and
  // the window shows just before the 60th of them.
  clock_.At(59500, [&] { processes_.SetRunning({{"Zelnor.exe", 300}}); });
  // Walk 60 runs at 60 s, and window attempt k at 60000 + (k - 1) * 1000 ms, so the 60th attempt
  // is at 119000 and the window appears at 118500.
  platform::WindowHandle window = 0;
  clock_.At(60000 + 59 * 1000 - 500, [&] {
    window = AddGameWindow(300);
    windows_.SetForeground(window);
  });
  processes_.BeforeSnapshot([&](int taken) {
    if (taken == 60) CloseGame(window);  // gone at the first still-running check
  });
  Run();
  const Lines messages = Messages();
  ASSERT_GE(messages.size(), 118u);
  // The 59 failed walks give 59 pairs, 118 messages, before the successful walk.
  EXPECT_EQ(Lines(messages.begin(), messages.begin() + 118), Repeat({kCheckRunning, kNotRunning}, 59));
  EXPECT_EQ(Lines(messages.begin() + 118, messages.end()),
            (Lines{kCheckRunning, Found(256 + 59 * 4, window), kSleeping1, kCheckForeground, InFront(window),
                   kKeysSent, kCheckStill, kClosed, kStopClosed}));
  EXPECT_EQ(program_.PID_ZELNOR, 300u);
  EXPECT_EQ(windows_.EnumerationCount(), 60) << "found at the 60th attempt, not given up";
}

TEST_F(TickwellTest, TheWindowWaitGivesUpAfterSixtyAttemptsAndUsesAWindowFoundAtTheSixtieth) {
  {
    // A game process with no window: the walk at 1 s plus 60 attempts, each followed by a 1 s
    // pause, make 1000 + 60 * 1000 = 61000 ms.
    processes_.SetRunning({{"Zelnor.exe", 100}});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Messages(), (Lines{kCheckRunning, kWindowTimeout, kStopTimeout}));
    EXPECT_EQ(windows_.EnumerationCount(), 60);
    EXPECT_EQ(clock_.ElapsedMs(), 61000u);
  }
  // A fresh process list, window system and clock restart the counts and time at zero; the
  // keyboard and files stay shared with the fixture.
  fakes::FakeProcesses processes;
  fakes::FakeWindowSystem windows;
  fakes::FakeClock clock;
  TickwellPlatform platform{processes, windows, keyboard_, clock, files_};
  TickwellProgram program(platform);
  processes.SetRunning({{"Zelnor.exe", 100}});
  // Attempt k happens at 1000 + (k - 1) * 1000 ms: the window appears just before the 60th.
  platform::WindowHandle window = 0;
  clock.At(59500, [&] {
    // No class or title is set, so the window is matched by its process id alone.
    fakes::FakeWindow w;
    w.processId = 100;
    window = windows.Add(w);
    windows.SetForeground(window);
  });
  processes.BeforeSnapshot([&](int taken) {
    if (taken == 1) processes.SetRunning({});
  });
  program.Run({"Tickwell.exe", "1"});
  EXPECT_EQ(windows.EnumerationCount(), 60);
  // The second entry names the window found at the sixtieth attempt, not a timeout.
  EXPECT_EQ(program.LST_DEBUGSTACK[1].substr(program.LST_DEBUGSTACK[1].find("] ") + 2), Found(256, window));
  EXPECT_EQ(program.HDL_ZELNORWINDOW, window);
}

TEST_F(TickwellTest, AnotherProgramInFrontGetsNoKeysAndTheGamesWindowIsFoundAgain) {
  const auto game = StartGame();
  fakes::FakeWindow other;
  // It belongs to explorer.exe's process id, so it is not a game window.
  other.processId = 10;
  const auto notepad = windows_.Add(other);
  // 30 s falls inside the first interval sleep, which runs from 2000 to 62000 ms, so the
  // foreground check sees this window.
  clock_.At(30000, [&] { windows_.SetForeground(notepad); });
  CloseGameAfterTheFirstForegroundStep(game);
  Run();
  // The new search returns the game's own window again; that window is not in front, so no keys
  // are sent.
  EXPECT_EQ(Messages(), (Lines{kCheckRunning, Found(256, game), kSleeping1, kCheckForeground,
                               "Zelnor not in foreground. (" + std::to_string(notepad) + ")", kCheckNewWindow,
                               "Found new Window Handle: " + std::to_string(game), kCheckStill, kClosed,
                               kStopClosed}));
  EXPECT_TRUE(keyboard_.events.empty());
}

TEST_F(TickwellTest, ANewGameWindowInFrontIsFoundAndSaved) {
  const auto first = StartGame();
  platform::WindowHandle second = 0;
  // The game replaces its window during the interval; the search finds the new window, which is
  // also in front, so keys are sent.
  clock_.At(30000, [&] {
    windows_.Close(first);
    second = AddGameWindow(100);
    windows_.SetForeground(second);
  });
  processes_.BeforeSnapshot([&](int taken) {
    if (taken == 1) CloseGame(second);
  });
  Run();
  EXPECT_EQ(Messages(), (Lines{kCheckRunning, Found(256, first), kSleeping1, kCheckForeground,
                               "Zelnor not in foreground. (" + std::to_string(second) + ")", kCheckNewWindow,
                               "Found new Window Handle: " + std::to_string(second),
                               "Last Foreground Handle matches new Handle - Sending save keys.", kKeysSent,
                               kCheckStill, kClosed, kStopClosed}));
  EXPECT_EQ(keyboard_.events.size(), 4u);
}

TEST_F(TickwellTest, ADisabledMainWindowIsSkippedForAVisibleEnabledDialogOfTheGame) {
  const auto main = StartGame();
  platform::WindowHandle dialog = 0;
  clock_.At(30000, [&] {
    // The disabled main window is passed over, and the search takes the same process's dialog,
    // which is in front.
    windows_.Window(main)->enabled = false;  // a modal dialog is open
    fakes::FakeWindow d;
    d.title = "Save changes?";
    d.processId = 100;
    dialog = windows_.Add(d);
    windows_.SetForeground(dialog);
  });
  processes_.BeforeSnapshot([&](int taken) {
    if (taken == 1) CloseGame(main);
  });
  Run();
  const Lines messages = Messages();
  EXPECT_EQ(messages[6], "Found new Window Handle: " + std::to_string(dialog));
  EXPECT_EQ(messages[7], "Last Foreground Handle matches new Handle - Sending save keys.");
  EXPECT_EQ(keyboard_.events.size(), 4u);
}

TEST_F(TickwellTest, TheGameClosedDuringAPauseEndsWithSixtyQuickLookUpsAndTheWindowTimeout) {
  const auto window = StartGame();
  // With the game closed during the second interval sleep, the foreground reads as 0.
  clock_.At(63000 + 30000, [&] { CloseGame(window); });  // during the second pause
  Run();
  const Lines messages = Messages();
  const Lines tail(messages.end() - 6, messages.end());
  EXPECT_EQ(tail, (Lines{kSleeping1, kCheckForeground, "Zelnor not in foreground. (0)", kCheckNewWindow,
                         kWindowTimeout, kStopTimeout}));
  EXPECT_EQ(windows_.EnumerationCount(), 1 + 60) << "the first wait's attempt, then 60 look-ups";
  // The 2000 ms come from the start's walk pause and window-wait pause; the rest is the two
  // interval sleeps.
  EXPECT_EQ(clock_.ElapsedMs(), 2000u + 2 * 60000u) << "no pause between the look-ups";
  EXPECT_EQ(keyboard_.events.size(), 4u) << "one save in the first cycle";
}

TEST_F(TickwellTest, OfTwoGameProcessesTheLaterIsRememberedAndEitherKeepsItRunning) {
  // Two processes share the game's name; the walk keeps the later one, pid 200.
  processes_.SetRunning({{"Zelnor.exe", 100}, {"Zelnor.exe", 200}});
  const auto window = AddGameWindow(100);
  windows_.SetForeground(window);
  // Snapshot 2, the first still-running check, sees only pid 100, which still counts as running.
  // Snapshot 3 sees none, so two cycles save and the run ends as closed.
  processes_.BeforeSnapshot([&](int taken) {
    if (taken == 1) processes_.SetRunning({{"Zelnor.exe", 100}});  // only the first is left
    if (taken == 2) processes_.SetRunning({});
  });
  Run();
  EXPECT_EQ(program_.PID_ZELNOR, 200u);
  EXPECT_EQ(program_.HDL_ZELNORWINDOW, window) << "the window found for the first stays";
  const Lines messages = Messages();
  EXPECT_EQ(messages[1], Found(256, window));
  EXPECT_EQ(std::count(messages.begin(), messages.end(), kStillRunning), 1);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), kKeysSent), 2);
  EXPECT_EQ(messages.back(), kStopClosed);
}

TEST(SendKeys, CtrlSIsFourEventsWithScanCodesEachFollowedByADispatch) {
  fakes::FakeKeyboard keyboard;
  SendKeys(keyboard, "^s", true);
  using E = fakes::FakeKeyboard::Event;
  EXPECT_EQ(keyboard.events, (std::vector<E>{{0x11, 0x1D, 0}, {'S', 0x1F, 0}, {'S', 0x1F, 2}, {0x11, 0x1D, 2}}));
  // Event k is recorded after k dispatches, so a dispatch follows every event when waiting is
  // requested; passing false gives none.
  EXPECT_EQ(keyboard.dispatchesBeforeEvent, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(keyboard.dispatches, 4);

  fakes::FakeKeyboard noWait;
  SendKeys(noWait, "^s", false);
  EXPECT_EQ(noWait.events.size(), 4u);
  EXPECT_EQ(noWait.dispatches, 0);
}

}  // namespace
}  // namespace qv::tickwell
