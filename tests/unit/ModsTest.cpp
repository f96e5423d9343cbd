// The mod list and the moves that apply the player's choice, over the fake folder tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "launcher/src/Failure.h"
#include "tests/unit/support/LauncherFixture.h"

namespace qv::launcher {
namespace {

using fakes::FakeFileSystem;
using Op = FakeFileSystem::Op;
namespace attr = platform::attr;

// Both folders share a parent, which the scan tests create or leave out on purpose.
const std::string kActive = "C:\\Users\\Player\\Documents\\Zelnor\\Plugins";
const std::string kDisabled = "C:\\Users\\Player\\Documents\\Zelnor\\Plugins_Disabled";

class ModsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.edt_ModsPath.text = kActive;
    form_.edt_ModsDiabledPath.text = kDisabled;
  }
  FakeFileSystem& fs() { return fake_.files; }
  // The check list as (text, ticked) pairs.
  std::vector<std::pair<std::string, bool>> Items() const {
    std::vector<std::pair<std::string, bool>> items;
    for (int i = 0; i < form_.cls_Mods.Count(); ++i) items.emplace_back(form_.cls_Mods.Text(i), form_.cls_Mods.Checked(i));
    return items;
  }
  // The same name can be an item in both groups, so the match also requires the item's PluginList
  // entry to be in the wanted group. The first match wins.
  void Tick(const std::string& name, bool ticked, bool inActiveGroup) {
    for (int i = 0; i < form_.cls_Mods.Count(); ++i) {
      if (form_.cls_Mods.Text(i) == name && form_.PluginList[static_cast<std::size_t>(i)].Enabled == inActiveGroup) {
        form_.cls_Mods.SetChecked(i, ticked);
        return;
      }
    }
    ADD_FAILURE() << "no item " << name;
  }
  // The records of the diagnostic log: (code, context, message).
  std::vector<std::tuple<std::string, std::string, std::string>> Records() const {
    std::vector<std::tuple<std::string, std::string, std::string>> records;
    const auto& log = form_.ExceptionHandler->ExceptionLog;
    for (std::size_t i = 0; i + 5 < log.size(); ++i) {
      if (log[i].rfind("- Description: ", 0) == 0) {
        records.emplace_back(log[i + 1].substr(8), log[i].substr(15), log[i + 4].substr(18));
      }
    }
    return records;
  }
  // File moves and folder moves go through different operations, so both counts are summed.
  int MovesMade() const {
    return fake_.files.Count(Op::Move) + fake_.files.Count(Op::ShellMove);
  }

  testsupport::FakeLauncherPlatform fake_;
  Tfrm_LauncherMain form_{fake_.platform};
};

// Hidden entries and volume labels are left out, while system and read-only entries are listed.
// SetListingOrder shows that items follow the folder listing, not a sort. The active group comes
// first, ticked; the disabled group is unticked; and a name in both folders gives two items.
TEST_F(ModsTest, TheScanListsBothFoldersInListingOrderActiveFirstSkippingDotsHiddenAndVolumeLabels) {
  fs().AddFile(kActive + "\\Parks.dat");
  fs().AddFolder(kActive + "\\Night Lights");
  fs().AddFile(kActive + "\\Night Lights\\lamps.dat");  // inside a mod: not an item of its own
  fs().AddFile(kActive + "\\secret.dat", "", attr::kHidden);
  fs().AddFolder(kActive + "\\.cache", attr::kHidden);
  fs().AddFile(kActive + "\\Label", "", attr::kVolumeLabel);
  fs().AddFile(kActive + "\\System Mod.dat", "", attr::kSystem);
  fs().AddFile(kActive + "\\Locked Mod.dat", "", attr::kReadOnly);
  fs().AddFile(kDisabled + "\\Old Bridges.dat");
  fs().AddFile(kDisabled + "\\Parks.dat");
  fs().SetListingOrder(kActive, {"System Mod.dat", "Parks.dat"});

  form_.btn_ModsRefreshClick();
  EXPECT_EQ(Items(), (std::vector<std::pair<std::string, bool>>{{"System Mod.dat", true},
                                                                {"Parks.dat", true},
                                                                {"Night Lights", true},
                                                                {"Locked Mod.dat", true},
                                                                {"Old Bridges.dat", false},
                                                                {"Parks.dat", false}}));
  // Entries inside a mod folder, like lamps.dat, are not items, so Night Lights sits at index 2
  // behind the two reordered files.
  EXPECT_EQ(form_.PluginList[2], (TZelnorPlugin{true, true, "Night Lights"}));
  EXPECT_EQ(form_.PluginList[5], (TZelnorPlugin{false, false, "Parks.dat"}));
}

TEST_F(ModsTest, MissingFoldersGiveNothingAndTheDisabledOneIsCreatedWhenItsParentExists) {
  // Only the parent exists here: the missing active folder lists nothing, and the disabled folder
  // is created inside that parent.
  fs().AddFolder("C:\\Users\\Player\\Documents\\Zelnor");
  form_.RefreshModList();
  EXPECT_EQ(form_.cls_Mods.Count(), 0);
  EXPECT_TRUE(platform::FolderExists(fs(), kDisabled));

  // This disabled folder's parent is missing, so it is not created. The active folder is still
  // listed.
  form_.edt_ModsDiabledPath.text = "C:\\Nowhere\\Deeper\\Disabled";
  fs().AddFile(kActive + "\\a.dat");
  form_.RefreshModList();
  EXPECT_FALSE(fs().Exists("C:\\Nowhere"));
  EXPECT_EQ(Items(), (std::vector<std::pair<std::string, bool>>{{"a.dat", true}}));
}

TEST_F(ModsTest, EmptyFolderTextsListNothingAndMoveNothing) {
  fs().AddFile("C:\\root-file.dat");
  fs().AddFolder("C:\\Windows");
  fs().AddFile(kActive + "\\a.dat");
  // An empty disabled text still lists the active folder, but applying an untick must move
  // nothing.
  form_.edt_ModsDiabledPath.text = "";
  form_.RefreshModList();
  EXPECT_EQ(Items(), (std::vector<std::pair<std::string, bool>>{{"a.dat", true}}));
  Tick("a.dat", false, true);
  form_.ApplyModSelection();
  EXPECT_EQ(MovesMade(), 0);
  EXPECT_TRUE(fs().Exists(kActive + "\\a.dat"));

  // The root of C: holds entries, yet an empty active text must list none of them.
  form_.edt_ModsPath.text = "";
  form_.edt_ModsDiabledPath.text = kDisabled;
  form_.RefreshModList();
  EXPECT_EQ(form_.cls_Mods.Count(), 0) << "not the current drive's root";
}

TEST_F(ModsTest, TicksMoveFilesAndFoldersBothWaysWithTheirContent) {
  fs().AddFile(kActive + "\\Parks.dat", "parks");
  fs().AddFolder(kActive + "\\Night Lights");
  fs().AddFile(kActive + "\\Night Lights\\lamps.dat", "lamps");
  fs().AddFile(kDisabled + "\\Bridges.dat", "bridges");
  fs().AddFile(kDisabled + "\\Trams\\tram.dat", "tram");
  form_.RefreshModList();
  Tick("Parks.dat", false, true);
  Tick("Night Lights", false, true);
  Tick("Bridges.dat", true, false);
  Tick("Trams", true, false);
  form_.ApplyModSelection();
  EXPECT_EQ(fs().ReadWhole(kDisabled + "\\Parks.dat"), "parks");
  EXPECT_EQ(fs().ReadWhole(kDisabled + "\\Night Lights\\lamps.dat"), "lamps");
  EXPECT_EQ(fs().ReadWhole(kActive + "\\Bridges.dat"), "bridges");
  EXPECT_EQ(fs().ReadWhole(kActive + "\\Trams\\tram.dat"), "tram");
  // Folders go through the shell move and files through the plain move. The counts show each path
  // is taken twice.
  EXPECT_EQ(fs().Count(Op::ShellMove), 2) << "folders move through the shell";
  EXPECT_EQ(fs().Count(Op::Move), 2) << "files move by MoveFile";
  // PluginList keeps the state from the scan until the next RefreshModList.
  EXPECT_EQ(form_.PluginList[0].Enabled, true) << "the list is not updated after the moves";

  form_.RefreshModList();
  // After the rescan, the active group (Bridges, Trams) comes before the disabled group (Parks,
  // Night Lights).
  EXPECT_EQ(Items(), (std::vector<std::pair<std::string, bool>>{
                         {"Bridges.dat", true}, {"Trams", true}, {"Parks.dat", false}, {"Night Lights", false}}));
}

TEST_F(ModsTest, ALaunchWithoutChangesMovesNothingAndRefreshRestoresTheTicks) {
  fs().AddFile(kActive + "\\a.dat");
  fs().AddFile(kDisabled + "\\b.dat");
  form_.RefreshModList();
  // Every tick still matches its folder, so nothing is moved.
  form_.ApplyModSelection();
  EXPECT_EQ(MovesMade(), 0);

  Tick("a.dat", false, true);
  Tick("b.dat", true, false);
  // A refresh rebuilds the ticks from where the entries lie, which drops the player's pending
  // ticks.
  form_.btn_ModsRefreshClick();
  EXPECT_EQ(Items(), (std::vector<std::pair<std::string, bool>>{{"a.dat", true}, {"b.dat", false}}));
}

TEST_F(ModsTest, ANameTakenAtTheTargetKeepsTheEntryWhereItWas) {
  fs().AddFile(kActive + "\\Same.dat", "active copy");
  fs().AddFile(kDisabled + "\\Same.dat", "disabled copy");
  fs().AddFile(kActive + "\\Pack\\a.dat", "active pack");
  fs().AddFile(kDisabled + "\\Pack\\b.dat", "disabled pack");
  form_.RefreshModList();
  // Same.dat and Pack exist in both folders, so each gives two items.
  EXPECT_EQ(form_.cls_Mods.Count(), 4) << "a name in both folders gives two items";
  Tick("Same.dat", false, true);
  Tick("Pack", false, true);
  form_.CreateExceptionHandler("", "");
  form_.ApplyModSelection();
  // Error 183 in each message is the code for a name already taken at the target.
  const std::string refused = "\": system error 183 (error 183)";
  EXPECT_EQ(Records(), (std::vector<std::tuple<std::string, std::string, std::string>>{
                           {"9", "Moving Mod \"Same.dat\"",
                            "Cannot move \"Same.dat\" from \"" + kActive + "\" to \"" + kDisabled + refused},
                           {"9", "Moving Mod \"Pack\"",
                            "Cannot move \"Pack\" from \"" + kActive + "\" to \"" + kDisabled + refused}}))
      << "a name taken at the target is recorded, not passed over in silence";
  EXPECT_EQ(fs().ReadWhole(kActive + "\\Same.dat"), "active copy");
  EXPECT_EQ(fs().ReadWhole(kDisabled + "\\Same.dat"), "disabled copy");
  EXPECT_EQ(fs().FilesBelow(kActive + "\\Pack"), (std::vector<std::pair<std::string, std::string>>{{"a.dat", "active pack"}}));
  EXPECT_EQ(fs().FilesBelow(kDisabled + "\\Pack"),
            (std::vector<std::pair<std::string, std::string>>{{"b.dat", "disabled pack"}}))
      << "not nested, not merged";
  // No shell move is tried for Pack, so the name check comes before the folder move.
  EXPECT_EQ(fs().Count(Op::ShellMove), 0);
  form_.RefreshModList();
  // Same.dat stayed in the active folder, so after the rescan it is ticked again.
  EXPECT_TRUE(form_.cls_Mods.Checked(0));
}

// The folder texts are changed between the scan and the apply. The move then uses the new folders
// with the item's name, while the scanned folder is left untouched.
TEST_F(ModsTest, TheFolderTextsAreReadWhenTheChoiceIsAppliedNotWhenScanned) {
  fs().AddFile(kActive + "\\a.dat", "a");
  fs().AddFile("C:\\Other\\Plugins\\a.dat", "other a");
  fs().AddFolder("C:\\Other\\Disabled");
  form_.RefreshModList();
  Tick("a.dat", false, true);
  form_.edt_ModsPath.text = "C:\\Other\\Plugins";
  form_.edt_ModsDiabledPath.text = "C:\\Other\\Disabled";
  form_.ApplyModSelection();
  EXPECT_EQ(fs().ReadWhole("C:\\Other\\Disabled\\a.dat"), "other a");
  EXPECT_EQ(fs().ReadWhole(kActive + "\\a.dat"), "a");
}

TEST_F(ModsTest, AFailedMoveLeavesTheEntryAndTheOthersStillMove) {
  fs().AddFile(kActive + "\\a.dat", "a");
  fs().AddFile(kActive + "\\Pack\\p.dat", "p");
  fs().AddFile(kActive + "\\c.dat", "c");
  fs().AddFolder(kDisabled);
  form_.RefreshModList();
  for (const char* name : {"a.dat", "Pack", "c.dat"}) Tick(name, false, true);
  // Error 32 on a.dat's file move and error 5 on Pack's shell move must each leave that entry in
  // place and be recorded, while c.dat still moves.
  fs().FailNext(Op::Move, kActive + "\\a.dat", 32);  // in use
  fs().FailNext(Op::ShellMove, kActive + "\\Pack", 5);
  form_.CreateExceptionHandler("", "");
  form_.ApplyModSelection();
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u) << "each failed move is recorded";
  EXPECT_EQ(std::get<1>(records[0]), "Moving Mod \"a.dat\"");
  EXPECT_NE(std::get<2>(records[0]).find("system error 32 (error 32)"), std::string::npos) << std::get<2>(records[0]);
  EXPECT_EQ(std::get<1>(records[1]), "Moving Mod \"Pack\"");
  EXPECT_EQ(fs().ReadWhole(kActive + "\\a.dat"), "a");
  EXPECT_EQ(fs().ReadWhole(kActive + "\\Pack\\p.dat"), "p");
  EXPECT_EQ(fs().ReadWhole(kDisabled + "\\c.dat"), "c");
}

TEST_F(ModsTest, AListShorterThanTheCheckListEndsWithAFailureAfterTheEarlierMoves) {
  fs().AddFile(kActive + "\\a.dat", "a");
  fs().AddFile(kActive + "\\b.dat", "b");
  fs().AddFolder(kDisabled);
  form_.RefreshModList();
  Tick("a.dat", false, true);
  // Dropping the last plugin makes PluginList one shorter than the check list. Applying then
  // reaches the missing index and throws Failure, after a.dat has already moved.
  form_.PluginList.pop_back();
  EXPECT_THROW(form_.ApplyModSelection(), Failure);
  EXPECT_TRUE(fs().Exists(kDisabled + "\\a.dat")) << "moves done before the failure stay done";
}

// Random folders and random ticks: nothing is lost, and every entry ends where its tick
// says or, when its name was taken at the target, where it was.
TEST_F(ModsTest, RandomChoicesLoseNothingAndPutEveryEntryWhereItBelongs) {
  // Each seed seeds its own mt19937, so a failing seed can be replayed exactly.
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(seed);
    // Gives true when the next draw mod 100 falls below percent; for example, chance(40) is true
    // for draws 0 through 39.
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    testsupport::FakeLauncherPlatform fake;
    Tfrm_LauncherMain form(fake.platform);
    form.edt_ModsPath.text = kActive;
    form.edt_ModsDiabledPath.text = kDisabled;
    auto& files = fake.files;
    files.AddFolder(kActive);
    files.AddFolder(kDisabled);
    // Entries named from a small pool, so that names collide across the two folders.
    for (const std::string& folder : {kActive, kDisabled}) {
      // Each folder gets up to 7 attempts with names from mod0 to mod5. An attempt whose name
      // already exists in that folder is dropped.
      const int count = static_cast<int>(random() % 8);
      for (int i = 0; i < count; ++i) {
        const std::string name = "mod" + std::to_string(random() % 6);
        const std::string path = folder + "\\" + name;
        if (files.Exists(path)) continue;
        // Hidden entries are not listed as items, so they must stay where they are.
        const std::uint32_t hidden = chance(15) ? attr::kHidden : 0;
        // About 40% of entries are folders. Each folder gets 1 to 3 files: f starts at 0, 1 or 2
        // and counts down to 0.
        if (chance(40)) {
          files.AddFolder(path, hidden);
          for (int f = static_cast<int>(random() % 3); f >= 0; --f) {
            files.AddFile(path + "\\f" + std::to_string(f) + ".dat", std::to_string(random()));
          }
        } else {
          files.AddFile(path, std::to_string(random()), attr::kArchive | hidden);
        }
      }
    }
    // This collects the (relative path, content) pairs under both folders. A move between folders
    // keeps a pair unchanged, so an equal multiset means nothing was lost or duplicated.
    auto everything = [&] {
      std::multiset<std::pair<std::string, std::string>> all;
      for (const std::string& folder : {kActive, kDisabled}) {
        for (const auto& f : files.FilesBelow(folder)) all.insert(f);
      }
      return all;
    };
    const auto before = everything();
    // Where each entry lies now, by folder and name.
    std::map<std::string, std::set<std::string>> lies{{kActive, {}}, {kDisabled, {}}};
    for (const std::string& folder : {kActive, kDisabled}) {
      for (const auto& e : files.ListFolder(folder)) {
        if (e.name != "." && e.name != "..") lies[folder].insert(e.name);
      }
    }

    form.RefreshModList();
    for (int i = 0; i < form.cls_Mods.Count(); ++i) {
      // Each item's tick is flipped with a 50% chance.
      if (chance(50)) form.cls_Mods.SetChecked(i, !form.cls_Mods.Checked(i));
    }
    // The expected outcome, move by move in item order.
    auto expected = lies;
    // This model walks the items in order and skips any whose tick still matches its group.
    for (int i = 0; i < form.cls_Mods.Count(); ++i) {
      const auto& plugin = form.PluginList[static_cast<std::size_t>(i)];
      if (form.cls_Mods.Checked(i) == plugin.Enabled) continue;
      const std::string& from = plugin.Enabled ? kActive : kDisabled;
      const std::string& to = plugin.Enabled ? kDisabled : kActive;
      // The target set is updated as the walk goes, so a name moved there by an earlier item
      // blocks a later item of the same name.
      if (expected[to].count(plugin.Name)) continue;
      expected[from].erase(plugin.Name);
      expected[to].insert(plugin.Name);
    }

    form.ApplyModSelection();
    // ASSERT stops at the first bad seed and names it.
    ASSERT_EQ(everything(), before) << "seed " << seed;
    for (const std::string& folder : {kActive, kDisabled}) {
      std::set<std::string> now;
      for (const auto& e : files.ListFolder(folder)) {
        if (e.name != "." && e.name != "..") now.insert(e.name);
      }
      ASSERT_EQ(now, expected[folder]) << "seed " << seed << " in " << folder;
    }
  }
}

}  // namespace
}  // namespace qv::launcher
