// The launcher's real window, driven by messages as a player's clicks and typing would.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "common/Text.h"
#include "launcher/src/SettingsPages.h"
#include "launcher/src/win32/ControlIds.h"
#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

namespace ids = launcher::ids;
using testsupport::ChildProcess;
using testsupport::FindControl;
using testsupport::TempFolder;
using testsupport::WindowText;

// An install laid out as usual with a home folder of its own (two mods: one switched on,
// one off), and the launcher started with "noupdate" in a current folder of its own.
class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    apps_ = root_ / "Zelnor\\Apps";
    current_ = root_ / "run";
    plugins_ = root_ / "home\\Documents\\Zelnor\\Plugins";
    disabled_ = root_ / "home\\Documents\\Zelnor\\Plugins_Disabled";
    for (const std::string& folder :
         {root_ / "Zelnor", apps_, current_, root_ / "home", root_ / "home\\Documents", root_ / "home\\Documents\\Zelnor",
          plugins_, disabled_}) {
      ::CreateDirectoryA(folder.c_str(), nullptr);
    }
    for (const char* program : {"Quorvix.exe", "Tickwell.exe", "borderless.exe", "Zelnor.exe"}) {
      testsupport::CopyProgram(program, apps_);
    }
    testsupport::WriteTextFile(apps_ + "\\Graphics Rules.sgr", "the game's own rules\r\n");
    testsupport::WriteTextFile(plugins_ + "\\Parks.dat", "parks");
    testsupport::WriteTextFile(disabled_ + "\\Bridges.dat", "bridges");
    ::SetEnvironmentVariableA("HOMEDRIVE", root_.Path().substr(0, 2).c_str());
    ::SetEnvironmentVariableA("HOMEPATH", (root_.Path().substr(2) + "\\home").c_str());
  }
  void TearDown() override {
    for (const char* program : {"Tickwell.exe", "borderless.exe", "Zelnor.exe", "Quorvix.exe"}) {
      testsupport::KillProcessesNamed(program);
    }
  }

  // Starts the launcher and waits for its window.
  void Open() {
    launcher_ = std::make_unique<ChildProcess>("\"" + apps_ + "\\Quorvix.exe\" noupdate", current_);
    window_ = testsupport::WaitForWindowOf(launcher_->Id());
    ASSERT_NE(window_, nullptr);
  }
  HWND Control(int id) { return FindControl(window_, id); }
  void Click(int id) { ::SendMessageA(Control(id), BM_CLICK, 0, 0); }
  bool Checked(int id) { return ::SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  std::string Text(int id) { return WindowText(Control(id)); }
  void Type(int id, const std::string& text) { ::SendMessageA(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())); }
  int ActivePage() { return static_cast<int>(::SendMessageA(Control(ids::kSettings), TCM_GETCURSEL, 0, 0)); }
  // A click on the page's tab.
  void ShowTab(int page) { testsupport::ClickTab(Control(ids::kSettings), launcher_->Id(), page); }
  // The mods list: (name, ticked) in its order.
  std::vector<std::pair<std::string, bool>> Mods() {
    HWND list = Control(ids::kMods);
    const int count = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    std::vector<std::pair<std::string, bool>> mods;
    testsupport::RemoteBuffer buffer(launcher_->Id(), sizeof(LVITEMA) + 260);
    for (int i = 0; i < count; ++i) {
      LVITEMA item{};
      item.iSubItem = 0;
      item.pszText = static_cast<char*>(buffer.Address()) + sizeof(LVITEMA);
      item.cchTextMax = 260;
      buffer.Write(&item, sizeof item);
      ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), buffer.Param());
      char text[260] = {};
      buffer.Read(text, sizeof text - 1, sizeof(LVITEMA));
      const auto state = ::SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_STATEIMAGEMASK);
      mods.emplace_back(text, ((state & LVIS_STATEIMAGEMASK) >> 12) == 2);
    }
    return mods;
  }
  void SetModTicked(int index, bool ticked) {
    testsupport::RemoteBuffer buffer(launcher_->Id(), sizeof(LVITEMA));
    LVITEMA item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(ticked ? 2 : 1);
    buffer.Write(&item, sizeof item);
    ::SendMessageA(Control(ids::kMods), LVM_SETITEMSTATE, static_cast<WPARAM>(index), buffer.Param());
  }

  TempFolder root_;
  std::string apps_, current_, plugins_, disabled_;
  std::unique_ptr<ChildProcess> launcher_;
  HWND window_ = nullptr;
};

TEST_F(MainWindow, OpensOnGraphicsWithTheReleaseHistoryCollapsedAndEveryTabHasItsControls) {
  Open();
  EXPECT_EQ(WindowText(window_), "Quorvix");
  EXPECT_EQ(ActivePage(), launcher::pgGraphics);
  ShowTab(launcher::pgWhatsNew);
  HWND tree = Control(ids::kUpdateLog);
  int roots = 0;
  for (auto item = ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0); item;
       item = ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, item)) {
    ++roots;
    EXPECT_EQ(::SendMessageA(tree, TVM_GETITEMSTATE, static_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED, 0);
  }
  EXPECT_EQ(roots, 11);

  const char* names[] = {"graphics", "hardware-audio", "gameplay-tweaks", "mods", "paths", "whats-new", "about"};
  for (int page = 0; page < launcher::kSettingsPageCount; ++page) {
    ShowTab(page);
    EXPECT_EQ(ActivePage(), page);
    testsupport::SaveScreenshot(std::string("e2e-window-tab-") + std::to_string(page + 1) + "-" + names[page]);
  }
  // Captions of a few controls on every tab.
  EXPECT_EQ(Text(ids::kBorderless), "Borderless");
  EXPECT_EQ(Text(ids::kForceDraw), "Force Draw on Scroll");
  EXPECT_EQ(Text(ids::kTickwellEnabled), "Enable");
  EXPECT_EQ(Text(ids::kMoreMods), "Download more mods from the Plexa");
  EXPECT_EQ(Text(ids::kZelnorPath), apps_ + "\\Zelnor.exe");
  EXPECT_EQ(Text(ids::kGraphicsRulesPath), apps_ + "\\Graphics Rules.sgr");
  EXPECT_EQ(Text(ids::kModsPath), plugins_);
  EXPECT_EQ(Text(ids::kMIT), "MIT Licence");
  EXPECT_EQ(Mods(), (std::vector<std::pair<std::string, bool>>{{"Parks.dat", true}, {"Bridges.dat", false}}));
}

TEST_F(MainWindow, TheLicenceWindowIsOneWindowHiddenWhenClosedAndShownAgain) {
  Open();
  ShowTab(launcher::pgAbout);
  HWND mit = Control(ids::kMIT);
  auto clickMit = [&] { ::SendMessageA(::GetParent(mit), WM_COMMAND, MAKEWPARAM(ids::kMIT, STN_CLICKED), reinterpret_cast<LPARAM>(mit)); };
  clickMit();
  HWND licence = testsupport::WaitForWindow("Tfrm_MITSub", "MIT License");
  ASSERT_NE(licence, nullptr);
  EXPECT_TRUE(::IsWindowVisible(licence));
  EXPECT_TRUE(::GetWindowLongA(licence, GWL_EXSTYLE) & WS_EX_TOPMOST) << "it stays above the other windows";
  RECT client{};
  ::GetClientRect(licence, &client);
  EXPECT_EQ(client.right, 158);
  EXPECT_EQ(client.bottom, 285);
  testsupport::SaveScreenshot("e2e-licence-window");

  clickMit();
  int windows = 0;
  for (HWND w = ::FindWindowA("Tfrm_MITSub", nullptr); w; w = ::FindWindowExA(nullptr, w, "Tfrm_MITSub", nullptr)) ++windows;
  EXPECT_EQ(windows, 1);
  ::SendMessageA(licence, WM_CLOSE, 0, 0);
  EXPECT_TRUE(::IsWindow(licence)) << "closing hides it";
  EXPECT_FALSE(::IsWindowVisible(licence));
  clickMit();
  EXPECT_TRUE(::IsWindowVisible(licence));
  EXPECT_EQ(::FindWindowA("Tfrm_MITSub", "MIT License"), licence);
}

TEST_F(MainWindow, TheLogoLeadsToAboutAndTheHelpButtonExplainsForceDraw) {
  Open();
  ShowTab(launcher::pgPaths);
  HWND logo = Control(ids::kLogo);
  ::SendMessageA(window_, WM_COMMAND, MAKEWPARAM(ids::kLogo, STN_CLICKED), reinterpret_cast<LPARAM>(logo));
  EXPECT_EQ(ActivePage(), launcher::pgAbout);

  ShowTab(launcher::pgHardwareAudio);
  ::PostMessageA(Control(ids::kForceDrawHelp), BM_CLICK, 0, 0);  // the box is modal: posted, not sent
  auto box = testsupport::WaitForMessageBox(launcher_->Id());
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "This Option Improves compatibility with some AMD/ATI cards.\rUse this if you lose detail when edge "
                       "scrolling!");
  testsupport::SaveScreenshot("e2e-force-draw-help");
  testsupport::DismissMessageBox(box->box);
}

TEST_F(MainWindow, ChoosingBorderlessSetsTheScreenSizeAgainAfterAnotherWasTyped) {
  Open();
  const std::string screen =
      std::to_string(::GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(::GetSystemMetrics(SM_CYSCREEN));
  Type(ids::kResolution, "800x600");
  Click(ids::kBorderless);
  EXPECT_EQ(Text(ids::kResolution), screen);
  Click(ids::kWindowed);
  EXPECT_EQ(Text(ids::kResolution), screen);
  Type(ids::kResolution, "1280x1024");
  Click(ids::kBorderless);
  EXPECT_EQ(Text(ids::kResolution), screen);
  EXPECT_TRUE(Checked(ids::kBorderless));
  EXPECT_FALSE(Checked(ids::kWindowed));
}

TEST_F(MainWindow, DefaultsResetTheOptionsButForceDrawAndAutoSave) {
  Open();
  Click(ids::kOpenGL);
  Click(ids::k16Bit);
  Click(ids::kWindowed);
  ShowTab(launcher::pgGameplayTweaks);
  ShowTab(launcher::pgHardwareAudio);
  Click(ids::kAudioOff);
  Click(ids::kForceDraw);
  Click(ids::kTickwellEnabled);
  Click(ids::kNoIntro);
  Type(ids::kTickwellInterval, "45");
  Type(ids::kPriority, "Low");
  Click(ids::kDefaults);
  EXPECT_TRUE(Checked(ids::kDirectX));
  EXPECT_TRUE(Checked(ids::k32Bit));
  EXPECT_TRUE(Checked(ids::kFullScreen));
  EXPECT_TRUE(Checked(ids::kAudioOn));
  EXPECT_TRUE(Checked(ids::kNoIntro));
  EXPECT_EQ(Text(ids::kPriority), "High");
  EXPECT_EQ(Text(ids::kTickwellInterval), "10");
  EXPECT_TRUE(Checked(ids::kForceDraw)) << "Force Draw stays";
  EXPECT_TRUE(Checked(ids::kTickwellEnabled)) << "auto-save stays";
}

TEST_F(MainWindow, TheSpinEditKeepsTheIntervalWithinItsBounds) {
  Open();
  ShowTab(launcher::pgHardwareAudio);
  ShowTab(launcher::pgGameplayTweaks);
  Type(ids::kTickwellInterval, "500");
  Click(ids::kDefaults);  // any handler takes the typed value first
  Type(ids::kTickwellInterval, "500");
  Click(ids::kForceDraw);
  Click(ids::kBorderless);
  EXPECT_EQ(Text(ids::kTickwellInterval), "120");
}

TEST_F(MainWindow, TickingModsThenLaunchMovesThemAndStartsTheGame) {
  Open();
  ShowTab(launcher::pgMods);
  ASSERT_EQ(Mods().size(), 2u);
  SetModTicked(0, false);  // Parks.dat off
  SetModTicked(1, true);   // Bridges.dat on
  Click(ids::kLaunch);
  EXPECT_EQ(launcher_->WaitForExit(), 0u);
  EXPECT_EQ(testsupport::ReadTextFile(disabled_ + "\\Parks.dat"), "parks");
  EXPECT_EQ(testsupport::ReadTextFile(plugins_ + "\\Bridges.dat"), "bridges");
  EXPECT_TRUE(testsupport::WaitUntil([&] { return testsupport::ReadTextFile(apps_ + "\\ZelnorRecord.txt").has_value(); }));
  EXPECT_TRUE(testsupport::ReadTextFile(current_ + "\\Quorvix.dat").has_value());
}

TEST_F(MainWindow, ExitWritesNeitherSettingsNorLogEvenWithARecord) {
  testsupport::WriteTextFile(current_ + "\\Quorvix.dat", "800x600\r\n0\r\n");  // "Loading User Data" fails
  Open();
  Click(ids::kExit);
  EXPECT_EQ(launcher_->WaitForExit(), 0u);
  EXPECT_EQ(testsupport::ReadTextFile(current_ + "\\Quorvix.dat"), "800x600\r\n0\r\n");
  EXPECT_FALSE(testsupport::ReadTextFile(current_ + "\\Quorvix.log").has_value());
}

TEST_F(MainWindow, TheCloseBoxWritesTheLogWhenSomethingFailedAndTellsThePlayer) {
  testsupport::WriteTextFile(current_ + "\\Quorvix.dat", "800x600\r\n0\r\n");
  Open();
  ::PostMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
  auto box = testsupport::WaitForMessageBox(launcher_->Id());
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "One or more errors occured during execution.\rPlease see \"Quorvix.log\" for more information.");
  testsupport::SaveScreenshot("e2e-window-end-of-run-message");
  testsupport::DismissMessageBox(box->box);
  EXPECT_EQ(launcher_->WaitForExit(), 0u);
  const auto log = testsupport::ReadLines(current_ + "\\Quorvix.log");
  EXPECT_NE(std::find_if(log.begin(), log.end(),
                         [](const std::string& l) { return l.find("Exeption whilst Loading User Data") != std::string::npos; }),
            log.end());
  EXPECT_EQ(testsupport::ReadTextFile(current_ + "\\Quorvix.dat"), "800x600\r\n0\r\n") << "closing saves no settings";
}

TEST_F(MainWindow, TheCloseBoxWithoutRecordsEndsSilently) {
  Open();
  ::PostMessageA(window_, WM_CLOSE, 0, 0);
  EXPECT_EQ(launcher_->WaitForExit(std::chrono::seconds(20)), 0u);
  EXPECT_FALSE(testsupport::ReadTextFile(current_ + "\\Quorvix.log").has_value());
}

}  // namespace
}  // namespace qv
