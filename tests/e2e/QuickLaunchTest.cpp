// A quick launch ("noupdate quick") from a game install laid out as usual, in each window
// mode, with the stand-in game: the launcher starts everything and ends without a window.

#include <gtest/gtest.h>

#include <memory>

#include "common/Text.h"
#include "launcher/src/GameLaunch.h"
#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

using launcher::TLaunchOptions;
using launcher::TRenderMode;
using launcher::TWindowMode;
using testsupport::ChildProcess;
using testsupport::ReadLines;
using testsupport::TempFolder;

// C:\...\Zelnor\Apps with the programs, the stand-in game and an old rules file; a home
// folder of its own with a mod; a separate current folder for the launcher.
class QuickLaunch : public ::testing::Test {
 protected:
  // Each test gets its own root folder; directories are made parents first because
  // CreateDirectoryA creates only one level, and the copies and writes that follow need them to
  // exist.
  void SetUp() override {
    apps_ = root_ / "Zelnor\\Apps";
    current_ = root_ / "run";
    for (const std::string& folder : {root_ / "Zelnor", apps_, current_, root_ / "home", root_ / "home\\Documents",
                                      root_ / "home\\Documents\\Zelnor", root_ / "home\\Documents\\Zelnor\\Plugins"}) {
      ::CreateDirectoryA(folder.c_str(), nullptr);
    }
    for (const char* program : {"Quorvix.exe", "Tickwell.exe", "borderless.exe", "Zelnor.exe"}) {
      testsupport::CopyProgram(program, apps_);
    }
    // A one-line rules file, so that ExpectLaunchFiles can tell the launcher's rewritten file
    // apart from the .backup that must keep exactly this content.
    testsupport::WriteTextFile(apps_ + "\\Graphics Rules.sgr", "the game's own rules\r\n");
    testsupport::WriteTextFile(root_ / "home\\Documents\\Zelnor\\Plugins\\Parks.dat", "parks");
    // The launcher's children inherit this environment: the mods folders lie in the test's home.
    home_ = std::make_unique<testsupport::PlayerHome>(root_.Path() + "\\home");
  }
  // The launcher has already ended inside QuickLaunchWith; only the programs it started can
  // outlive a test, so they are ended here.
  void TearDown() override {
    for (const char* program : {"Tickwell.exe", "borderless.exe", "Zelnor.exe"}) testsupport::KillProcessesNamed(program);
  }

  // Writes the settings file, quick-launches and waits for the launcher to end.
  std::optional<DWORD> QuickLaunchWith(const std::string& settings) {
    testsupport::WriteTextFile(current_ + "\\Quorvix.dat", settings);
    // The quotes keep the program path one argument even if the temporary root holds spaces.
    ChildProcess launcher("\"" + apps_ + "\\Quorvix.exe\" noupdate quick", current_);
    return launcher.WaitForExit();
  }
  std::optional<std::string> GameRecord(const std::string& key) {
    const std::string prefix = key + ": ";
    for (const auto& line : ReadLines(apps_ + "\\ZelnorRecord.txt")) {
      if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    }
    return std::nullopt;
  }
  void ExpectGameStartedWith(const TLaunchOptions& options) {
    // The launcher can end before the game has written its record, so the "window" line is awaited
    // first; the later keys are then read without waiting.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return GameRecord("window").has_value(); }));
    // The expected line comes from BuildGameCommandLine itself, so this checks which options the
    // settings produced rather than the command-line format.
    EXPECT_EQ(GameRecord("commandline"), launcher::BuildGameCommandLine(options, apps_ + "\\Zelnor.exe"));
    EXPECT_EQ(GameRecord("cwd"), current_) << "the game starts in the launcher's current folder";
  }
  void ExpectLaunchFiles(const std::string& savedSettings) {
    EXPECT_EQ(testsupport::ReadTextFile(current_ + "\\Quorvix.dat"), savedSettings);
    // The launcher replaces the rules file with its own; only that file's line count is checked
    // here.
    EXPECT_EQ(text::SplitLines(testsupport::ReadTextFile(apps_ + "\\Graphics Rules.sgr").value_or("")).size(), 684u);
    EXPECT_EQ(testsupport::ReadTextFile(apps_ + "\\Graphics Rules.sgr.backup"), "the game's own rules\r\n");
    EXPECT_FALSE(testsupport::ReadTextFile(current_ + "\\Quorvix.log").has_value()) << "a clean launch writes no log";
  }
  // Cores is always "1", and fields not set here keep their TLaunchOptions defaults.
  static TLaunchOptions Options(std::string resolution, bool depth16, std::string priority, TWindowMode window,
                                TRenderMode render, bool audio, bool noIntro) {
    TLaunchOptions o;
    o.Resolution = std::move(resolution);
    o.ColorDepth = depth16 ? launcher::TColorDepth::cd16Bit : launcher::TColorDepth::cd32Bit;
    o.Cores = "1";
    o.Priority = std::move(priority);
    o.WindowMode = window;
    o.RenderMode = render;
    o.AudioOn = audio;
    o.NoIntro = noIntro;
    return o;
  }

  TempFolder root_;
  std::unique_ptr<testsupport::PlayerHome> home_;
  std::string apps_;
  std::string current_;
};

TEST_F(QuickLaunch, FullScreen) {
  // Line by line: resolution, 1 for 32-bit, cores 1, Low, 0 for full screen, 0 for DirectX, 0 for
  // audio on, 1 for no intro, then 0, 0 and 10 for the last three fields.
  const std::string settings = "800x600\r\n1\r\n1\r\nLow\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n10\r\n";
  EXPECT_EQ(QuickLaunchWith(settings), 0u) << "ended with 0, without a message to dismiss";
  ExpectGameStartedWith(Options("800x600", false, "Low", TWindowMode::wmFullScreen, TRenderMode::rmDirectX, true, true));
  ExpectLaunchFiles(settings);
  // The tenth settings line is 0, so no Tickwell is started.
  EXPECT_FALSE(testsupport::IsProcessRunning("Tickwell.exe"));
  EXPECT_EQ(::FindWindowA("Tfrm_LauncherMain", nullptr), nullptr);
}

TEST_F(QuickLaunch, WindowedWithAutoSaveStartsTickwellBesideTheSettings) {
  // Here 0 gives 16-bit, 1 windowed, 2 OpenGL and 1 audio off, and the tenth and eleventh lines
  // turn Tickwell on with a one-minute interval.
  const std::string settings = "1024x768\r\n0\r\n1\r\nNormal\r\n1\r\n2\r\n1\r\n0\r\n1\r\n1\r\n1\r\n";
  EXPECT_EQ(QuickLaunchWith(settings), 0u);
  ExpectGameStartedWith(Options("1024x768", true, "Normal", TWindowMode::wmWindowed, TRenderMode::rmOpenGL, false, false));
  ExpectLaunchFiles(settings);
  // Tickwell starts in the launcher's current folder, so its log appears in current_ and not
  // beside the programs.
  EXPECT_TRUE(testsupport::WaitUntil([&] {
    const auto log = ReadLines(current_ + "\\TickwellDebug.Log");
    return std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.find("Zelnor Found @ Handle:") != std::string::npos; });
  })) << "Tickwell logs in the launcher's current folder";
}

TEST_F(QuickLaunch, BorderlessRestylesTheGamesWindow) {
  const std::string settings = "640x480\r\n1\r\n1\r\nHigh\r\n2\r\n1\r\n0\r\n1\r\n0\r\n0\r\n10\r\n";
  EXPECT_EQ(QuickLaunchWith(settings), 0u);
  // Borderless mode (window code 2) replaces the written 640x480 with the screen size, which is
  // both passed to the game and saved back as the first settings line.
  const std::string screen =
      std::to_string(::GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(::GetSystemMetrics(SM_CYSCREEN));
  ExpectGameStartedWith(Options(screen, false, "High", TWindowMode::wmBorderless, TRenderMode::rmSoftware, true, true));
  ExpectLaunchFiles(screen + "\r\n1\r\n1\r\nHigh\r\n2\r\n1\r\n0\r\n1\r\n0\r\n0\r\n10\r\n");
  // The game's window must appear with the borderless title that the restyling gives it.
  EXPECT_NE(testsupport::WaitForWindow("GDriverClass--Software", "Zelnor - Borderless"), nullptr);
  testsupport::SaveScreenshot("e2e-quick-launch-borderless");
}

}  // namespace
}  // namespace qv
