// The diagnostic log: the system facts, the records, the file and its end-of-run message.

#include "launcher/src/Diagnostics.h"

#include <gtest/gtest.h>

#include <regex>

#include "common/Text.h"
#include "launcher/src/BuildSettings.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeFileSystem.h"
#include "platform/fakes/FakeProcesses.h"
#include "platform/fakes/FakeSystem.h"
#include "tests/unit/support/LauncherFixture.h"

namespace qv::launcher {
namespace {

using Lines = std::vector<std::string>;

// Registry key whose Path value the handler reports as the game folder. SetUp gives it one.
const char* const kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Zelnor.exe\\";
// Dialog text shown at the end once records were saved. A lone \r separates its two lines.
const std::string kEndMessage =
    "One or more errors occured during execution.\rPlease see \"Quorvix.log\" for more information.";

// A failure raised and caught for real, as a guarded action sees it.
Failure Caught(const std::string& className, const std::string& message, int helpContext = 0) {
  try {
    throw Failure(className, message, helpContext);
  } catch (const Failure& f) {
    return f;
  }
}

bool IsStackLine(const std::string& line) {
  // Matches a whole line of ">  $" followed by exactly two upper-case hex digits per pointer byte,
  // which is 16 digits in a 64-bit build. The pattern is static, so it is built once.
  static const std::regex pattern(">  \\$[0-9A-F]{" + std::to_string(sizeof(void*) * 2) + "}");
  return std::regex_match(line, pattern);
}

class DiagnosticsTest : public ::testing::Test {
 protected:
  // The executable path becomes the Launcher Path line and the registry value becomes the Zelnor
  // Path line. The current folder is set so that the bare name "Quorvix.log" resolves inside the
  // Apps folder.
  void SetUp() override {
    registry_.SetText(kAppPaths, "Path", "C:\\Games\\Zelnor");
    environment_.executablePath = "C:\\Games\\Zelnor\\Apps\\Quorvix.exe";
    files_.AddFolder("C:\\Games\\Zelnor\\Apps");
    files_.SetCurrentFolder("C:\\Games\\Zelnor\\Apps");
  }
  // The two paths are echoed back as the Zelnor EXE Path and Graphics Rules Path lines.
  TExceptionHandler Make() { return TExceptionHandler(platform_, "C:\\G\\Zelnor.exe", "C:\\G\\Graphics Rules.sgr"); }
  // Reads the log by its bare name, through the current folder. A missing file is read as empty
  // text.
  Lines LogFileLines() { return text::SplitLines(files_.ReadWhole("Quorvix.log").value_or("")); }

  fakes::FakeRegistry registry_;
  fakes::FakeEnvironment environment_;
  fakes::FakeSystemInfo system_;
  // The start time formats as the stamp the records expect. The fake time moves only through
  // Sleep, so records made without sleeping share one stamp.
  fakes::FakeClock clock_{{2026, 12, 16, 21, 5, 9, 0}};
  fakes::FakeFileSystem files_;
  fakes::FakeDialogs dialogs_;
  DiagnosticsPlatform platform_{registry_, environment_, system_, clock_, files_, dialogs_};
};

TEST(OsNameFor, ClassifiesTheVersionNumbers) {
  // With platformId 2 every major-4 version reads as NT 4, even minor 10. With another id, minor
  // 10 gives 98, minor 90 gives ME and anything else gives 95. Versions above 6.1, and those below
  // 4, fall back to the bare name, and every name ends in a space.
  struct Case {
    platform::OsVersion version;
    const char* name;
  } cases[] = {
      {{4, 0, 2}, "Windows NT v.4 "}, {{4, 10, 2}, "Windows NT v.4 "}, {{4, 10, 1}, "Windows 98 "},
      {{4, 90, 1}, "Windows ME "},    {{4, 0, 1}, "Windows 95 "},      {{4, 3, 0}, "Windows 95 "},
      {{5, 0, 2}, "Windows 2000 "},   {{5, 1, 2}, "Windows XP "},      {{5, 2, 2}, "Windows Server 2003 "},
      {{6, 0, 2}, "Windows Vista "},  {{6, 1, 2}, "Windows 7 "},       {{6, 2, 2}, "Windows "},
      {{6, 3, 2}, "Windows "},        {{10, 0, 2}, "Windows "},        {{3, 51, 2}, "Windows "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OsNameFor(c.version), c.name) << c.version.major << "." << c.version.minor << "/" << c.version.platformId;
  }
}

TEST_F(DiagnosticsTest, TheFileLaidOutLineByLine) {
  auto handler = Make();
  // Help context 7 appears as its own line. The description and the list entry's wording come from
  // the log context.
  handler.LogException(Caught("EInOutError", "I/O error 5", 7), log_context::kWritingRulesFile);
  handler.SaveLogAndFree("Quorvix.log");

  const std::string content = files_.ReadWhole("C:\\Games\\Zelnor\\Apps\\Quorvix.log").value_or("");
  ASSERT_FALSE(content.empty());
  // The file ends with CR LF.
  EXPECT_EQ(content.substr(content.size() - 2), "\r\n");
  EXPECT_EQ(content.find('\n'), content.find("\r\n") + 1) << "every line ends with CR LF";
  const Lines lines = text::SplitLines(content);
  const std::string stamp = "[12/16/2026-21:05:09]";
  const Lines head{"## Quorvix Error Log/Trace (Auto-Generated) ##",
                   "# If any error have occoured, Please submit this to me on the forum via PM or through the forum "
                   "Thread:",
                   std::string("# ") + build_settings::kForumThreadAddress,
                   "## Quorvix Error Log/Trace (Auto-Generated) ##",
                   "",
                   "$ ------ Quorvix System Log ------ $",
                   "# General:",
                   "- Launcher Path: C:\\Games\\Zelnor\\Apps\\Quorvix.exe",
                   "- Zelnor Path: C:\\Games\\Zelnor",
                   "- OS: Windows 7 ",
                   "- Architecture: 64-bit",
                   "- Zelnor EXE Path: C:\\G\\Zelnor.exe",
                   "- Graphics Rules Path: C:\\G\\Graphics Rules.sgr",
                   "",
                   "$ ------ Quorvix Exception List ------ $",
                   "- " + stamp + ": Exeption whilst Writing to \"Graphics Rules.sgr\"",
                   "",
                   "$ ------ Quorvix Exception Log ------ $",
                   "# " + stamp,
                   "- Description: Writing to \"Graphics Rules.sgr\"",
                   "- Code: 5",
                   "- Help Context: 7",
                   "- Class Name: EInOutError",
                   "- Exception Info: I/O error 5",
                   "- Exception Stack: "};
  ASSERT_GT(lines.size(), head.size());
  // The fixed part runs up to the Exception Stack label. Everything after it depends on the real
  // stack, so it is checked by shape.
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(head.size())), head);

  // The exception stack, an empty line, the current trace, an empty line, the block's own empty line.
  auto it = lines.begin() + static_cast<long>(head.size());
  int exceptionStack = 0;
  while (it != lines.end() && IsStackLine(*it)) ++exceptionStack, ++it;
  EXPECT_GE(exceptionStack, 2) << "the raise address and at least one return address";
  const auto stackStart = lines.begin() + static_cast<long>(head.size());
  EXPECT_NE(stackStart[0], stackStart[1]) << "the raise address is not repeated as a return address";
  // One empty line and the label of the stack taken at logging time follow the exception stack.
  ASSERT_EQ(Lines(it, it + 2), (Lines{"", "- Current Stack Trace: "}));
  it += 2;
  int currentTrace = 0;
  while (it != lines.end() && IsStackLine(*it)) ++currentTrace, ++it;
  EXPECT_GE(currentTrace, 1);
  // The current trace holds at most 20 addresses.
  EXPECT_LE(currentTrace, 20);
  // Exactly two empty lines end the file.
  EXPECT_EQ(Lines(it, lines.end()), (Lines{"", ""}));
  EXPECT_EQ(dialogs_.messages, (Lines{kEndMessage}));
}

TEST_F(DiagnosticsTest, TwoRecordsInTheirOrderEachWithOneTimeStamp) {
  auto handler = Make();
  handler.LogException(Caught("EConvertError", "'x' is not a valid integer value"), log_context::kStartUp);
  // Moves the fake time on by 61 s, so the second stamp reads one minute and one second later.
  clock_.Sleep(61 * 1000);
  handler.LogException(Caught("Exception", "Failed to execute borderless.exe : 2"), log_context::kLaunchingBorderless);
  EXPECT_EQ(handler.ErrorCount, 2);
  EXPECT_EQ(handler.ExceptionList, (Lines{"$ ------ Quorvix Exception List ------ $",
                                          "- [12/16/2026-21:05:09]: Exeption whilst Start-Up",
                                          "- [12/16/2026-21:06:10]: Exeption whilst Launching Borderless EXE"}));
  // The Code line follows the log context, not the message. Start-Up gives 2 and Launching
  // Borderless EXE gives 12, even though that message ends in 2.
  Lines headers;
  for (const auto& item : handler.ExceptionLog) {
    if (item.rfind("# [", 0) == 0 || item.rfind("- Code: ", 0) == 0) headers.push_back(item);
  }
  EXPECT_EQ(headers, (Lines{"# [12/16/2026-21:05:09]", "- Code: 2", "# [12/16/2026-21:06:10]", "- Code: 12"}));
  // One title line, plus eleven lines for each of the two records.
  EXPECT_EQ(handler.ExceptionLog.size(), 1u + 2 * 11u);
}

TEST_F(DiagnosticsTest, ARunWithoutRecordsWritesNothingAndLeavesAnOlderLogAlone) {
  files_.AddFile("C:\\Games\\Zelnor\\Apps\\Quorvix.log", "from an earlier run\r\n");
  auto handler = Make();
  handler.SaveLogAndFree("Quorvix.log");
  // With no records, SaveLogAndFree neither writes nor shows a message, so the earlier file keeps
  // its exact content.
  EXPECT_EQ(files_.ReadWhole("Quorvix.log"), "from an earlier run\r\n");
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(DiagnosticsTest, AnOlderLogIsReplacedWhenThereAreRecords) {
  files_.AddFile("C:\\Games\\Zelnor\\Apps\\Quorvix.log", std::string(100000, '~'));
  auto handler = Make();
  handler.LogException(Caught("Exception", "boom"), log_context::kLaunching);
  handler.SaveLogAndFree("Quorvix.log");
  EXPECT_EQ(LogFileLines().front(), "## Quorvix Error Log/Trace (Auto-Generated) ##");
  // The new log is far shorter than the 100000 old bytes, yet none of them remain, so the file is
  // replaced whole rather than written over its start.
  EXPECT_EQ(files_.ReadWhole("Quorvix.log")->find('~'), std::string::npos);
}

TEST_F(DiagnosticsTest, TheGamesRegisteredFolderIsEmptyWhenTheKeyDoesNotOpenOrHasNoPath) {
  struct Case {
    // Three ways the lookup yields no folder: the key is missing, the key refuses full access even
    // though it holds the value, or the key exists without the value.
    const char* name;
    std::function<void(fakes::FakeRegistry&)> setUp;
  } cases[] = {
      {"no key", [](fakes::FakeRegistry&) {}},
      {"no full access", [](fakes::FakeRegistry& r) {
         r.SetText(kAppPaths, "Path", "C:\\Games\\Zelnor");
         r.DenyFullAccess(kAppPaths);
       }},
      {"no value", [](fakes::FakeRegistry& r) { r.AddKey(kAppPaths); }},
  };
  for (const auto& c : cases) {
    fakes::FakeRegistry registry;
    c.setUp(registry);
    DiagnosticsPlatform platform{registry, environment_, system_, clock_, files_, dialogs_};
    TExceptionHandler handler(platform, "", "");
    // Eight lines: title, section heading, launcher path, game folder, OS, architecture, and the
    // two constructor paths. Index 3 is therefore the game folder.
    ASSERT_EQ(handler.SystemLog.size(), 8u) << c.name;
    EXPECT_EQ(handler.SystemLog[3], "- Zelnor Path: ") << c.name;
  }
  // The fakes are changed before Make, which shows the system facts are read in the constructor. A
  // 32-bit system with version 10.0 gives the bare name.
  system_.is64Bit = false;
  system_.version = {10, 0, 2};
  auto handler = Make();
  EXPECT_EQ(handler.SystemLog[4], "- OS: Windows ");
  EXPECT_EQ(handler.SystemLog[5], "- Architecture: 32-bit");
}

TEST_F(DiagnosticsTest, AConstructorFailureKeepsTheLinesMadeBeforeItAndTheLogStillWorks) {
  // A Path value of another type stops the constructor. All three lists come out empty, yet the
  // handler can still log and save.
  registry_.SetOtherType(kAppPaths, "Path");
  auto handler = Make();
  EXPECT_TRUE(handler.SystemLog.empty());
  EXPECT_TRUE(handler.ExceptionList.empty());
  EXPECT_TRUE(handler.ExceptionLog.empty());
  handler.LogException(Caught("Exception", "later"), log_context::kLaunching);
  handler.SaveLogAndFree("Quorvix.log");
  const Lines lines = LogFileLines();
  ASSERT_GE(lines.size(), 9u);
  // Indices 0 to 3 are the fixed header. With no section titles, only blank lines come before the
  // list entry, and the record's stamp follows at index 8.
  EXPECT_EQ(Lines(lines.begin() + 4, lines.begin() + 8),
            (Lines{"", "", "- [12/16/2026-21:05:09]: Exeption whilst Launching", ""}));
  EXPECT_EQ(lines[8], "# [12/16/2026-21:05:09]");
}

// A clock whose regional formats fail, to break a record half-way.
class BrokenClock final : public platform::Clock {
 public:
  void Sleep(std::uint32_t) override {}
  platform::LocalDateTime Now() override { return {}; }
  std::string ShortDateText(const platform::LocalDateTime&) override { throw std::runtime_error("no locale"); }
  std::string LongTimeText(const platform::LocalDateTime&) override { return {}; }
};

TEST_F(DiagnosticsTest, LogExceptionNeverThrowsAndCountsEvenAnIncompleteRecord) {
  BrokenClock clock;
  DiagnosticsPlatform platform{registry_, environment_, system_, clock, files_, dialogs_};
  TExceptionHandler handler(platform, "", "");
  // The failure inside is absorbed. The count still reaches 1, while the list holds only its title
  // because the stamped entry is never added.
  EXPECT_NO_THROW(handler.LogException(Caught("Exception", "x"), log_context::kLaunching));
  EXPECT_EQ(handler.ErrorCount, 1);
  EXPECT_EQ(handler.ExceptionList.size(), 1u) << "only the title";
}

TEST_F(DiagnosticsTest, ALogThatCannotBeWrittenIsStillAnnouncedWithWhereItWasMeantToGo) {
  // Refusing access to the log's full path makes the write fail. The message then names that full
  // path, resolved from the bare name through the current folder.
  files_.DenyAccess("C:\\Games\\Zelnor\\Apps\\Quorvix.log");
  auto handler = Make();
  handler.LogException(Caught("Exception", "x"), log_context::kLaunching);
  EXPECT_NO_THROW(handler.SaveLogAndFree("Quorvix.log"));
  EXPECT_EQ(dialogs_.messages, (Lines{"One or more errors occured during execution.\rThe log could not be written to "
                                      "\"C:\\Games\\Zelnor\\Apps\\Quorvix.log\"."}));
  EXPECT_TRUE(handler.ExceptionLog.empty()) << "the lists are freed all the same";
}

// A failure of another kind than the launcher's own reaching a guard (out of memory, a
// string too long) is recorded as a failure of that guard, its class name kept.
TEST(RunGuarded, AnyStdExceptionIsRecordedAsAFailureOfTheGuardWithItsClassName) {
  std::vector<std::pair<std::string, std::string>> recorded;
  // Turns each recorded failure into "class: message" and keeps the context text, so one
  // comparison checks both.
  const FailureLog log = [&](const Failure& failure, const LogContext& context) {
    recorded.emplace_back(failure.ClassName() + ": " + failure.Message(), context.text);
  };
  // A standard exception is recorded under its standard class name with its what() text and the
  // guard's context. RunGuarded returns normally, so the next call still runs.
  RunGuarded(log, log_context::kLoadingUserData, [] { throw std::length_error("basic_string::_M_create"); });
  RunGuarded(log, log_context::kStartUp, [] { throw std::bad_alloc(); });
  RunGuarded(log, log_context::kLaunching, [] { throw Failure(error_class::kInOutError, "I/O error 5"); });
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[0], (std::pair<std::string, std::string>{"std::length_error: basic_string::_M_create", "Loading User Data"}));
  EXPECT_EQ(recorded[1].first, "std::bad_alloc: std::bad_alloc");
  // A Failure keeps its own class name.
  EXPECT_EQ(recorded[2].first, "EInOutError: I/O error 5");
}

TEST(StackText, OneLinePerAddressAsWideAsAPointer) {
  const std::string zeros(sizeof(void*) * 2 - 4, '0');
  // Each address is padded with zeros to two upper-case hex digits per pointer byte, and each line
  // ends in CR LF. In a 64-bit build, 0xFF gives $00000000000000FF.
  EXPECT_EQ(StackText({0x12AB, 0xFF}), ">  $" + zeros + "12AB\r\n>  $" + zeros + "00FF\r\n");
  // No addresses give empty text, not a lone line break.
  EXPECT_EQ(StackText({}), "");
}

TEST(EndExecution, WritesTheLogWhenThereAreRecordsAndEndsWithZero) {
  // The fake process layer throws ProcessExited where a real exit would end the test run.
  testsupport::FakeLauncherPlatform fake;
  fake.files.AddFolder("C:\\Run");
  fake.files.SetCurrentFolder("C:\\Run");
  Tfrm_LauncherMain form(fake.platform);
  // The handler has to exist before a failure can be logged through the form.
  form.CreateExceptionHandler("C:\\G\\Zelnor.exe", "");
  form.ExceptionHandler->LogException(Caught("Exception", "x"), log_context::kLaunchingGame);
  try {
    form.EndExecution();
    FAIL() << "EndExecution must end the process";
  } catch (const fakes::ProcessExited& exited) {
    EXPECT_EQ(exited.exitCode, 0u);
  }
  // The log lands in the current folder.
  EXPECT_TRUE(platform::FileExists(fake.files, "C:\\Run\\Quorvix.log"));
  EXPECT_EQ(fake.dialogs.messages, (Lines{kEndMessage}));

  testsupport::FakeLauncherPlatform early;  // the start-up stopped before the log existed
  Tfrm_LauncherMain before(early.platform);
  // Without a handler, EndExecution still ends the process and shows no message.
  EXPECT_THROW(before.EndExecution(), fakes::ProcessExited);
  EXPECT_TRUE(early.dialogs.messages.empty());
}

}  // namespace
}  // namespace qv::launcher
