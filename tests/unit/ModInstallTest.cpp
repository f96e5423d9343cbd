// Installing dropped or chosen mods over the fake folder tree, with the archives written at
// build time (make_test_archives).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "launcher/src/ModInstall.h"
#include "launcher/src/ZipArchive.h"
#include "tests/unit/support/LauncherFixture.h"

namespace qv::launcher {
namespace {

using fakes::FakeFileSystem;
using Files = std::vector<std::pair<std::string, std::string>>;
namespace attr = platform::attr;

// The mods folder and the disabled folder share one parent, so ExpectNoWorkLeft can list that
// parent and catch any work folder the installer leaves beside them.
const std::string kZelnor = "C:\\Users\\Player\\Documents\\Zelnor";
const std::string kActive = kZelnor + "\\Plugins";
const std::string kDisabled = kZelnor + "\\Plugins_Disabled";
// The downloads lie outside kZelnor, so the drops under test never sit inside the folders that are
// being checked.
const std::string kDownloads = "C:\\Users\\Player\\Downloads";

// The archive directory comes from the QV_TEST_ARCHIVES macro. If a file is missing, the EXPECT
// fails and an empty string is returned, so the test still runs and reports its own mismatches.
std::string TestArchive(const std::string& name) {
  std::ifstream file(std::string(QV_TEST_ARCHIVES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << "test archive " << name << " was not written at build time";
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

// gtest finds PrintTo by argument-dependent lookup in the result's namespace and uses it in failed
// EXPECT_EQ messages. It shows the name, then "from" and the archive when one is set, then either
// "installed" or the skip reason.
void PrintTo(const ModInstallResult& r, std::ostream* os) {
  *os << "{" << r.name << (r.archive.empty() ? "" : " from " + r.archive) << (r.installed ? ": installed" : ": " + r.reason)
      << "}";
}

namespace {

// The fields go in the order name, archive, installed, reason. The archive stays empty for items
// dropped as plain files or folders.
ModInstallResult Installed(const std::string& name, const std::string& archive = "") { return {name, archive, true, ""}; }
ModInstallResult Skipped(const std::string& name, const std::string& reason, const std::string& archive = "") {
  return {name, archive, false, reason};
}

// The player's folders: an empty mods folder, an empty disabled folder, the downloads.
void MakeFolders(FakeFileSystem& files) {
  files.AddFolder(kActive);
  files.AddFolder(kDisabled);
  files.AddFolder(kDownloads);
}

// Puts the real archive bytes under the fake downloads folder and returns the full path, the same
// form a drop or the file dialog gives.
std::string Download(FakeFileSystem& files, const std::string& archive) {
  files.AddFile(kDownloads + "\\" + archive, TestArchive(archive));
  return kDownloads + "\\" + archive;
}

// The sources read the same fake tree that the install writes to, so these tests read with the
// player's own rights. The last test in this group swaps in other sources.
std::vector<ModInstallResult> Install(FakeFileSystem& files, const std::vector<std::string>& items) {
  OwnRightsSources sources(files);
  return InstallMods(files, sources, items, kActive, kDisabled);
}

// Nothing of the work is left beside the mods folder.
void ExpectNoWorkLeft(FakeFileSystem& files) {
  // Any extra name beside the two mods folders, such as a work folder like "Plugins.installing",
  // makes the set comparison fail.
  std::set<std::string> names;
  for (const auto& entry : files.ListU8(kZelnor)) names.insert(entry.name);
  EXPECT_EQ(names, (std::set<std::string>{"Plugins", "Plugins_Disabled"}));
}

// Each test gets a fresh fake platform with the three folders made in SetUp. The members forward
// to the free helpers with this fake's files.
class ModInstallTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeFolders(fs()); }
  FakeFileSystem& fs() { return fake_.files; }
  std::string Download(const std::string& archive) { return launcher::Download(fs(), archive); }
  std::vector<ModInstallResult> Install(const std::vector<std::string>& items) { return launcher::Install(fs(), items); }
  void ExpectNoWorkLeft() { launcher::ExpectNoWorkLeft(fs()); }

  testsupport::FakeLauncherPlatform fake_;
};

// Each archive alone into an empty mods folder: what it installs, or why it installs nothing.
TEST(ModInstallArchivesTest, ArchivesUnpackWholeOrNotAtAll) {
  // A UTF-8 name checks that non-ASCII entry names come through unchanged as file names.
  const std::string cafe = "Caf\xC3\xA9 Terraces.dat";
  // 400 copies of an 11-character string give 4400 bytes, the expected content of Bridges.dat.
  const std::string lamps = [] {
    std::string s;
    for (int i = 0; i < 400; ++i) s += "lamp post, ";
    return s;
  }();
  struct Case {
    std::string archive;
    std::vector<ModInstallResult> results;
    Files files;  // below the mods folder afterwards
  };
  // The first three archives install every top-level entry as its own result. Each of the others
  // yields a single skip named after the archive and leaves nothing at all below the mods folder.
  const std::vector<Case> cases = {
      {"Stored.zip",
       {Installed("Parks.dat", "Stored.zip"), Installed("Night Lights", "Stored.zip")},
       {{"Parks.dat", "parks"}, {"Night Lights\\lamps.dat", "lamps"}}},
      {"Deflated.zip",
       {Installed("Bridges.dat", "Deflated.zip"), Installed("Roads", "Deflated.zip"), Installed(cafe, "Deflated.zip")},
       {{"Bridges.dat", lamps}, {"Roads\\Signs\\stop.dat", [] {
                                   // 300 copies of "stop " give 1500 bytes.
                                   std::string s;
                                   for (int i = 0; i < 300; ++i) s += "stop ";
                                   return s;
                                 }()},
        {cafe, "caf\xC3\xA9"}}},
      {"Wrapped.zip",
       {Installed("Trees.dat", "Wrapped.zip"), Installed("Forest", "Wrapped.zip")},
       {{"Trees.dat", "trees"}, {"Forest\\oak.dat", "oak"}}},
      {"Escaping.zip", {Skipped("Escaping.zip", "the entry \"../Evil.dat\" would be unpacked outside its folder")}, {}},
      {"Bomb.zip", {Skipped("Bomb.zip", "it would unpack to more than 200 times its size")}, {}},
      {"BadCrc.zip",
       {Skipped("BadCrc.zip", "a damaged archive: the entry \"Broken.dat\" is cut short or fails its check")},
       {}},
      {"Truncated.zip", {Skipped("Truncated.zip", "not a zip archive, or a damaged one")}, {}},
  };
  // A new fake tree per case keeps one archive's install from turning another case's names into
  // taken names.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    FakeFileSystem files;
    MakeFolders(files);
    const std::string download = Download(files, c.archive);
    EXPECT_EQ(Install(files, {download}), c.results);
    EXPECT_EQ(files.FilesBelow(kActive), c.files);
    // Installing copies out of the archive, so the download itself is never moved or removed.
    EXPECT_TRUE(files.Exists(download)) << "the download stays where it was";
    // Unpacking "../Evil.dat" relative to Plugins would land here, one level up.
    EXPECT_FALSE(files.Exists(kZelnor + "\\Evil.dat"));
    ExpectNoWorkLeft(files);
  }
}

TEST_F(ModInstallTest, NamesTakenInEitherFolderAreSkippedAndNothingIsReplaced) {
  fs().AddFile(kActive + "\\Parks.dat", "mine");
  fs().AddFile(kDisabled + "\\Old Bridges.dat", "old");
  fs().AddFile(kDownloads + "\\old bridges.dat", "new");
  fs().AddFile(kDownloads + "\\Lights.dat", "lights");
  const auto results = Install({Download("Overlap.zip"), kDownloads + "\\old bridges.dat", kDownloads + "\\Lights.dat"});
  EXPECT_EQ(results, (std::vector<ModInstallResult>{
                         Skipped("Parks.dat", "a mod of that name is already in the mods folder", "Overlap.zip"),
                         Installed("Fresh.dat", "Overlap.zip"),
                         Skipped("old bridges.dat", "a mod of that name is already in the disabled mods folder"),
                         Installed("Lights.dat"),
                     }));
  // "mine" shows the existing Parks.dat was not overwritten by the archive's copy.
  EXPECT_EQ(fs().FilesBelow(kActive), (Files{{"Parks.dat", "mine"}, {"Fresh.dat", "fresh"}, {"Lights.dat", "lights"}}));
  EXPECT_EQ(fs().FilesBelow(kDisabled), (Files{{"Old Bridges.dat", "old"}}));
  ExpectNoWorkLeft();
}

// The trailing backslash on the folder path must still give the item the name "Canals".
TEST_F(ModInstallTest, FilesAndFoldersAreCopiedAndTheOriginalsStay) {
  fs().AddFile(kDownloads + "\\Harbour.dat", "harbour");
  fs().AddFile(kDownloads + "\\Canals\\water.dat", "water");
  fs().AddFile(kDownloads + "\\Canals\\Locks\\gate.dat", "gate");
  fs().AddFolder(kDownloads + "\\Canals\\Empty");
  const auto results = Install({kDownloads + "\\Harbour.dat", kDownloads + "\\Canals\\"});
  EXPECT_EQ(results, (std::vector<ModInstallResult>{Installed("Harbour.dat"), Installed("Canals")}));
  EXPECT_EQ(fs().FilesBelow(kActive), (Files{{"Harbour.dat", "harbour"},
                                             {"Canals\\water.dat", "water"},
                                             {"Canals\\Locks\\gate.dat", "gate"}}));
  // Empty subfolders are copied too, not just files.
  EXPECT_TRUE(fs().Exists(kActive + "\\Canals\\Empty"));
  // The source folder keeps both of its files, so folders are copied, not moved.
  EXPECT_EQ(fs().FilesBelow(kDownloads + "\\Canals").size(), 2u);
  EXPECT_TRUE(fs().Exists(kDownloads + "\\Harbour.dat"));
  ExpectNoWorkLeft();
}

TEST_F(ModInstallTest, WhatCannotBeReadCopiedOrMovedInstallsNothingOfThatItem) {
  fs().AddFolder(kDownloads + "\\Linked", attr::kReparsePoint);
  fs().AddFile(kDownloads + "\\Pack\\a.dat", "a");
  fs().AddFolder(kDownloads + "\\Pack\\Elsewhere", attr::kReparsePoint);
  fs().AddFile(kDownloads + "\\Locked.dat", "locked");
  fs().AddFile(kDownloads + "\\Busy.dat", "busy");
  fs().AddFile(kDownloads + "\\Fine.dat", "fine");
  fs().DenyAccess(kDownloads + "\\Locked.dat");
  // Error 32 is injected only on the move out of the staging path under the work folder, so
  // Busy.dat is read and staged but fails going into the mods folder. The error code then appears
  // in the reason text.
  fs().FailNext(FakeFileSystem::Op::Move, kZelnor + "\\Plugins.installing\\3\\Busy.dat", 32);
  const auto results = Install({kDownloads + "\\Gone.dat", kDownloads + "\\Linked", kDownloads + "\\Pack",
                                kDownloads + "\\Locked.dat", kDownloads + "\\Busy.dat", kDownloads + "\\Fine.dat"});
  EXPECT_EQ(results,
            (std::vector<ModInstallResult>{
                Skipped("Gone.dat", "it cannot be found or read"),
                Skipped("Linked", "it is a link to another place, which is not followed"),
                Skipped("Pack", "it holds a link to another place (\"Pack\\Elsewhere\"), which is not followed"),
                Skipped("Locked.dat", "\"Locked.dat\" cannot be read, or it is larger than 1 GiB"),
                Skipped("Busy.dat", "it cannot be moved into the mods folder: system error 32"),
                Installed("Fine.dat"),
            }));
  // Pack's readable a.dat is absent, so one bad part of a folder keeps the whole folder out.
  EXPECT_EQ(fs().FilesBelow(kActive), (Files{{"Fine.dat", "fine"}}));
  ExpectNoWorkLeft();
}

// A drop is read with the player's own rights: what they could not read is not copied.
TEST_F(ModInstallTest, ItemsAreReadOnlyThroughTheSourcesGiven) {
  // These sources forward everything to OwnRightsSources but refuse to read any path containing
  // "Secret", as the player's rights would refuse it.
  struct PlayerRights final : ModSources {
    explicit PlayerRights(FakeFileSystem& f) : own(f) {}
    std::optional<std::uint32_t> Attributes(const std::string& path) override { return own.Attributes(path); }
    std::vector<platform::FolderEntry> List(const std::string& folder) override { return own.List(folder); }
    std::optional<std::string> ReadWhole(const std::string& path, std::size_t maxBytes) override {
      if (path.find("Secret") != std::string::npos) return std::nullopt;
      return own.ReadWhole(path, maxBytes);
    }
    OwnRightsSources own;
  } sources(fs());
  fs().AddFile(kDownloads + "\\Secret.dat", "secret");
  fs().AddFile(kDownloads + "\\Pack\\Secret.dat", "secret");
  // The target is still written through fs(). The expected skips show that the installer reads
  // item content only through the sources passed in.
  const auto results = InstallMods(fs(), sources, {kDownloads + "\\Secret.dat", kDownloads + "\\Pack"}, kActive, kDisabled);
  EXPECT_EQ(results, (std::vector<ModInstallResult>{
                         Skipped("Secret.dat", "\"Secret.dat\" cannot be read, or it is larger than 1 GiB"),
                         Skipped("Pack", "\"Pack\\Secret.dat\" cannot be read, or it is larger than 1 GiB"),
                     }));
  EXPECT_TRUE(fs().FilesBelow(kActive).empty());
  ExpectNoWorkLeft();
}

TEST_F(ModInstallTest, TheModsFolderIsMadeWhenMissingAndNothingInstallsWithoutOne) {
  fs().AddFile(kDownloads + "\\Harbour.dat", "harbour");
  // Removing the mods folder checks that InstallMods creates it before installing.
  IgnoreResult(fs().RemoveU8(kActive));
  EXPECT_EQ(Install({kDownloads + "\\Harbour.dat"}), (std::vector<ModInstallResult>{Installed("Harbour.dat")}));
  EXPECT_EQ(fs().FilesBelow(kActive), (Files{{"Harbour.dat", "harbour"}}));

  // An empty mods folder text skips every item with a reason that points the player to the Paths
  // tab.
  OwnRightsSources sources(fs());
  EXPECT_EQ(InstallMods(fs(), sources, {kDownloads + "\\Harbour.dat"}, "", kDisabled),
            (std::vector<ModInstallResult>{Skipped("Harbour.dat", "no mods folder is set on the Paths tab")}));
}

// A work folder left from before (or planted) is never used, nor removed.
TEST_F(ModInstallTest, AnExistingWorkFolderIsLeftAlone) {
  // This is a work folder already present under the default name, holding a file that must survive
  // the install.
  fs().AddFile(kZelnor + "\\Plugins.installing\\keep.dat", "keep");
  fs().AddFile(kDownloads + "\\Harbour.dat", "harbour");
  EXPECT_EQ(Install({kDownloads + "\\Harbour.dat"}), (std::vector<ModInstallResult>{Installed("Harbour.dat")}));
  EXPECT_EQ(fs().FilesBelow(kZelnor + "\\Plugins.installing"), (Files{{"keep.dat", "keep"}}));
  // The install must also leave behind no work folder under this alternative name.
  EXPECT_FALSE(fs().Exists(kZelnor + "\\Plugins.installing 2"));
}

// The installed section comes first and the skipped section second, with a blank line between
// them. Each line is indented four spaces, and archive items add "(from archive)".
TEST(ModInstallReportTest, ListsInstalledThenSkippedWithReasonsAndCutsLongLists) {
  EXPECT_EQ(ModInstallReport({Installed("Trees.dat", "Wrapped.zip"), Skipped("Parks.dat", "a mod of that name is already in the mods folder"),
                              Installed("Lights.dat")}),
            "Installed:\n    Trees.dat (from Wrapped.zip)\n    Lights.dat\n\n"
            "Skipped:\n    Parks.dat: a mod of that name is already in the mods folder");
  std::vector<ModInstallResult> many;
  // With 25 entries, the report shows Mod0 through Mod19 and then "... and 5 more"; Mod20 onward
  // is never named.
  for (int i = 0; i < 25; ++i) many.push_back(Installed("Mod" + std::to_string(i) + ".dat"));
  const std::string text = ModInstallReport(many);
  EXPECT_NE(text.find("\n    Mod19.dat\n    ... and 5 more"), std::string::npos) << text;
  EXPECT_EQ(text.find("Mod20.dat"), std::string::npos);
  // An empty result list gives a single fixed sentence instead of empty sections.
  EXPECT_EQ(ModInstallReport({}), "Nothing was installed.");
}

TEST(ZipEntryNameTest, NamesThatLeaveTheFolderOrThatWindowsCannotHoldAreRefused) {
  // Refused names include: parent steps, leading slash or backslash, drive prefixes with or
  // without a slash, a colon stream suffix, empty segments ("a//b"), a "." segment, and the empty
  // name. A trailing slash marking a folder is accepted.
  const std::vector<std::pair<std::string, bool>> safe = {
      {"Parks.dat", true},        {"Roads/Signs/stop.dat", true}, {"Roads\\stop.dat", true}, {"Folder/", true},
      {"../Evil.dat", false},     {"a/../../b", false},           {"/etc/x", false},         {"\\x.dat", false},
      {"C:/x.dat", false},        {"C:x.dat", false},             {"a.dat:stream", false},   {"a//b", false},
      {"./a", false},             {"", false},
  };
  for (const auto& [name, ok] : safe) EXPECT_EQ(SafeEntryName(name).has_value(), ok) << name;
  // Accepted names come back with backslashes turned into forward slashes.
  EXPECT_EQ(SafeEntryName("Roads\\stop.dat"), std::optional<std::string>("Roads/stop.dat"));

  // Reserved device names are refused in any segment, in any case, and even with an extension,
  // while "COM10" and "Console" pass. Forbidden characters, control characters, and segments
  // ending in a dot or a space ("blank /x") are refused too.
  const std::vector<std::pair<std::string, bool>> windows = {
      {"Parks.dat", true},  {"Folder/", true},    {"Console.dat", true}, {"COM10.dat", true},
      {"CON", false},       {"nul.dat", false},   {"a/Com1.txt", false}, {"LPT9", false},
      {"a?.dat", false},    {"a|b", false},       {"tab\t.dat", false},  {"trailing.", false},
      {"blank /x", false},
  };
  for (const auto& [name, ok] : windows) EXPECT_EQ(WindowsCanHoldName(name), ok) << name;
}

// The model: the new mods ticked after the scan, the player's pending ticks kept, one message.
class InstallFromWindowTest : public ::testing::Test {
 protected:
  // The scan in SetUp gives Parks.dat ticked in the active group and Old Bridges.dat unticked in
  // the disabled group. Lights.dat stays in the downloads, ready to be chosen.
  void SetUp() override {
    form_.edt_ModsPath.text = kActive;
    form_.edt_ModsDiabledPath.text = kDisabled;
    fake_.files.AddFile(kActive + "\\Parks.dat", "parks");
    fake_.files.AddFile(kDisabled + "\\Old Bridges.dat", "old");
    fake_.files.AddFile(kDownloads + "\\Lights.dat", "lights");
    form_.RefreshModList();
  }
  std::vector<std::pair<std::string, bool>> Items() const {
    std::vector<std::pair<std::string, bool>> items;
    for (int i = 0; i < form_.cls_Mods.Count(); ++i) items.emplace_back(form_.cls_Mods.Text(i), form_.cls_Mods.Checked(i));
    return items;
  }
  testsupport::FakeLauncherPlatform fake_;
  Tfrm_LauncherMain form_{fake_.platform};
};

TEST_F(InstallFromWindowTest, TheDialogsChoiceIsInstalledTheListScannedAndTheOutcomeShown) {
  // This is a pending untick that must survive the rescan done after the install.
  form_.cls_Mods.SetChecked(0, false);  // Parks.dat off, not launched yet
  std::vector<std::pair<std::string, bool>> shownBeforeTheMessage;
  // The hook records the list at the moment it is shown. The empty information list proves the
  // rescan is shown before the outcome message.
  form_.showModel = [&] {
    EXPECT_TRUE(fake_.dialogs.information.empty());
    shownBeforeTheMessage = Items();
  };
  // The dialog returns one real file and one missing file, so both sections of the report appear.
  fake_.dialogs.filesChoice = {kDownloads + "\\Lights.dat", kDownloads + "\\Missing.dat"};
  form_.mnu_InstallModsClick();
  EXPECT_EQ(fake_.dialogs.filesDialogs, (std::vector<std::string>{"Install Mods"}));
  EXPECT_EQ(fake_.dialogs.fileFilters,
            (std::vector<std::string>{"Zip archives (*.zip) | *.zip", "All files (*.*) | *.*"}));
  // Lights.dat joins the active group ticked, while Parks.dat keeps the player's pending untick.
  EXPECT_EQ(Items(), (std::vector<std::pair<std::string, bool>>{
                         {"Parks.dat", false}, {"Lights.dat", true}, {"Old Bridges.dat", false}}));
  EXPECT_EQ(shownBeforeTheMessage, Items());
  EXPECT_EQ(fake_.dialogs.information,
            (std::vector<std::string>{"Installed:\n    Lights.dat\n\nSkipped:\n    Missing.dat: it cannot be found or read"}));
}

// Nothing is queued as the dialog's choice here, so the menu item must neither install nor show a
// message.
TEST_F(InstallFromWindowTest, ACancelledDialogInstallsAndShowsNothing) {
  form_.mnu_InstallModsClick();
  EXPECT_TRUE(fake_.dialogs.information.empty());
  EXPECT_EQ(fake_.files.FilesBelow(kActive), (Files{{"Parks.dat", "parks"}}));
}

TEST_F(InstallFromWindowTest, OpenModsFolderShowsTheActiveFolder) {
  form_.mnu_OpenModsFolderClick();
  EXPECT_EQ(fake_.shell.openedFolders, (std::vector<std::string>{kActive}));
  // With the folder text cleared, the click opens nothing: the count stays at one.
  form_.edt_ModsPath.text.clear();
  form_.mnu_OpenModsFolderClick();
  EXPECT_EQ(fake_.shell.openedFolders.size(), 1u);
}

}  // namespace
}  // namespace qv::launcher
