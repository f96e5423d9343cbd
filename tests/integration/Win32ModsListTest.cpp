// The mods list as a player uses it: a virtual list whose names and ticks are the model's, a
// click on a box, Space on one mod or a selection, Ctrl+A, typing a name, Refresh. The
// launcher's window runs in this process; the model is read once the window has ended.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "launcher/src/SettingsPages.h"
#include "launcher/src/win32/ControlHelpers.h"
#include "launcher/src/win32/ControlIds.h"
#include "tests/integration/WindowOnThread.h"
#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

namespace ids = launcher::ids;
namespace controls = launcher::win32ui::controls;
using testsupport::TempFolder;

class Win32ModsList : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& folder : {root_ / "Apps", root_ / "run", root_ / "home", root_ / "home\\Documents",
                                      root_ / "home\\Documents\\Zelnor", plugins_, disabled_}) {
      ::CreateDirectoryA(folder.c_str(), nullptr);
    }
    for (const char* mod : {"Avenue.dat", "Bridges.dat", "Canal.dat", "Docks.dat"}) {
      testsupport::WriteTextFile(plugins_ + "\\" + mod, mod);
    }
    testsupport::WriteTextFile(disabled_ + "\\Estate.dat", "estate");
    window_ = std::make_unique<testsupport::WindowOnThread>(root_.Path());
    ASSERT_NE(window_->Main(), nullptr);
    testsupport::ClickTab(window_->Control(ids::kSettings), ::GetCurrentProcessId(), launcher::pgMods);
    list_ = window_->Control(ids::kMods);
    ASSERT_NE(list_, nullptr);
  }

  // Each mod's row by its name.
  std::map<std::string, int> Rows() {
    std::map<std::string, int> rows;
    for (int i = 0; i < controls::ListViewCount(list_); ++i) rows[controls::ListViewText(list_, i)] = i;
    return rows;
  }
  std::map<std::string, bool> Ticks() {
    std::map<std::string, bool> ticks;
    for (const auto& [name, row] : Rows()) ticks[name] = controls::ListViewChecked(list_, row);
    return ticks;
  }
  void SetState(int row, UINT mask, UINT state) {
    LVITEMA item{};
    item.stateMask = mask;
    item.state = state;
    ::SendMessageA(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  int Focused() { return static_cast<int>(::SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)); }
  int SelectedCount() { return static_cast<int>(::SendMessageA(list_, LVM_GETSELECTEDCOUNT, 0, 0)); }
  void Press(WPARAM key, WPARAM character = 0) {
    // A repeat count of one, as the keyboard gives; the list takes no letter without it.
    ::SendMessageA(list_, WM_KEYDOWN, key, 1);
    if (character) ::SendMessageA(list_, WM_CHAR, character, 1);
    ::SendMessageA(list_, WM_KEYUP, key, 0xC0000001);
  }

  TempFolder root_;
  std::string plugins_ = root_ / "home\\Documents\\Zelnor\\Plugins";
  std::string disabled_ = root_ / "home\\Documents\\Zelnor\\Plugins_Disabled";
  std::unique_ptr<testsupport::WindowOnThread> window_;
  HWND list_ = nullptr;
};

TEST_F(Win32ModsList, TheListHoldsNoItemsOfItsOwnAndShowsTheModelsNamesAndTicks) {
  const auto style = static_cast<DWORD>(::GetWindowLongA(list_, GWL_STYLE));
  EXPECT_TRUE(style & LVS_OWNERDATA);
  EXPECT_FALSE(style & LVS_SINGLESEL) << "several mods can be selected";
  EXPECT_EQ(Ticks(), (std::map<std::string, bool>{
                         {"Avenue.dat", true}, {"Bridges.dat", true}, {"Canal.dat", true}, {"Docks.dat", true},
                         {"Estate.dat", false}}));
}

TEST_F(Win32ModsList, ABoxClickTicksOneModAndSpaceTurnsTheFocusedOneOrTheWholeSelection) {
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  // A click on a box: that mod alone, the selection untouched, the focus on it.
  ASSERT_TRUE(testsupport::ClickListBox(list_, ::GetCurrentProcessId(), rows["Canal.dat"]));
  EXPECT_FALSE(controls::ListViewChecked(list_, rows["Canal.dat"]));
  EXPECT_EQ(SelectedCount(), 0);
  EXPECT_EQ(Focused(), rows["Canal.dat"]);
  ASSERT_TRUE(testsupport::ClickListBox(list_, ::GetCurrentProcessId(), rows["Docks.dat"]));
  EXPECT_FALSE(controls::ListViewChecked(list_, rows["Docks.dat"]));

  // Space on a selection: every selected mod ends as the focused one does (Canal, already
  // unticked, stays so rather than turning over on its own).
  for (const char* name : {"Avenue.dat", "Bridges.dat", "Canal.dat"}) SetState(rows[name], LVIS_SELECTED, LVIS_SELECTED);
  SetState(rows["Bridges.dat"], LVIS_FOCUSED, LVIS_FOCUSED);
  Press(VK_SPACE, ' ');
  EXPECT_EQ(Ticks(), (std::map<std::string, bool>{
                         {"Avenue.dat", false}, {"Bridges.dat", false}, {"Canal.dat", false}, {"Docks.dat", false},
                         {"Estate.dat", false}}));
  Press(VK_SPACE, ' ');
  EXPECT_EQ(Ticks(), (std::map<std::string, bool>{
                         {"Avenue.dat", true}, {"Bridges.dat", true}, {"Canal.dat", true}, {"Docks.dat", false},
                         {"Estate.dat", false}}));
  // Space on a focused mod outside the selection: that mod alone.
  SetState(rows["Estate.dat"], LVIS_FOCUSED, LVIS_FOCUSED);
  Press(VK_SPACE, ' ');
  const auto shown = Ticks();
  EXPECT_EQ(shown, (std::map<std::string, bool>{
                       {"Avenue.dat", true}, {"Bridges.dat", true}, {"Canal.dat", true}, {"Docks.dat", false},
                       {"Estate.dat", true}}));

  // What the list showed is what the model holds.
  window_->Exit();
  const auto& mods = window_->Form().cls_Mods;
  ASSERT_EQ(mods.Count(), 5);
  for (int i = 0; i < mods.Count(); ++i) EXPECT_EQ(mods.Checked(i), shown.at(mods.Text(i))) << mods.Text(i);
}

TEST_F(Win32ModsList, TypingANameGoesToItAndCtrlASelectsEveryMod) {
  const auto rows = Rows();
  Press('D', 'd');
  EXPECT_EQ(Focused(), rows.at("Docks.dat"));
  EXPECT_TRUE(controls::ListViewChecked(list_, rows.at("Docks.dat"))) << "a letter ticks nothing";

  // Ctrl+A from the keyboard, the list having the focus.
  ASSERT_TRUE(testsupport::ClickListBox(list_, ::GetCurrentProcessId(), rows.at("Avenue.dat")));
  ASSERT_TRUE(testsupport::BringToFront(window_->Main()));
  testsupport::PressWithControl('A');
  EXPECT_TRUE(testsupport::WaitUntil([&] { return SelectedCount() == 5; })) << SelectedCount();
}

TEST_F(Win32ModsList, RefreshShowsTheFoldersAsTheyAreNowAtAnyLength) {
  for (int i = 0; i < 300; ++i) testsupport::WriteTextFile(plugins_ + "\\Lot " + std::to_string(1000 + i) + ".dat", "lot");
  ::SendMessageA(window_->Control(ids::kModsRefresh), BM_CLICK, 0, 0);
  EXPECT_EQ(controls::ListViewCount(list_), 305);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 305u);
  EXPECT_TRUE(controls::ListViewChecked(list_, rows.at("Lot 1299.dat")));
  EXPECT_FALSE(controls::ListViewChecked(list_, rows.at("Estate.dat")));

  // The last row (the disabled mod), scrolled to and ticked; then the folder shrinks and
  // Refresh shows it so, the tick given up with the scan as always.
  ASSERT_EQ(rows.at("Estate.dat"), 304);
  ASSERT_TRUE(testsupport::ClickListBox(list_, ::GetCurrentProcessId(), 304));
  EXPECT_TRUE(controls::ListViewChecked(list_, 304));
  for (int i = 0; i < 300; ++i) ::DeleteFileA((plugins_ + "\\Lot " + std::to_string(1000 + i) + ".dat").c_str());
  ::SendMessageA(window_->Control(ids::kModsRefresh), BM_CLICK, 0, 0);
  EXPECT_EQ(controls::ListViewCount(list_), 5);
  EXPECT_EQ(Ticks(), (std::map<std::string, bool>{
                         {"Avenue.dat", true}, {"Bridges.dat", true}, {"Canal.dat", true}, {"Docks.dat", true},
                         {"Estate.dat", false}}));
  testsupport::SaveScreenshot("integration-mods-after-refresh");
}

}  // namespace
}  // namespace qv
