// The launch sequence, and the start-up sequence that can run it at once ("quick").

#include <gtest/gtest.h>

#include <random>

#include "common/Text.h"
#include "launcher/src/Failure.h"
#include "tests/unit/support/LauncherFixture.h"

namespace qv::launcher {
namespace {

using Lines = std::vector<std::string>;

// Checks the Launch action and the form's start-up against a fake platform. World sets up an
// install beside the game with one mod switched off. For each program started it records the
// command line, the time since Launch and the state of the rules, mod and settings files. It also
// turns the fake's process-exit exception into a true result. Start-up tests cover quick launch,
// step order, the admin check, a bad processor count and failures before the log exists. A
// randomised comparison shows that skipping the game search when the paths file names both paths
// changes nothing a player can see.
const std::string kApps = "C:\\Games\\Zelnor\\Apps";
const std::string kGame = kApps + "\\Zelnor.exe";
const std::string kRules = kApps + "\\Graphics Rules.sgr";
const std::string kPlugins = "C:\\Users\\Player\\Documents\\Zelnor\\Plugins";
const std::string kDisabled = "C:\\Users\\Player\\Documents\\Zelnor\\Plugins_Disabled";
// Quoted because these are whole command lines that begin with a path containing a space.
const std::string kBorderless = "\"" + kApps + "\\borderless.exe\"";
const std::string kTickwell = "\"" + kApps + "\\Tickwell.exe\"";
// The registry key whose NUMBER_OF_PROCESSORS value the fake serves as the processor count.
const char* const kProcessorKey = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

// What the world looked like when a program was started.
struct Start {
  std::string commandLine;
  std::uint64_t atMs;  // since Launch was pressed
  // The seeded rules text is far shorter than 1000 characters, so a longer file means the launcher
  // had already written its own.
  bool rulesWritten;
  // True once the one unchecked mod has been moved into the disabled folder.
  bool modMoved;
  // True once the settings file exists beside the launcher.
  bool settingsSaved;
};

// A launcher in C:\Games\Zelnor\Apps beside the game, started up as far as its window,
// with one mod switched off by the player.
struct World {
  World() {
    auto& f = fake;
    f.environment.executablePath = kApps + "\\Quorvix.exe";
    f.environment.Set("HOMEDRIVE", "C:");
    f.environment.Set("HOMEPATH", "\\Users\\Player");
    f.registry.SetText(kProcessorKey, "NUMBER_OF_PROCESSORS", "4");
    f.files.AddFile(kGame, "game");
    f.files.AddFile(kRules, "the game's rules");
    f.files.AddFile(kPlugins + "\\Parks.dat", "parks");
    f.files.SetCurrentFolder(kApps);
    // The hook captures this, so a World must stay where it was built; a copy would record into
    // the original's starts.
    f.processes.onStart = [this](const std::string& commandLine) {
      starts.push_back({commandLine, fake.clock.ElapsedMs() - pressedAt,
                        fake.files.ReadWhole(kRules).value_or("").size() > 1000,
                        fake.files.Exists(kDisabled + "\\Parks.dat"), fake.files.Exists(kApps + "\\Quorvix.dat")});
    };
    form.FormCreate(false);
    // The first and only mod, Parks.dat, is switched off, so a launch must move it.
    form.cls_Mods.SetChecked(0, false);
  }
  // Presses Launch; true when the launcher ended (with exit code 0).
  bool Launch() {
    // Start times are measured from here, so each atMs counts the fake clock from the press.
    pressedAt = fake.clock.ElapsedMs();
    try {
      form.btn_LaunchClick();
    } catch (const fakes::ProcessExited& exited) {
      EXPECT_EQ(exited.exitCode, 0u);
      return true;
    }
    return false;
  }
  // The codes recorded so far: from the log object while the launcher runs, from the log
  // file once it has ended.
  std::vector<int> RecordCodes() {
    // The log object exists only while the launcher runs; after the end, the log file is read
    // instead.
    const Lines items = form.ExceptionHandler ? form.ExceptionHandler->ExceptionLog : LogLines();
    std::vector<int> codes;
    for (const auto& item : items) {
      // The 8 characters of "- Code: " are skipped, so "- Code: 12" gives 12.
      if (item.rfind("- Code: ", 0) == 0) codes.push_back(std::stoi(item.substr(8)));
    }
    return codes;
  }
  Lines LogLines() { return text::SplitLines(fake.files.ReadWhole(kApps + "\\Quorvix.log").value_or("")); }
  Lines Programs() const {
    Lines programs;
    for (const auto& s : starts) programs.push_back(s.commandLine);
    return programs;
  }

  testsupport::FakeLauncherPlatform fake;
  Tfrm_LauncherMain form{fake.platform};
  std::vector<Start> starts;
  std::uint64_t pressedAt = 0;
};

TEST(Launch, TheOrderOfEffectsInEachWindowMode) {
  struct Case {
    TWindowMode mode;
    bool autoSave;
    Lines programs;
    std::vector<std::uint64_t> moments;
  } cases[] = {
      {TWindowMode::wmFullScreen, false, {"game"}, {200}},
      {TWindowMode::wmWindowed, true, {"game", "Tickwell"}, {200, 200}},
      {TWindowMode::wmBorderless, true, {"borderless", "game", "Tickwell"}, {0, 200, 200}},
      {TWindowMode::wmBorderless, false, {"borderless", "game"}, {0, 200}},
  };
  for (const auto& c : cases) {
    World world;
    auto o = world.form.GetLaunchOptions();
    o.WindowMode = c.mode;
    o.TickwellEnabled = c.autoSave;
    o.TickwellInterval = 15;
    world.form.SetLaunchOptions(o);
    // Built from the options as read back after setting them, so it matches what the launch itself
    // sees.
    const std::string gameLine = BuildGameCommandLine(world.form.GetLaunchOptions(), kGame);

    ASSERT_TRUE(world.Launch());
    Lines expected;
    for (const auto& p : c.programs) {
      // Tickwell is started with the interval as its argument: 15 here.
      expected.push_back(p == "game" ? gameLine : p == "borderless" ? kBorderless : kTickwell + " 15");
    }
    EXPECT_EQ(world.Programs(), expected);
    // Bounded by both sizes so that a wrong number of starts is reported by the line above instead
    // of indexing past an end.
    for (std::size_t i = 0; i < world.starts.size() && i < c.moments.size(); ++i) {
      const Start& s = world.starts[i];
      EXPECT_EQ(s.atMs, c.moments[i]) << s.commandLine << ": the 200 ms pause comes before the game";
      EXPECT_TRUE(s.modMoved) << "the mods are moved first";
      EXPECT_TRUE(s.rulesWritten) << "the rules file is written before any program starts";
      EXPECT_FALSE(s.settingsSaved) << "the settings are saved after the starts";
    }
    // The last sleep is the 200 ms pause, even when Tickwell starts after the game.
    EXPECT_EQ(world.fake.clock.Sleeps().back(), 200u);
    EXPECT_TRUE(world.fake.files.Exists(kApps + "\\Quorvix.dat"));
    EXPECT_FALSE(world.fake.files.Exists(kApps + "\\Quorvix.log")) << "a clean launch writes no log";
    EXPECT_TRUE(world.fake.dialogs.messages.empty()) << "and shows nothing";
  }
}

TEST(Launch, WindowedAndBorderlessStartTheGameAlike) {
  World windowed;
  windowed.form.rdo_Windowed.Click();
  windowed.Launch();
  World borderless;
  borderless.form.rdo_Borderless.Click();
  // The Borderless click sets the screen size; copying the windowed resolution makes the window
  // mode the only difference.
  borderless.form.lst_Resolution.text = windowed.form.lst_Resolution.text;
  borderless.Launch();
  // The game is the second start in Borderless because borderless.exe starts first.
  EXPECT_EQ(borderless.Programs().at(1), windowed.Programs().at(0));
}

TEST(Launch, AutoSaveWithInterval120StartsTickwellWithIt) {
  World world;
  world.form.tck_TickwellEnabled.checked = true;
  world.form.spn_TickwellInterval.SetValue(120);
  world.Launch();
  // The upper bound 120 reaches Tickwell unchanged.
  EXPECT_EQ(world.Programs().back(), kTickwell + " 120");
}

TEST(Launch, AllThreeStartsFailingAreRecordedInOrderAndTheRunEndsAsUsual) {
  World world;
  world.form.rdo_Borderless.Click();
  world.form.tck_TickwellEnabled.checked = true;
  world.fake.processes.FailStartsOf(kBorderless, 2);
  world.fake.processes.FailStartsOf("\"" + kGame + "\"", 2);
  world.fake.processes.FailStartsOf(kTickwell, 2);
  // Every start fails, yet the launch still ends with 0, saves the settings and shows one message
  // at the end of the run.
  ASSERT_TRUE(world.Launch());
  // One record per failed start, in the order borderless, game, Tickwell.
  EXPECT_EQ(world.RecordCodes(), (std::vector<int>{12, 6, 7}));
  EXPECT_TRUE(world.fake.files.Exists(kApps + "\\Quorvix.dat"));
  const Lines log = world.LogLines();
  ASSERT_FALSE(log.empty());
  // The log line for the game names its full command line.
  const std::string gameFailure =
      "- Exception Info: Failed to execute " + BuildGameCommandLine(world.form.GetLaunchOptions(), kGame) + " : 2";
  EXPECT_NE(std::find(log.begin(), log.end(), gameFailure), log.end());
  EXPECT_EQ(world.fake.dialogs.messages.size(), 1u);
}

TEST(Launch, AFailedGameStartStillStartsTickwellAndSavesTheSettings) {
  World world;
  world.form.tck_TickwellEnabled.checked = true;
  world.fake.processes.FailStartsOf("\"" + kGame + "\"", 2);
  ASSERT_TRUE(world.Launch());
  // Only the game's failure is recorded; Tickwell still starts with the default interval 10 and
  // the settings are still saved.
  EXPECT_EQ(world.RecordCodes(), (std::vector<int>{6}));
  EXPECT_EQ(world.Programs().back(), kTickwell + " 10");
  EXPECT_TRUE(world.fake.files.Exists(kApps + "\\Quorvix.dat"));
}

TEST(Launch, AFailureInTheModStepStopsEverythingAfterItAndLeavesTheLauncherRunning) {
  World world;
  world.form.PluginList.clear();  // the list no longer lines up with the check list
  EXPECT_FALSE(world.Launch()) << "the launcher does not end";
  // The mod step's single record. Rules, starts and settings, which all follow it, leave no trace.
  EXPECT_EQ(world.RecordCodes(), (std::vector<int>{3}));
  EXPECT_EQ(world.fake.files.ReadWhole(kRules), "the game's rules") << "no rules file written";
  EXPECT_TRUE(world.starts.empty());
  EXPECT_FALSE(world.fake.files.Exists(kApps + "\\Quorvix.dat"));
  EXPECT_TRUE(world.fake.dialogs.messages.empty()) << "nothing is shown at that moment";

  // Rebuilding the mod list and unchecking Parks.dat again lets the same form launch again.
  world.form.RefreshModList();  // Launch can be pressed again
  world.form.cls_Mods.SetChecked(0, false);
  EXPECT_TRUE(world.Launch());
  // Still only the earlier record: the second launch adds none, and it reaches the end-of-run
  // message.
  EXPECT_EQ(world.RecordCodes(), (std::vector<int>{3}));
  EXPECT_TRUE(world.starts.front().modMoved);
  EXPECT_EQ(world.fake.dialogs.messages.size(), 1u) << "the earlier record reaches the end-of-run message";
}

TEST(StartUp, QuickLaunchesAtOnceWithTheSavedSettings) {
  testsupport::FakeLauncherPlatform fake;
  fake.environment.executablePath = kApps + "\\Quorvix.exe";
  fake.registry.SetText(kProcessorKey, "NUMBER_OF_PROCESSORS", "2");
  fake.files.AddFile(kGame);
  fake.files.SetCurrentFolder(kApps);
  fake.files.AddFile(kApps + "\\Quorvix.dat", "800x600\r\n0\r\n1\r\nLow\r\n1\r\n1\r\n1\r\n0\r\n0\r\n");
  Tfrm_LauncherMain form(fake.platform);
  // Quick start launches straight from FormCreate, so the fake's exit is thrown from there.
  EXPECT_THROW(form.FormCreate(true), fakes::ProcessExited);
  // The saved resolution, 16-bit depth, one core, Low priority, windowed mode, software rendering
  // and audio off all appear in the single command line.
  EXPECT_EQ(fake.processes.Started(),
            (Lines{"\"" + kGame + "\" -CustomResolution:Enabled -r800x600x16 -CPUCount:1 -CPUPriority:Low -w -d:Software "
                                  "-audio:off "}));
  // The process ends before any page change, so the first page stays active.
  EXPECT_EQ(form.pct_Settings.activePage, launcher::pgGraphics);
}

TEST(StartUp, RunsItsStepsInOrder) {
  testsupport::FakeLauncherPlatform fake;
  fake.environment.executablePath = kApps + "\\Quorvix.exe";
  fake.environment.Set("HOMEDRIVE", "C:");
  fake.environment.Set("HOMEPATH", "\\Users\\Player");
  fake.registry.SetText(kProcessorKey, "NUMBER_OF_PROCESSORS", "4");
  fake.files.AddFile(kGame);
  fake.files.AddFile("E:\\Mods\\Parks.dat");
  fake.files.SetCurrentFolder(kApps);
  // The paths file names another mods folder and game: it wins over discovery and defaults.
  fake.files.AddFile(kApps + "\\LauncherPaths.dat", "E:\\Z\\Zelnor.exe\r\n\r\nE:\\Mods\r\nE:\\Off\r\n");
  // Only three lines, so the settings load fails at its fourth line after applying the first
  // three.
  fake.files.AddFile(kApps + "\\Quorvix.dat", "800x600\r\n0\r\n4\r\n");
  Tfrm_LauncherMain form(fake.platform);
  int advertisements = 0;
  form.createAdvertisement = [&] { ++advertisements; };
  form.FormCreate(false);

  EXPECT_EQ(advertisements, 0) << "the advertisement panel waits for its tab";
  EXPECT_TRUE(fake.progress.searches.empty()) << "the paths file names the game and rules: no search";
  for (const auto& release : form.tv_UpdateLog.roots) EXPECT_FALSE(release.expanded);
  EXPECT_EQ(form.cls_Mods.Count(), 1) << "the mods were listed from the folder of the paths file";
  // The disabled folder named by the paths file is created during start-up.
  EXPECT_TRUE(platform::FolderExists(fake.files, "E:\\Off"));
  EXPECT_EQ(form.pct_Settings.activePage, launcher::pgGraphics);
  ASSERT_NE(form.ExceptionHandler, nullptr);
  // Indexes 6 and 7 of the system log header hold the game and rules paths as loaded; the rules
  // path is empty, as in the paths file.
  EXPECT_EQ(form.ExceptionHandler->SystemLog[6], "- Zelnor EXE Path: E:\\Z\\Zelnor.exe")
      << "the log object sees the paths as loaded";
  EXPECT_EQ(form.ExceptionHandler->SystemLog[7], "- Graphics Rules Path: ");
  EXPECT_EQ(form.lst_Cores.text, "4");
  EXPECT_EQ(form.GetLaunchOptions().Resolution, "800x600") << "the settings come last";
  EXPECT_EQ(form.GetLaunchOptions().ColorDepth, TColorDepth::cd16Bit);
  // Three priority items show the lists were filled before the settings step.
  EXPECT_EQ(form.lst_Priority.items.size(), 3u) << "filled before the settings failed at line 4";
  EXPECT_EQ(form.ExceptionHandler->ErrorCount, 1) << "the short settings file is recorded by the loader itself";
}

TEST(StartUp, QuickLaunchStillRunsAfterABadSettingsLine) {
  testsupport::FakeLauncherPlatform fake;
  fake.environment.executablePath = kApps + "\\Quorvix.exe";
  fake.registry.SetText(kProcessorKey, "NUMBER_OF_PROCESSORS", "2");
  fake.files.AddFile(kGame);
  fake.files.SetCurrentFolder(kApps);
  // The sixth line is empty, so loading stops there with the first five lines already applied.
  fake.files.AddFile(kApps + "\\Quorvix.dat", "800x600\r\n0\r\n1\r\nLow\r\n1\r\n\r\n");
  Tfrm_LauncherMain form(fake.platform);
  EXPECT_THROW(form.FormCreate(true), fakes::ProcessExited);
  ASSERT_EQ(fake.processes.Started().size(), 1u);
  EXPECT_NE(fake.processes.Started()[0].find("-r800x600x16 -CPUCount:1 -CPUPriority:Low -w "), std::string::npos)
      << "the lines before the bad one were applied";
  EXPECT_EQ(fake.dialogs.messages.size(), 1u) << "the loader's record reaches the end-of-run message";
}

TEST(StartUp, WithoutAdministratorRightsItAsksForThemAndEnds) {
  testsupport::FakeLauncherPlatform fake;
  fake.registry.SetText(kProcessorKey, "NUMBER_OF_PROCESSORS", "2");
  // Full access to the processor key is refused, which the start-up treats as missing
  // administrator rights.
  fake.registry.DenyFullAccess(kProcessorKey);
  fake.files.AddFile("C:\\Quorvix.dat", "800x600\r\n");
  Tfrm_LauncherMain form(fake.platform);
  try {
    form.FormCreate(true);
    FAIL() << "the start-up ends the process";
  } catch (const fakes::ProcessExited& exited) {
    EXPECT_EQ(exited.exitCode, 0u) << "ended through EndExecution, with 0";
  }
  EXPECT_EQ(fake.dialogs.messages, (Lines{"Please Run As Admin!"}));
  EXPECT_TRUE(fake.processes.Started().empty()) << "no quick launch";
  // The file holds 800x600, so the untouched screen-size value proves it was never read.
  EXPECT_EQ(form.lst_Resolution.text, "1920x1080") << "the settings file is not read";
}

TEST(StartUp, AProcessorCountThatIsNoNumberIsOneStartUpRecordAndTheWindowOpens) {
  testsupport::FakeLauncherPlatform fake;
  fake.registry.SetText(kProcessorKey, "NUMBER_OF_PROCESSORS", "many");
  fake.files.AddFile("C:\\Quorvix.dat", "800x600\r\n");
  Tfrm_LauncherMain form(fake.platform);
  // FormCreate returns although quick is true: after the failure, no launch happens.
  form.FormCreate(true);
  ASSERT_NE(form.ExceptionHandler, nullptr);
  EXPECT_EQ(form.ExceptionHandler->ErrorCount, 1);
  // The record's text from "whilst" on names the start-up as where the failure happened.
  EXPECT_EQ(form.ExceptionHandler->ExceptionList.back().substr(form.ExceptionHandler->ExceptionList.back().find("whilst")),
            "whilst Start-Up");
  // The cores and priority lists stay empty, so the failure comes at the cores step, after the
  // resolution fill.
  EXPECT_TRUE(form.lst_Cores.items.empty());
  EXPECT_TRUE(form.lst_Priority.items.empty());
  EXPECT_EQ(form.lst_Resolution.text, "1920x1080") << "filled before the failure; the settings file is not read";
  EXPECT_TRUE(fake.processes.Started().empty());
}

TEST(StartUp, AFailureBeforeTheLogExistsIsShownAndTheRestIsSkipped) {
  testsupport::FakeLauncherPlatform fake;
  fake.files.AddFile("C:\\LauncherPaths.dat", "x");
  // The paths file exists, but reading it fails. This happens before the log object exists, so the
  // failure is shown in an error box.
  fake.files.FailNext(fakes::FakeFileSystem::Op::Read, "C:\\LauncherPaths.dat", 5);
  Tfrm_LauncherMain form(fake.platform);
  form.FormCreate(true);
  EXPECT_EQ(fake.dialogs.errors, (Lines{"Cannot open file \"LauncherPaths.dat\""}));
  EXPECT_EQ(form.ExceptionHandler, nullptr);
  // The window opens on the page it reached before the failure.
  EXPECT_EQ(form.pct_Settings.activePage, launcher::pgWhatsNew) << "the window opens as far as it got";
  EXPECT_TRUE(fake.processes.Started().empty());
}

// What the window's failure barrier shows for a failure that nothing else caught, of any kind.
TEST(UnhandledFailure, EveryKindIsShownInTheErrorBoxWithItsMessage) {
  testsupport::FakeLauncherPlatform fake;
  Tfrm_LauncherMain form(fake.platform);
  form.ShowUnhandledFailure(std::make_exception_ptr(Failure(error_class::kConvertError, "'abc' is not a valid integer value")));
  form.ShowUnhandledFailure(std::make_exception_ptr(std::length_error("basic_string::_M_create")));
  // A thrown int is neither a Failure nor a std::exception and gets the generic text.
  form.ShowUnhandledFailure(std::make_exception_ptr(42));
  EXPECT_EQ(fake.dialogs.errors, (Lines{"'abc' is not a valid integer value", "basic_string::_M_create",
                                        "An error of an unknown kind occurred."}));
}

// --- the start-up's search, skipped when the paths file makes it pointless -----------------

// A random install: folders and files below the search root (the game and the rules file
// anywhere, or hidden, or missing), mods in the home, and a paths file that is missing, empty,
// 1 to 4 lines long with any line ends, or unreadable.
struct StartUpScenario {
  // Each path is paired with extra attributes; 0 means none.
  std::vector<std::pair<std::string, std::uint32_t>> folders;  // with extra attributes
  std::vector<std::pair<std::string, std::uint32_t>> files;
  enum class PathsFileKind { Missing, Unreadable, Written } pathsFile = PathsFileKind::Missing;
  std::string pathsContent;

  static StartUpScenario Random(std::mt19937& random) {
    // A value in 0..n-1 from the generator modulo n.
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // Near misses such as a case variant, a wrong extension and a folder-like name test the
    // search's matching.
    const std::vector<std::string> names = {"Zelnor.exe", "zelnor.EXE", "Graphics Rules.sgr", "readme.txt", "Apps",
                                            "Res", "Backup", "Zelnor.ex", "Mods.dat"};
    StartUpScenario s;
    std::vector<std::string> folders = {"C:\\Games\\Zelnor", kApps};
    for (std::size_t i = 0, n = pick(6); i < n; ++i) {
      // Each new folder goes under one already made; the index suffix keeps the names apart.
      const std::string folder = folders[pick(folders.size())] + "\\" + names[pick(names.size())] + std::to_string(i);
      folders.push_back(folder);
      // One folder in four is hidden.
      s.folders.emplace_back(folder, pick(4) == 0 ? platform::attr::kHidden : 0u);
    }
    for (std::size_t i = 0, n = pick(8); i < n; ++i) {
      // One file in five is hidden; the rest are archive files.
      s.files.emplace_back(folders[pick(folders.size())] + "\\" + names[pick(names.size())],
                           pick(5) == 0 ? platform::attr::kHidden : platform::attr::kArchive);
    }
    for (std::size_t i = 0, n = pick(3); i < n; ++i) s.files.emplace_back(kPlugins + "\\Mod" + std::to_string(i) + ".dat", 0u);
    // Missing and unreadable each get one pick in eight; written gets the other six.
    switch (pick(8)) {
      case 0: s.pathsFile = PathsFileKind::Missing; break;
      case 1: s.pathsFile = PathsFileKind::Unreadable; break;
      default: {
        s.pathsFile = PathsFileKind::Written;
        const std::vector<std::string> values = {"", "E:\\Z\\Zelnor.exe", "D:\\Rules\\Graphics Rules.sgr", kPlugins,
                                                 "E:\\Mods", "C:\\Users\\Player\\Documents\\Zelnor\\Plugins_Disabled"};
        const std::vector<std::string> ends = {"\r\n", "\n", "\r"};
        // 0 to 4 lines ("\r" then "\n" is one line end, so there may be fewer); the last
        // may go without a line end.
        for (std::size_t i = 0, lines = pick(5); i < lines; ++i) {
          s.pathsContent += values[pick(values.size())];
          if (i + 1 < lines || pick(2) == 0) s.pathsContent += ends[pick(ends.size())];
        }
      }
    }
    return s;
  }

  void Lay(testsupport::FakeLauncherPlatform& fake) const {
    fake.environment.executablePath = kApps + "\\Quorvix.exe";
    fake.environment.Set("HOMEDRIVE", "C:");
    fake.environment.Set("HOMEPATH", "\\Users\\Player");
    fake.registry.SetText(kProcessorKey, "NUMBER_OF_PROCESSORS", "4");
    fake.files.AddFolder(kApps);
    fake.files.AddFolder(kPlugins);
    for (const auto& [folder, attributes] : folders) fake.files.AddFolder(folder, attributes);
    for (const auto& [file, attributes] : files) {
      // Random picks can repeat a path; only its first pick is laid.
      if (!fake.files.Exists(file)) fake.files.AddFile(file, "", attributes);
    }
    fake.files.SetCurrentFolder(kApps);
    if (pathsFile != PathsFileKind::Missing) fake.files.AddFile(kApps + "\\LauncherPaths.dat", pathsContent);
    // The file exists, but its next read fails.
    if (pathsFile == PathsFileKind::Unreadable) fake.files.FailNext(fakes::FakeFileSystem::Op::Read, kApps + "\\LauncherPaths.dat", 5);
  }
};

// Everything of a start-up that a player or a file can see.
struct StartUpOutcome {
  std::vector<std::string> shown;  // the four path edits, then the paths held beside them
  std::optional<std::string> pathsFile;
  std::vector<std::string> logHeader;
  std::vector<std::pair<std::string, bool>> mods;
  std::vector<std::string> errors;
  // Every field takes part, so any visible difference fails the comparison.
  bool operator==(const StartUpOutcome& o) const {
    return shown == o.shown && pathsFile == o.pathsFile && logHeader == o.logHeader && mods == o.mods && errors == o.errors;
  }

  static StartUpOutcome Of(testsupport::FakeLauncherPlatform& fake, const Tfrm_LauncherMain& form) {
    StartUpOutcome o;
    o.shown = {form.edt_ZelnorPath.text, form.edt_GraphicsRulesPath.text, form.edt_ModsPath.text,
               form.edt_ModsDiabledPath.text, form.GamePath, form.RulesPath};
    // The paths file as left after start-up, or none when it does not exist.
    o.pathsFile = fake.files.ReadWhole(kApps + "\\LauncherPaths.dat");
    // Empty when the start-up never reached the log object.
    if (form.ExceptionHandler) o.logHeader = form.ExceptionHandler->SystemLog;
    for (int i = 0; i < form.cls_Mods.Count(); ++i) o.mods.emplace_back(form.cls_Mods.Text(i), form.cls_Mods.Checked(i));
    o.errors = fake.dialogs.errors;
    return o;
  }
};

// The start-up's first half as it was before it could skip the search: always searching.
void StartUpAlwaysSearching(Tfrm_LauncherMain& form) {
  // Runs the steps unconditionally and shows a Failure through the same barrier the window uses,
  // so failures are counted in the comparison.
  try {
    form.SetDefaultModsFolders();
    form.DiscoverGamePaths();
    form.LoadPaths();
    // The list is cleared before refreshing, so the mods are listed afresh.
    form.PluginList.clear();
    form.RefreshModList();
    form.CreateExceptionHandler(form.GamePath, form.RulesPath);
  } catch (const Failure& failure) {
    form.ShowUnhandledFailure(failure);
  }
}

TEST(StartUp, SkippingThePointlessSearchChangesNothingThatCanBeSeen) {
  // A fixed seed makes every round repeatable.
  std::mt19937 random(20261217);
  int skipped = 0;
  for (int round = 0; round < 400; ++round) {
    const StartUpScenario scenario = StartUpScenario::Random(random);
    testsupport::FakeLauncherPlatform skipping, searching;
    // Both fakes are laid from the same scenario; one form runs the real start-up, the other the
    // always-searching steps.
    scenario.Lay(skipping);
    scenario.Lay(searching);
    Tfrm_LauncherMain skippingForm(skipping.platform), searchingForm(searching.platform);
    skippingForm.FormCreate(false);
    StartUpAlwaysSearching(searchingForm);

    const auto outcome = StartUpOutcome::Of(skipping, skippingForm);
    EXPECT_TRUE(outcome == StartUpOutcome::Of(searching, searchingForm))
        << "round " << round;
    // At least two lines after splitting means the file names both the game and the rules; exactly
    // then no search may be recorded.
    const bool namesBoth = scenario.pathsFile == StartUpScenario::PathsFileKind::Written &&
                           text::SplitLines(scenario.pathsContent).size() >= 2;
    EXPECT_EQ(skipping.progress.searches.empty(), namesBoth) << "round " << round;
    skipped += namesBoth;
  }
  // About three quarters of the files are written, and 3 of the 5 line counts are at least 2,
  // which gives roughly 180 of 400 rounds before merged line ends lower it.
  EXPECT_GT(skipped, 100) << "the scenarios cover both kinds";
}

// The current folder is read-only: the paths file cannot be written, the start-up stops before
// the log exists, and then a failed game start is shown to the player instead of being dropped;
// the launch still ends with 0.
TEST(StartUp, WithoutTheLogAFailureThatWouldBeRecordedIsShown) {
  testsupport::FakeLauncherPlatform fake;
  fake.environment.executablePath = kApps + "\\Quorvix.exe";
  fake.registry.SetText(kProcessorKey, "NUMBER_OF_PROCESSORS", "2");
  fake.files.AddFolder(kApps);
  fake.files.SetCurrentFolder(kApps);
  fake.files.AddFile(kGame);
  fake.files.AddFile(kRules, "the game's own rules\r\n");
  // The paths file cannot be written, so the start-up stops before the log object is made.
  fake.files.DenyAccess(kApps + "\\LauncherPaths.dat");
  fake.processes.FailStartsOf("\"" + kGame + "\"", 2);  // the game cannot be started
  Tfrm_LauncherMain form(fake.platform);
  form.FormCreate(false);
  ASSERT_EQ(form.ExceptionHandler, nullptr);
  // The single error so far is the start-up's own stop.
  ASSERT_EQ(fake.dialogs.errors.size(), 1u) << "the start-up's own stop";
  try {
    form.btn_LaunchClick();
    FAIL() << "the launch ends the process";
  } catch (const fakes::ProcessExited& exited) {
    EXPECT_EQ(exited.exitCode, 0u);
  }
  ASSERT_EQ(fake.dialogs.errors.size(), 2u);
  // The second error box must start with the failed game's quoted path and its first option.
  EXPECT_EQ(fake.dialogs.errors[1].rfind("Failed to execute \"" + kGame + "\" -CustomResolution:Enabled", 0), 0u)
      << fake.dialogs.errors[1];
}

}  // namespace
}  // namespace qv::launcher
