// The launcher's real window, driven by messages as a player's clicks and typing would.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "common/Text.h"
#include "launcher/src/SettingsPages.h"
#include "launcher/src/win32/ControlHelpers.h"
#include "launcher/src/win32/ControlIds.h"
#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

namespace ids = launcher::ids;
namespace controls = launcher::win32ui::controls;
using testsupport::ChildProcess;
using testsupport::FindControl;
using testsupport::TempFolder;
using testsupport::WindowText;

// An install laid out as usual with a home folder of its own (two mods: one switched on,
// one off), and the launcher started with "noupdate" in a current folder of its own.
class MainWindow : public ::testing::Test {
 protected:
  // Builds the whole layout under root_: Zelnor\Apps for the programs, and a home tree whose
  // Plugins holds active mods and Plugins_Disabled the switched-off ones.
  void SetUp() override {
    apps_ = root_ / "Zelnor\\Apps";
    current_ = root_ / "run";
    plugins_ = root_ / "home\\Documents\\Zelnor\\Plugins";
    disabled_ = root_ / "home\\Documents\\Zelnor\\Plugins_Disabled";
    // Parents come before children in this list, since CreateDirectoryA makes only one level at a
    // time.
    for (const std::string& folder :
         {root_ / "Zelnor", apps_, current_, root_ / "home", root_ / "home\\Documents", root_ / "home\\Documents\\Zelnor",
          plugins_, disabled_}) {
      ::CreateDirectoryA(folder.c_str(), nullptr);
    }
    for (const char* program : {"Quorvix.exe", "Tickwell.exe", "borderless.exe", "Zelnor.exe"}) {
      testsupport::CopyProgram(program, apps_);
    }
    // One file in each place the tests read: the game's rules beside its program, Parks.dat active
    // and Bridges.dat switched off.
    testsupport::WriteTextFile(apps_ + "\\Graphics Rules.sgr", "the game's own rules\r\n");
    testsupport::WriteTextFile(plugins_ + "\\Parks.dat", "parks");
    testsupport::WriteTextFile(disabled_ + "\\Bridges.dat", "bridges");
    home_ = std::make_unique<testsupport::PlayerHome>(root_.Path() + "\\home");
  }
  void TearDown() override {
    // Ends any copies still running, for example after a test failed before its own close, so the
    // next test starts with none.
    for (const char* program : {"Tickwell.exe", "borderless.exe", "Zelnor.exe", "Quorvix.exe"}) {
      testsupport::KillProcessesNamed(program);
    }
  }

  // Starts the launcher and waits for its window.
  void Open() {
    // noupdate keeps the launcher from handing off to the updater; current_ is its working folder,
    // where Quorvix.dat and Quorvix.log are later looked for.
    launcher_ = std::make_unique<ChildProcess>("\"" + apps_ + "\\Quorvix.exe\" noupdate", current_);
    // The window is looked up by this launcher's process id, so another launcher's window cannot
    // be taken for it.
    window_ = testsupport::WaitForWindowOf(launcher_->Id());
    ASSERT_NE(window_, nullptr);
  }
  // Each helper looks its control up afresh by id under window_, so no handle is kept between
  // steps.
  HWND Control(int id) { return FindControl(window_, id); }
  void Click(int id) { ::SendMessageA(Control(id), BM_CLICK, 0, 0); }
  bool Checked(int id) { return ::SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  std::string Text(int id) { return WindowText(Control(id)); }
  // WM_SETTEXT sets the text as a paste would and runs no click handler, so the value is taken
  // only when a later handler reads it.
  void Type(int id, const std::string& text) { ::SendMessageA(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())); }
  // TCM_GETCURSEL gives the selected tab's index, which the tests compare with the launcher::pg
  // page numbers.
  int ActivePage() { return static_cast<int>(::SendMessageA(Control(ids::kSettings), TCM_GETCURSEL, 0, 0)); }
  // A click on the page's tab.
  void ShowTab(int page) { testsupport::ClickTab(Control(ids::kSettings), launcher_->Id(), page); }
  // The mods list: (name, ticked) in its order.
  std::vector<std::pair<std::string, bool>> Mods() {
    HWND list = Control(ids::kMods);
    std::vector<std::pair<std::string, bool>> mods;
    // Each row costs its own cross-process text read, so this is slow on long lists.
    for (int i = 0; i < controls::ListViewCount(list); ++i) mods.emplace_back(ModText(i), controls::ListViewChecked(list, i));
    return mods;
  }
  std::string ModText(int index) {
    // The list lives in the launcher's process, so the LVITEMA and the text it points to must sit
    // in that process's memory: the item at the buffer's start, its text area right after.
    testsupport::RemoteBuffer buffer(launcher_->Id(), sizeof(LVITEMA) + MAX_PATH);
    LVITEMA item{};
    // pszText holds an address in the launcher's process, where the list writes the name.
    item.pszText = static_cast<char*>(buffer.Address()) + sizeof(LVITEMA);
    item.cchTextMax = MAX_PATH;
    buffer.Write(&item, sizeof item);
    ::SendMessageA(Control(ids::kMods), LVM_GETITEMTEXTA, static_cast<WPARAM>(index), buffer.Param());
    char text[MAX_PATH] = {};
    // Reads from the text area one byte short of the local array, so the last byte stays zero and
    // the string ends even for a name of MAX_PATH bytes.
    buffer.Read(text, sizeof text - 1, sizeof(LVITEMA));
    return text;
  }
  // A click on the mod's box when it is not as wanted.
  void SetModTicked(int index, bool ticked) {
    HWND list = Control(ids::kMods);
    // A click toggles the box, so none is made when the box is already as wanted.
    if (controls::ListViewChecked(list, index) == ticked) return;
    ASSERT_TRUE(testsupport::ClickListBox(list, launcher_->Id(), index));
    // Confirms the toggle happened, since a click beside the box would leave it unchanged.
    ASSERT_EQ(controls::ListViewChecked(list, index), ticked);
  }
  // The player leaves the interval's edit.
  void LeaveInterval() {
    // The edit's parent gets EN_KILLFOCUS as it would when focus moves away, without focus
    // actually moving.
    HWND edit = Control(ids::kTickwellInterval);
    ::SendMessageA(::GetParent(edit), WM_COMMAND, MAKEWPARAM(ids::kTickwellInterval, EN_KILLFOCUS),
                   reinterpret_cast<LPARAM>(edit));
  }
  // A zero wait only polls: no exit code means the process is still running.
  bool Running() { return !launcher_->WaitForExit(std::chrono::milliseconds(0)).has_value(); }

  // Holds everything the test creates; the string members are paths inside it.
  TempFolder root_;
  std::unique_ptr<testsupport::PlayerHome> home_;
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
  // Walks only the top level of the tree; each entry must be collapsed, and 11 are expected.
  for (HTREEITEM item = controls::TreeFirstChild(tree, TVI_ROOT); item; item = controls::TreeNextSibling(tree, item)) {
    ++roots;
    EXPECT_FALSE(controls::TreeExpanded(tree, item));
  }
  EXPECT_EQ(roots, 11);

  // One name per page for the screenshot files, for example e2e-window-tab-1-graphics for page 0.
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
  // Parks.dat lies in Plugins and is ticked, Bridges.dat lies in Plugins_Disabled and is not, and
  // the active one is listed first.
  EXPECT_EQ(Mods(), (std::vector<std::pair<std::string, bool>>{{"Parks.dat", true}, {"Bridges.dat", false}}));
}

TEST_F(MainWindow, TheLicenceWindowIsOneWindowHiddenWhenClosedAndShownAgain) {
  Open();
  ShowTab(launcher::pgAbout);
  HWND mit = Control(ids::kMIT);
  // Sends the static's click notification to its parent, as a click on the MIT Licence text would.
  auto clickMit = [&] { ::SendMessageA(::GetParent(mit), WM_COMMAND, MAKEWPARAM(ids::kMIT, STN_CLICKED), reinterpret_cast<LPARAM>(mit)); };
  clickMit();
  HWND licence = testsupport::WaitForWindow("Tfrm_MITSub", "MIT License");
  ASSERT_NE(licence, nullptr);
  EXPECT_TRUE(::IsWindowVisible(licence));
  EXPECT_TRUE(::GetWindowLongA(licence, GWL_EXSTYLE) & WS_EX_TOPMOST) << "it stays above the other windows";
  RECT client{};
  ::GetClientRect(licence, &client);
  // GetClientRect's left and top are 0, so right and bottom are the client area's width and
  // height.
  EXPECT_EQ(client.right, 158);
  EXPECT_EQ(client.bottom, 285);
  testsupport::SaveScreenshot("e2e-licence-window");

  // A second click while the window is open must not make another one.
  clickMit();
  int windows = 0;
  for (HWND w = ::FindWindowA("Tfrm_MITSub", nullptr); w; w = ::FindWindowExA(nullptr, w, "Tfrm_MITSub", nullptr)) ++windows;
  EXPECT_EQ(windows, 1);
  ::SendMessageA(licence, WM_CLOSE, 0, 0);
  EXPECT_TRUE(::IsWindow(licence)) << "closing hides it";
  EXPECT_FALSE(::IsWindowVisible(licence));
  // After WM_CLOSE hid it, the next click shows that same handle again rather than creating a new
  // window.
  clickMit();
  EXPECT_TRUE(::IsWindowVisible(licence));
  EXPECT_EQ(::FindWindowA("Tfrm_MITSub", "MIT License"), licence);
}

TEST_F(MainWindow, TheLogoLeadsToAboutAndTheHelpButtonExplainsForceDraw) {
  Open();
  ShowTab(launcher::pgPaths);
  // The logo's click goes to the main window itself and switches to About from another tab, here
  // Paths.
  HWND logo = Control(ids::kLogo);
  ::SendMessageA(window_, WM_COMMAND, MAKEWPARAM(ids::kLogo, STN_CLICKED), reinterpret_cast<LPARAM>(logo));
  EXPECT_EQ(ActivePage(), launcher::pgAbout);

  ShowTab(launcher::pgHardwareAudio);
  ::PostMessageA(Control(ids::kForceDrawHelp), BM_CLICK, 0, 0);  // the box is modal: posted, not sent
  auto box = testsupport::WaitForMessageBox(launcher_->Id());
  ASSERT_TRUE(box.has_value());
  // The two lines of the message are joined by a lone \r.
  EXPECT_EQ(box->text, "This Option Improves compatibility with some AMD/ATI cards.\rUse this if you lose detail when edge "
                       "scrolling!");
  testsupport::SaveScreenshot("e2e-force-draw-help");
  testsupport::DismissMessageBox(box->box);
}

TEST_F(MainWindow, ChoosingBorderlessSetsTheScreenSizeAgainAfterAnotherWasTyped) {
  Open();
  const std::string screen =
      std::to_string(::GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(::GetSystemMetrics(SM_CYSCREEN));
  // Any typed size is replaced by the screen's width x height when Borderless is chosen, for
  // example 1920x1080.
  Type(ids::kResolution, "800x600");
  Click(ids::kBorderless);
  EXPECT_EQ(Text(ids::kResolution), screen);
  // Switching to Windowed keeps the screen size that Borderless set.
  Click(ids::kWindowed);
  EXPECT_EQ(Text(ids::kResolution), screen);
  Type(ids::kResolution, "1280x1024");
  Click(ids::kBorderless);
  EXPECT_EQ(Text(ids::kResolution), screen);
  // Borderless and Windowed exclude each other.
  EXPECT_TRUE(Checked(ids::kBorderless));
  EXPECT_FALSE(Checked(ids::kWindowed));
}

TEST_F(MainWindow, DefaultsResetTheOptionsButForceDrawAndAutoSave) {
  Open();
  // Each option is moved off its default first, so the checks after Defaults show what was reset.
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
  // Force Draw and Tickwell's Enable were clicked before Defaults and remain on after it.
  EXPECT_TRUE(Checked(ids::kForceDraw)) << "Force Draw stays";
  EXPECT_TRUE(Checked(ids::kTickwellEnabled)) << "auto-save stays";
}

TEST_F(MainWindow, TheSpinEditKeepsTheIntervalWithinItsBounds) {
  Open();
  ShowTab(launcher::pgHardwareAudio);
  ShowTab(launcher::pgGameplayTweaks);
  // 500 is above the interval's upper bound of 120.
  Type(ids::kTickwellInterval, "500");
  Click(ids::kDefaults);  // any handler takes the typed value first
  Type(ids::kTickwellInterval, "500");
  // Force Draw's and Borderless's handlers each read the typed 500 and keep it as 120.
  Click(ids::kForceDraw);
  Click(ids::kBorderless);
  EXPECT_EQ(Text(ids::kTickwellInterval), "120");
}

// Text can reach the interval's edit by pasting (its number style stops only typed letters):
// digits of any length are a number within 1..120, other text leaves the last value, which
// the edit shows again when the player leaves it; and every handler keeps working.
TEST_F(MainWindow, PastedIntervalTextIsANumberOrNothingAndNeverStopsTheHandlers) {
  Open();
  ShowTab(launcher::pgGameplayTweaks);
  // 45 becomes the last valid value the cases below start from.
  Type(ids::kTickwellInterval, "45");
  LeaveInterval();
  EXPECT_EQ(Text(ids::kTickwellInterval), "45");
  struct Case {
    const char* pasted;
    const char* shown;
  };
  // Traced in order: abc is not digits and keeps 45; 1234567890 is capped at 120; empty text keeps
  // 120; 0 is raised to 1; -5 and " 7" are not all digits and keep that 1; 0042 reads as 42.
  for (const Case& c : {Case{"abc", "45"}, {"1234567890", "120"}, {"", "120"}, {"0", "1"}, {"-5", "1"}, {" 7", "1"},
                        {"0042", "42"}}) {
    Type(ids::kTickwellInterval, c.pasted);
    LeaveInterval();
    EXPECT_EQ(Text(ids::kTickwellInterval), c.shown) << '"' << c.pasted << '"';
  }

  const std::string screen =
      std::to_string(::GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(::GetSystemMetrics(SM_CYSCREEN));
  // Non-numeric text left in the edit must not stop another control's handler.
  Type(ids::kTickwellInterval, "abc");
  Type(ids::kResolution, "800x600");
  Click(ids::kBorderless);
  EXPECT_EQ(Text(ids::kResolution), screen) << "the Borderless handler ran";
  // The Borderless handler put back the last value, 42.
  EXPECT_EQ(Text(ids::kTickwellInterval), "42");
  Type(ids::kTickwellInterval, "x");
  Type(ids::kPriority, "Low");
  Click(ids::kDefaults);
  EXPECT_EQ(Text(ids::kTickwellInterval), "10") << "Defaults ran";
  // Changing tab with nothing usable in the edit still works.
  ShowTab(launcher::pgMods);
  EXPECT_EQ(ActivePage(), launcher::pgMods);
  ShowTab(launcher::pgGameplayTweaks);
  // Garbage is left in the edit to show the close box is not blocked by it.
  Type(ids::kTickwellInterval, "abc");
  ::PostMessageA(window_, WM_CLOSE, 0, 0);
  EXPECT_EQ(launcher_->WaitForExit(), 0u) << "the close box still ends the program";
}

TEST_F(MainWindow, CtrlTabTurnsThePageEvenWithNoNumberInTheInterval) {
  Open();
  ShowTab(launcher::pgGameplayTweaks);
  Type(ids::kTickwellInterval, "abc");
  // Keyboard input goes to the foreground window, so the launcher must be in front before Ctrl+Tab
  // is pressed.
  ASSERT_TRUE(testsupport::BringToFront(window_));
  testsupport::PressWithControl(VK_TAB);
  // Stops early if the launcher has ended, so a crash is reported by the next assertion; Ctrl+Tab
  // from Gameplay Tweaks leads to Mods, the next page.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !Running() || ActivePage() == launcher::pgMods; },
                                     std::chrono::seconds(5)));
  ASSERT_TRUE(Running()) << "the launcher lives on";
  EXPECT_EQ(ActivePage(), launcher::pgMods);
  Click(ids::kExit);
  EXPECT_EQ(launcher_->WaitForExit(), 0u);
}

// A tool window's frame (small caption, close box only), yet a taskbar button and an Alt+Tab
// entry with the program's caption and icon: an unowned window with WS_EX_APPWINDOW. (What
// the desktop makes of it under Wine, icons included, is checked by TaskbarEntry.sh.)
TEST_F(MainWindow, TheToolWindowIsAnUnownedAppWindow) {
  Open();
  const auto exStyle = static_cast<DWORD>(::GetWindowLongA(window_, GWL_EXSTYLE));
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
  EXPECT_EQ(::GetWindow(window_, GW_OWNER), nullptr);
  const auto style = static_cast<DWORD>(::GetWindowLongA(window_, GWL_STYLE));
  // Of these frame bits only caption and system menu are set: no minimise or maximise box and no
  // sizing border.
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), WS_CAPTION | WS_SYSMENU);
}

// A mod's name outside the system's code page is shown as it is, not with "?".
TEST_F(MainWindow, TheModsListShowsNamesOutsideTheCodePage) {
  const std::wstring name = L"\u516c\u5712 \u0396\u03ad\u03c6\u03c5\u03c1\u03bf\u03c2.dat";  // 公園 Ζέφυρος.dat
  // Widens each byte of the narrow path, which gives the right text for an ASCII path.
  const std::wstring plugins(plugins_.begin(), plugins_.end());
  // The temporary handle creates an empty file under the wide name; CREATE_NEW fails if it already
  // exists.
  win32::FileHandle(::CreateFileW((plugins + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  Open();
  ShowTab(launcher::pgMods);
  HWND list = Control(ids::kMods);
  std::vector<std::wstring> shown;
  // Same remote layout as ModText but with wide text, so the name reaches the test without any
  // code page conversion.
  testsupport::RemoteBuffer buffer(launcher_->Id(), sizeof(LVITEMW) + MAX_PATH * sizeof(wchar_t));
  for (int i = 0; i < controls::ListViewCount(list); ++i) {
    LVITEMW item{};
    item.pszText = reinterpret_cast<wchar_t*>(static_cast<char*>(buffer.Address()) + sizeof(LVITEMW));
    item.cchTextMax = MAX_PATH;
    buffer.Write(&item, sizeof item);
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), buffer.Param());
    wchar_t text[MAX_PATH] = {};
    // One wchar_t short of the array, so the last character stays zero.
    buffer.Read(text, sizeof text - sizeof(wchar_t), sizeof(LVITEMW));
    shown.emplace_back(text);
  }
  EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end());
  testsupport::SaveScreenshot("e2e-mods-any-name");
}

TEST_F(MainWindow, TickingModsThenLaunchMovesThemAndStartsTheGame) {
  Open();
  ShowTab(launcher::pgMods);
  ASSERT_EQ(Mods().size(), 2u);
  // Indices follow the list's order, Parks.dat then Bridges.dat, as the first test shows.
  SetModTicked(0, false);  // Parks.dat off
  SetModTicked(1, true);   // Bridges.dat on
  Click(ids::kLaunch);
  EXPECT_EQ(launcher_->WaitForExit(), 0u);
  // Launch moves each mod's file to the folder matching its box: Parks.dat to Plugins_Disabled,
  // Bridges.dat to Plugins.
  EXPECT_EQ(testsupport::ReadTextFile(disabled_ + "\\Parks.dat"), "parks");
  EXPECT_EQ(testsupport::ReadTextFile(plugins_ + "\\Bridges.dat"), "bridges");
  // The launcher has already ended; the game's record may appear later, so it is polled for.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return testsupport::ReadTextFile(apps_ + "\\ZelnorRecord.txt").has_value(); }));
  // Launch also saves the settings in the launcher's working folder.
  EXPECT_TRUE(testsupport::ReadTextFile(current_ + "\\Quorvix.dat").has_value());
}

// The names in a folder, "." and ".." aside.
std::set<std::string> FolderNames(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATAA found{};
  // An empty set is returned when the folder can't be searched, for example when it does not
  // exist.
  HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.insert(name);
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
  return names;
}

// A player's collection of thousands: the list shows them all, its last mod is unticked by a
// click on its box, ticked by Space and unticked again, and Launch moves that one alone.
TEST_F(MainWindow, InAListOfThousandsTheLastModTicksByItsBoxAndBySpaceAndLaunchMovesItAlone) {
  // Leaves Plugins_Disabled empty, so after Launch it holds only the mod unticked here.
  ASSERT_TRUE(::DeleteFileA((disabled_ + "\\Bridges.dat").c_str()));
  // 5000 names from Lot 10000.dat to Lot 14999.dat; with Parks.dat the list has 5001 rows, the
  // last at index 5000.
  for (int i = 0; i < 5000; ++i) {
    win32::FileHandle(::CreateFileA((plugins_ + "\\Lot " + std::to_string(10000 + i) + ".dat").c_str(), GENERIC_WRITE, 0,
                                    nullptr, CREATE_NEW, 0, nullptr));
  }
  Open();
  ShowTab(launcher::pgMods);
  HWND list = Control(ids::kMods);
  ASSERT_EQ(controls::ListViewCount(list), 5001);
  const int last = 5000;
  // The last row's name is read from the list rather than assumed, as the test does not fix the
  // sort order.
  const std::string name = ModText(last);
  ASSERT_TRUE(controls::ListViewChecked(list, last));

  ASSERT_TRUE(testsupport::ClickListBox(list, launcher_->Id(), last));
  // Next, WM_KEYDOWN with lParam 1 (one press) sends Space to the row whose box was just clicked,
  // toggling it.
  EXPECT_FALSE(controls::ListViewChecked(list, last)) << "the click on the box";
  ::SendMessageA(list, WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_TRUE(controls::ListViewChecked(list, last)) << "Space on the mod whose box was clicked";
  ::SendMessageA(list, WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_FALSE(controls::ListViewChecked(list, last)) << "Space again";
  testsupport::SaveScreenshot("e2e-mods-long-list");
  int ticked = 0;
  // Only the one row differs: 5001 rows minus the unticked one gives 5000.
  for (int i = 0; i < 5001; ++i) ticked += controls::ListViewChecked(list, i) ? 1 : 0;
  EXPECT_EQ(ticked, 5000) << "the others as they were";

  Click(ids::kLaunch);
  EXPECT_EQ(launcher_->WaitForExit(), 0u);
  EXPECT_EQ(FolderNames(disabled_), std::set<std::string>{name});
  const auto active = FolderNames(plugins_);
  EXPECT_EQ(active.size(), 5000u);
  EXPECT_EQ(active.count(name), 0u);
}

// The list's menu, its "Install Mods..." and the open dialog, as a player uses them: an
// archive from the internet and a plug-in file, both from the downloads folder.
TEST_F(MainWindow, ModsInstalledThroughTheListsMenuAreTickedAndTheLaunchedGameFindsThem) {
  const std::string downloads = root_ / "Downloads";
  ::CreateDirectoryA(downloads.c_str(), nullptr);
  ASSERT_TRUE(::CopyFileA((std::string(QV_TEST_ARCHIVES) + "\\Wrapped.zip").c_str(), (downloads + "\\Wrapped.zip").c_str(),
                          FALSE));
  testsupport::WriteTextFile(downloads + "\\Harbour.dat", "harbour");
  // Trees.dat is already in Plugins with the text mine, so the archive's Trees.dat is skipped and
  // this file survives.
  testsupport::WriteTextFile(plugins_ + "\\Trees.dat", "mine");  // taken: the archive's stays out
  Open();
  ShowTab(launcher::pgMods);
  const auto listed = Mods();
  const auto parks = std::find_if(listed.begin(), listed.end(), [](const auto& m) { return m.first == "Parks.dat"; });
  ASSERT_NE(parks, listed.end());
  // Parks.dat is found by name because new mods change the order; it is unticked now and must stay
  // so after the install.
  SetModTicked(static_cast<int>(parks - listed.begin()), false);  // off, not launched yet

  // A right-click on the list opens its menu; its first item is "Install Mods...".
  HWND list = Control(ids::kMods);
  // The menu is asked for at a point 60 by 40 pixels into the list, in the screen coordinates
  // WM_CONTEXTMENU takes.
  RECT area{};
  ::GetWindowRect(list, &area);
  ::PostMessageA(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(area.left + 60, area.top + 40));
  HWND menu = nullptr;
  ASSERT_TRUE(testsupport::WaitUntil([&] {
    // #32768 is the system class of popup menus; the window may exist before it shows, so
    // visibility is also required.
    menu = ::FindWindowA("#32768", nullptr);
    return menu && ::IsWindowVisible(menu);
  }));
  testsupport::SaveScreenshot("e2e-mods-menu");
  ::PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  ::PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);

  // The open dialog: to the downloads folder, then both files chosen at once.
  auto dialog = testsupport::WaitForMessageBox(launcher_->Id());
  ASSERT_TRUE(dialog.has_value());
  EXPECT_EQ(dialog->caption, "Install Mods");
  HWND name = ::GetDlgItem(dialog->box, 0x47C);  // the "File name:" box
  ASSERT_NE(name, nullptr);
  // First the folder path with OK, which moves the dialog into Downloads, then both quoted names
  // with OK to pick them together.
  for (const std::string& typed : {downloads, std::string("\"Wrapped.zip\" \"Harbour.dat\"")}) {
    ::SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
    ::SendMessageA(::GetDlgItem(dialog->box, IDOK), BM_CLICK, 0, 0);
  }
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !::IsWindow(dialog->box); }));

  auto box = testsupport::WaitForMessageBox(launcher_->Id());
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, "Quorvix");
  EXPECT_EQ(box->text,
            "Installed:\n    Forest (from Wrapped.zip)\n    Harbour.dat\n\n"
            "Skipped:\n    Trees.dat (from Wrapped.zip): a mod of that name is already in the mods folder");
  testsupport::SaveScreenshot("e2e-mods-installed");
  // Behind the message the list already shows the new mods, ticked as the active ones are;
  // Parks.dat stays as the player left it.
  const auto mods = Mods();
  using Ticks = std::set<std::pair<std::string, bool>>;
  // Compared as sets since the order of new rows is not fixed; the archive's folder mod Forest and
  // Harbour.dat come in ticked, and Trees.dat is the player's own file, still ticked.
  EXPECT_EQ(Ticks(mods.begin(), mods.end()), (Ticks{{"Parks.dat", false},
                                                    {"Trees.dat", true},
                                                    {"Forest", true},
                                                    {"Harbour.dat", true},
                                                    {"Bridges.dat", false}}));
  testsupport::DismissMessageBox(box->box);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !::IsWindow(box->box); }));
  Click(ids::kLaunch);
  EXPECT_EQ(launcher_->WaitForExit(), 0u);
  // Forest is installed as a folder holding the archive's oak.dat.
  EXPECT_EQ(testsupport::ReadTextFile(plugins_ + "\\Forest\\oak.dat"), "oak");
  EXPECT_EQ(testsupport::ReadTextFile(plugins_ + "\\Trees.dat"), "mine");
  EXPECT_TRUE(testsupport::ReadTextFile(downloads + "\\Wrapped.zip").has_value()) << "the download stays";
  std::set<std::string> seen;
  ASSERT_TRUE(testsupport::WaitUntil([&] {
    for (const auto& line : testsupport::ReadLines(apps_ + "\\ZelnorRecord.txt")) {
      // Lines starting with "plugin: " name what the game found; substr(8) drops that 8-character
      // prefix.
      if (line.rfind("plugin: ", 0) == 0) seen.insert(line.substr(8));
    }
    return !seen.empty();
  }));
  // Parks.dat and Bridges.dat are unticked, so the game sees only the three active mods.
  EXPECT_EQ(seen, (std::set<std::string>{"Trees.dat", "Forest", "Harbour.dat"}));
}

TEST_F(MainWindow, ExitWritesNeitherSettingsNorLogEvenWithARecord) {
  testsupport::WriteTextFile(current_ + "\\Quorvix.dat", "800x600\r\n0\r\n");  // "Loading User Data" fails
  Open();
  Click(ids::kExit);
  EXPECT_EQ(launcher_->WaitForExit(), 0u);
  // Exit leaves the file exactly as written and creates no log.
  EXPECT_EQ(testsupport::ReadTextFile(current_ + "\\Quorvix.dat"), "800x600\r\n0\r\n");
  EXPECT_FALSE(testsupport::ReadTextFile(current_ + "\\Quorvix.log").has_value());
}

TEST_F(MainWindow, TheCloseBoxWritesTheLogWhenSomethingFailedAndTellsThePlayer) {
  testsupport::WriteTextFile(current_ + "\\Quorvix.dat", "800x600\r\n0\r\n");
  Open();
  ::PostMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
  // SC_CLOSE, as from the close box, reports the failed load before the program ends.
  auto box = testsupport::WaitForMessageBox(launcher_->Id());
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "One or more errors occured during execution.\rPlease see \"Quorvix.log\" for more information.");
  testsupport::SaveScreenshot("e2e-window-end-of-run-message");
  testsupport::DismissMessageBox(box->box);
  EXPECT_EQ(launcher_->WaitForExit(), 0u);
  const auto log = testsupport::ReadLines(current_ + "\\Quorvix.log");
  // The search text must match the logged line exactly, spelling included.
  EXPECT_NE(std::find_if(log.begin(), log.end(),
                         [](const std::string& l) { return l.find("Exeption whilst Loading User Data") != std::string::npos; }),
            log.end());
  EXPECT_EQ(testsupport::ReadTextFile(current_ + "\\Quorvix.dat"), "800x600\r\n0\r\n") << "closing saves no settings";
}

TEST_F(MainWindow, TheCloseBoxWithoutRecordsEndsSilently) {
  Open();
  ::PostMessageA(window_, WM_CLOSE, 0, 0);
  // With nothing to report there is no box to dismiss; the 20-second wait bounds a launcher that
  // does not end.
  EXPECT_EQ(launcher_->WaitForExit(std::chrono::seconds(20)), 0u);
  EXPECT_FALSE(testsupport::ReadTextFile(current_ + "\\Quorvix.log").has_value());
}

}  // namespace
}  // namespace qv
