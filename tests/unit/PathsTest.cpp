// The four game paths: defaults, the search, the paths file and the Paths tab's buttons.

#include <gtest/gtest.h>

#include <random>

#include "common/Text.h"
#include "launcher/src/Failure.h"
#include "tests/unit/support/LauncherFixture.h"

namespace qv::launcher {
namespace {

using fakes::FakeFileSystem;
using Op = FakeFileSystem::Op;
namespace attr = platform::attr;

// The launcher's own folder: SetUp places Quorvix.exe here and makes it the current folder, so
// LauncherPaths.dat is read and written here and the search root works out to C:\Games\Zelnor.
const std::string kApps = "C:\\Games\\Zelnor\\Apps";

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // HOMEDRIVE followed by HOMEPATH gives C:\Users\Player, below which the default mods folders
    // are built.
    fake_.environment.Set("HOMEDRIVE", "C:");
    fake_.environment.Set("HOMEPATH", "\\Users\\Player");
    fake_.environment.executablePath = kApps + "\\Quorvix.exe";
    fs().AddFolder(kApps);
    fs().SetCurrentFolder(kApps);
  }
  FakeFileSystem& fs() { return fake_.files; }
  // Lines of the paths file in order, as the tests below index them: 0 the game, 1 the rules file,
  // 2 the mods folder, 3 the disabled mods folder. A missing file is read as empty text.
  std::vector<std::string> PathsFile() { return text::SplitLines(fs().ReadWhole(kApps + "\\LauncherPaths.dat").value_or("")); }

  testsupport::FakeLauncherPlatform fake_;
  // Declared after fake_, so fake_ is already constructed when form_ takes fake_.platform; every
  // file, environment, dialog and progress effect of the form therefore lands in fake_, where the
  // test can set it up or inspect it.
  Tfrm_LauncherMain form_{fake_.platform};
};

TEST(SearchRoot, IsTheParentOfTheLaunchersFolderOrADriveRoot) {
  EXPECT_EQ(SearchRoot("C:\\Games\\Zelnor\\Apps\\Quorvix.exe"), "C:\\Games\\Zelnor");
  EXPECT_EQ(SearchRoot("D:\\a\\b\\c\\Quorvix.exe"), "D:\\a\\b");
  EXPECT_EQ(SearchRoot("C:\\Apps\\Quorvix.exe"), "C:\\");
  EXPECT_EQ(SearchRoot("C:\\Quorvix.exe"), "C:\\");
}

// The result keeps its trailing separator so a sibling's name can be appended directly; a trailing
// separator on the input is ignored, and a drive root is its own parent.
TEST(ParentWithSeparator, GivesTheSiblingsFolder) {
  EXPECT_EQ(ParentWithSeparator("C:\\Mods\\Plugins"), "C:\\Mods\\");
  EXPECT_EQ(ParentWithSeparator("C:\\Mods\\Plugins\\"), "C:\\Mods\\");
  EXPECT_EQ(ParentWithSeparator("D:\\Plugins"), "D:\\");
  EXPECT_EQ(ParentWithSeparator("D:\\"), "D:\\");
}

// A depth-first walk: entries are taken in listing order, and a folder is entered as soon as it is
// met, before the entries after it. With readme, Backup, Zelnor.exe, Apps the copy in Backup wins
// over the root's; with Zelnor.exe first the root copy wins; with Apps first the Apps copy wins,
// though the name is asked in another case.
TEST_F(PathsTest, TheWalkTakesEntriesInListingOrderAndEntersEachFolderWhereItIsMet) {
  const std::string root = "C:\\Games\\Zelnor";
  fs().AddFile(root + "\\readme.txt");
  fs().AddFile(root + "\\Backup\\Zelnor.exe");
  fs().AddFile(root + "\\Zelnor.exe");
  fs().AddFile(root + "\\Apps\\Zelnor.exe");
  fs().SetListingOrder(root, {"readme.txt", "Backup", "Zelnor.exe", "Apps"});
  EXPECT_EQ(form_.FindFile("Zelnor.exe"), root + "\\Backup\\Zelnor.exe");
  fs().SetListingOrder(root, {"Zelnor.exe", "Backup"});
  EXPECT_EQ(form_.FindFile("Zelnor.exe"), root + "\\Zelnor.exe");
  fs().SetListingOrder(root, {"Apps", "Zelnor.exe", "Backup"});
  EXPECT_EQ(form_.FindFile("zelnor.EXE"), root + "\\Apps\\Zelnor.exe");
}

// The name is compared without regard to letter case, but the returned path spells the name as the
// file system holds it.
TEST_F(PathsTest, TheMatchIgnoresLetterCaseAndKeepsTheCaseOnDisk) {
  fs().AddFile("C:\\Games\\Zelnor\\Res\\GRAPHICS RULES.SGR");
  EXPECT_EQ(form_.FindFile("Graphics Rules.sgr"), "C:\\Games\\Zelnor\\Res\\GRAPHICS RULES.SGR");
}

// The hidden folder, the hidden Zelnor.exe in Apps and the reparse-point folder are all passed
// over, so nothing matches and the result is empty text; a plain folder added afterwards is found.
TEST_F(PathsTest, HiddenFilesAndFoldersAndLinksAreSkipped) {
  fs().AddFile("C:\\Games\\Zelnor\\Hidden\\Zelnor.exe");
  fs().AddFolder("C:\\Games\\Zelnor\\Hidden", attr::kHidden);
  fs().AddFile("C:\\Games\\Zelnor\\Apps\\Zelnor.exe", "", attr::kHidden);
  fs().AddFile("C:\\Games\\Zelnor\\Link\\Zelnor.exe");
  fs().AddFolder("C:\\Games\\Zelnor\\Link", attr::kReparsePoint);
  EXPECT_EQ(form_.FindFile("Zelnor.exe"), "");
  fs().AddFile("C:\\Games\\Zelnor\\Later\\Zelnor.exe");
  EXPECT_EQ(form_.FindFile("Zelnor.exe"), "C:\\Games\\Zelnor\\Later\\Zelnor.exe");
}

// With the launcher in C:\Apps the search root is C:\, and a child joined onto it gets one more
// separator, so the found path begins C:\\Games; the exact text is pinned here.
TEST_F(PathsTest, BelowADriveRootThePathsCarryTwoSeparators) {
  fake_.environment.executablePath = "C:\\Apps\\Quorvix.exe";
  fs().AddFile("C:\\Games\\Zelnor.exe");
  EXPECT_EQ(form_.FindFile("Zelnor.exe"), "C:\\\\Games\\Zelnor.exe");
}

// First half: for 200 seeded random trees, one walk for both names must return, in the order
// asked, the same paths as one walk per name. Second half: the walk stops listing folders once
// every name has been found.
TEST_F(PathsTest, OneDiscoveryWalkFindsWhatTwoSearchesWouldAndStopsWhenBothAreFound) {
  // Each seed gives a fixed tree, so a failing seed named in the message can be replayed.
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937 random(seed);
    FakeFileSystem files;
    const std::string root = "C:\\Games\\Zelnor";
    files.AddFolder(root);
    std::vector<std::string> folders{root};
    for (int i = 0; i < 40; ++i) {
      // The parent is drawn from folders made so far, so every entry hangs under the root or an
      // earlier folder.
      const std::string parent = folders[random() % folders.size()];
      // Kinds 0 to 2 make a folder, 3 and 4 a Zelnor.exe in one of two letter cases, 5 and 6 the
      // rules file, 7 to 9 an unrelated file.
      const unsigned kind = random() % 10;
      const std::string name = kind < 3 ? "F" + std::to_string(i)
                               : kind < 5 ? (random() % 2 ? "Zelnor.exe" : "ZELNOR.exe")
                               : kind < 7 ? "Graphics Rules.sgr"
                                          : "x" + std::to_string(i) + ".dat";
      // An entry already present is not added again, so a tree may hold fewer than 40 entries.
      if (files.Exists(parent + "\\" + name)) continue;
      if (kind < 3) {
        // About one folder or file in eight is hidden, so the skipping of hidden entries is mixed
        // into every comparison.
        files.AddFolder(parent + "\\" + name, random() % 8 == 0 ? attr::kHidden : 0);
        folders.push_back(parent + "\\" + name);
      } else {
        files.AddFile(parent + "\\" + name, "", random() % 8 == 0 ? attr::kHidden : attr::kArchive);
      }
    }
    const auto both = FindFiles(files, root, {"Zelnor.exe", "Graphics Rules.sgr"});
    EXPECT_EQ(both, (std::vector<std::string>{FindFiles(files, root, {"Zelnor.exe"})[0],
                                              FindFiles(files, root, {"Graphics Rules.sgr"})[0]}))
        << "seed " << seed;
  }

  fs().AddFile("C:\\Games\\Zelnor\\Apps\\Zelnor.exe");
  fs().AddFile("C:\\Games\\Zelnor\\Apps\\Graphics Rules.sgr");
  // Fifty further folders below the root that the walk must never list, since both names are found
  // first in Apps.
  for (int i = 0; i < 50; ++i) fs().AddFolder("C:\\Games\\Zelnor\\Other" + std::to_string(i));
  // Apps is listed first, so both names are met before any Other folder.
  fs().SetListingOrder("C:\\Games\\Zelnor", {"Apps"});
  // Counting from here leaves out any listing done while the fixture was set up.
  const int before = fs().Count(Op::List);
  form_.DiscoverGamePaths();
  EXPECT_EQ(fs().Count(Op::List) - before, 2) << "the root and Apps, nothing after both were found";
  EXPECT_EQ(form_.GamePath, "C:\\Games\\Zelnor\\Apps\\Zelnor.exe");
  EXPECT_EQ(form_.edt_ZelnorPath.text, form_.GamePath);
  EXPECT_EQ(form_.RulesPath, "C:\\Games\\Zelnor\\Apps\\Graphics Rules.sgr");
  EXPECT_EQ(form_.edt_GraphicsRulesPath.text, form_.RulesPath);
}

// A search tells its progress of every folder, and the player may skip the rest of it: what
// was met so far stays, a name not met yet stays empty.
TEST_F(PathsTest, ASkippedSearchKeepsWhatItFoundSoFar) {
  fs().AddFolder("C:\\Games\\Zelnor\\A");
  fs().AddFile("C:\\Games\\Zelnor\\A\\Zelnor.exe");
  fs().AddFolder("C:\\Games\\Zelnor\\B");
  fs().AddFolder("C:\\Games\\Zelnor\\C");
  fs().AddFile("C:\\Games\\Zelnor\\C\\Graphics Rules.sgr");
  // With A, B, C, Apps the exe is met in A and the rules file in C, so Apps is never reached.
  fs().SetListingOrder("C:\\Games\\Zelnor", {"A", "B", "C", "Apps"});

  form_.DiscoverGamePaths();
  // A single heading names both files, since discovery makes one walk for the two names.
  EXPECT_EQ(fake_.progress.searches, (std::vector<std::string>{"Looking for \"Zelnor.exe\" and \"Graphics Rules.sgr\""}));
  EXPECT_EQ(fake_.progress.foldersSeen, 4u) << "the root, A, B and C, where both were found";
  EXPECT_EQ(form_.RulesPath, "C:\\Games\\Zelnor\\C\\Graphics Rules.sgr");

  fake_.progress.skipAfterFolders = 3;  // the player skips as the search reaches C
  // This second discovery stops as C is reached: A's exe is found again, and the rules path and
  // its edit box are cleared, not left at C's result from the first discovery.
  form_.DiscoverGamePaths();
  EXPECT_EQ(form_.GamePath, "C:\\Games\\Zelnor\\A\\Zelnor.exe");
  EXPECT_EQ(form_.RulesPath, "");
  EXPECT_EQ(form_.edt_GraphicsRulesPath.text, "");

  fake_.progress.skipAfterFolders = 1;
  // The rules Find button runs a search of its own for that one name, here skipped after the root
  // folder, and writes the paths file all the same.
  form_.sbt_GRPathFindClick();
  EXPECT_EQ(fake_.progress.searches.back(), "Looking for \"Graphics Rules.sgr\"");
  EXPECT_EQ(PathsFile()[1], "") << "the skipped Find saves what it found: nothing";
}

// A NUL in a line used to cut the path short where the system read it: line 3 naming
// "...\Zelnor<NUL>\Plugins" made the mods folder the Zelnor folder, listed its plug-in folder
// as a mod, and unticking that moved the whole folder. Such a line is now a line that is not
// there: the mods folder keeps its default, and only real mods are listed and moved.
TEST_F(PathsTest, ALineHoldingANulIsALineThatIsNotThere) {
  const std::string zelnor = "C:\\Users\\Player\\Documents\\Zelnor";
  fs().AddFile(zelnor + "\\Plugins\\Parks.dat", "parks");
  fs().AddFolder(zelnor + "\\Plugins_Disabled");
  fs().AddFile(kApps + "\\LauncherPaths.dat",
               "E:\\Z\\Zelnor.exe\r\nE:\\Z\\Graphics Rules.sgr\r\n" + zelnor + std::string(1, '\0') +
                   "\\Plugins\r\n" + zelnor + "\\Plugins_Disabled\r\n");
  // The defaults are set first because a line the file lacks leaves its field as it was.
  form_.SetDefaultModsFolders();
  form_.LoadPaths();
  EXPECT_EQ(form_.GamePath, "E:\\Z\\Zelnor.exe");
  EXPECT_EQ(form_.edt_ModsPath.text, zelnor + "\\Plugins") << "the default, not the cut line";
  EXPECT_EQ(form_.edt_ModsDiabledPath.text, zelnor + "\\Plugins_Disabled") << "line 4 still applies";

  // The default Plugins folder is listed, and only Parks.dat appears in it; Plugins_Disabled is
  // empty.
  form_.RefreshModList();
  ASSERT_EQ(form_.cls_Mods.Count(), 1);
  EXPECT_EQ(form_.cls_Mods.Text(0), "Parks.dat");
  form_.cls_Mods.SetChecked(0, false);
  // Unticking moves only Parks.dat into the disabled folder.
  form_.ApplyModSelection();
  EXPECT_TRUE(fs().Exists(zelnor + "\\Plugins_Disabled\\Parks.dat"));
  EXPECT_TRUE(fs().Exists(zelnor + "\\Plugins")) << "the plug-in folder stays where it is";

  // A NUL in line 1 or 2 needs the search, as a missing line does.
  fs().AddFile(kApps + "\\LauncherPaths.dat", "E:\\Z" + std::string(1, '\0') + "\\Zelnor.exe\r\nE:\\R.sgr\r\n");
  EXPECT_FALSE(form_.ReadPathsFile().NamesGameAndRules());
}

TEST_F(PathsTest, APathsFileOver64KiBCannotBeRead) {
  fs().AddFile(kApps + "\\LauncherPaths.dat", "E:\\Z\\Zelnor.exe\r\n" + std::string(64 * 1024, 'x'));
  form_.SetGamePath("C:\\Before\\Zelnor.exe");
  EXPECT_THROW(form_.LoadPaths(), Failure);
  EXPECT_EQ(form_.GamePath, "C:\\Before\\Zelnor.exe");
}

// A folder whose listing is denied is passed over without ending the walk, and the match in Later,
// listed after it, is returned.
TEST_F(PathsTest, AFolderTheWalkCannotListIsPassedAndALaterMatchStillFound) {
  fs().AddFolder("C:\\Games\\Zelnor\\Locked");
  fs().AddFile("C:\\Games\\Zelnor\\Locked\\Zelnor.exe");
  fs().AddFile("C:\\Games\\Zelnor\\Later\\Zelnor.exe");
  fs().SetListingOrder("C:\\Games\\Zelnor", {"Locked", "Later"});
  fs().DenyAccess("C:\\Games\\Zelnor\\Locked");
  EXPECT_EQ(form_.FindFile("Zelnor.exe"), "C:\\Games\\Zelnor\\Later\\Zelnor.exe");
}

// The defaults are <home>\Documents\Zelnor\Plugins and Plugins_Disabled, home being HOMEDRIVE
// followed by HOMEPATH.
TEST_F(PathsTest, TheDefaultModsFoldersLieBelowTheHomeFolder) {
  form_.SetDefaultModsFolders();
  EXPECT_EQ(form_.edt_ModsPath.text, "C:\\Users\\Player\\Documents\\Zelnor\\Plugins");
  EXPECT_EQ(form_.edt_ModsDiabledPath.text, "C:\\Users\\Player\\Documents\\Zelnor\\Plugins_Disabled");
  // With both variables unset, home is empty text and the path begins with a separator.
  fake_.environment.Unset("HOMEDRIVE");
  fake_.environment.Unset("HOMEPATH");
  form_.SetDefaultModsFolders();
  EXPECT_EQ(form_.edt_ModsPath.text, "\\Documents\\Zelnor\\Plugins");
  // The Documents folder the shell reports wins, wherever it was moved.
  fake_.environment.documentsFolder = "D:\\Sync\\Documents";
  // The reported Documents folder takes the place of <home>\Documents.
  form_.SetDefaultModsFolders();
  EXPECT_EQ(form_.edt_ModsPath.text, "D:\\Sync\\Documents\\Zelnor\\Plugins");
  EXPECT_EQ(form_.edt_ModsDiabledPath.text, "D:\\Sync\\Documents\\Zelnor\\Plugins_Disabled");
}

TEST_F(PathsTest, WithoutAPathsFileItIsCreatedFromDiscoveryAndDefaults) {
  fs().AddFile(kApps + "\\Zelnor.exe");
  form_.SetDefaultModsFolders();
  form_.DiscoverGamePaths();
  form_.LoadPaths();
  EXPECT_EQ(fs().ReadWhole(kApps + "\\LauncherPaths.dat"),
            kApps + "\\Zelnor.exe\r\n\r\nC:\\Users\\Player\\Documents\\Zelnor\\Plugins\r\n"
                    "C:\\Users\\Player\\Documents\\Zelnor\\Plugins_Disabled\r\n");
  // The write goes through LauncherPaths.dat.tmp, and none is left afterwards.
  EXPECT_FALSE(fs().Exists(kApps + "\\LauncherPaths.dat.tmp"));
}

TEST_F(PathsTest, ThePathsFileOverridesLineByLine) {
  struct Case {
    std::string content;
    TLauncherPaths expected;
  } cases[] = {
      {"D:\\Z\\Zelnor.exe\r\nD:\\Z\\Graphics Rules.sgr\r\n",
       {"D:\\Z\\Zelnor.exe", "D:\\Z\\Graphics Rules.sgr", "C:\\Users\\Player\\Documents\\Zelnor\\Plugins",
        "C:\\Users\\Player\\Documents\\Zelnor\\Plugins_Disabled"}},
      {"D:\\Z\\Zelnor.exe\nD:\\Z\\Graphics Rules.sgr\nE:\\Mods\nE:\\Off\n",
       {"D:\\Z\\Zelnor.exe", "D:\\Z\\Graphics Rules.sgr", "E:\\Mods", "E:\\Off"}},
      {"\r\n\r\nE:\\Mods\r\nE:\\Off", {"", "", "E:\\Mods", "E:\\Off"}},
      {"", {"found", "found rules", "C:\\Users\\Player\\Documents\\Zelnor\\Plugins",
            "C:\\Users\\Player\\Documents\\Zelnor\\Plugins_Disabled"}},
  };
  for (const auto& c : cases) {
    fs().AddFile(kApps + "\\LauncherPaths.dat", c.content);
    form_.SetDefaultModsFolders();
    // Values that the file must either override or leave alone.
    form_.SetGamePath("found");
    form_.SetRulesPath("found rules");
    form_.LoadPaths();
    const TLauncherPaths p = form_.Paths();
    EXPECT_EQ(p.GamePath, c.expected.GamePath) << c.content;
    EXPECT_EQ(p.RulesPath, c.expected.RulesPath) << c.content;
    EXPECT_EQ(p.ModsPath, c.expected.ModsPath) << c.content;
    EXPECT_EQ(p.DisabledModsPath, c.expected.DisabledModsPath) << c.content;
    EXPECT_EQ(form_.edt_ZelnorPath.text, p.GamePath);
    // A file that exists, even an empty one, is never rewritten by loading, unlike the missing
    // file above.
    EXPECT_EQ(fs().ReadWhole(kApps + "\\LauncherPaths.dat"), c.content) << "reading does not write";
  }
}

TEST_F(PathsTest, APathsFileThatCannotBeReadOrWrittenFails) {
  fs().AddFile(kApps + "\\LauncherPaths.dat", "x");
  // The next read of the paths file fails with error 5, and the Failure comes out of LoadPaths.
  fs().FailNext(Op::Read, kApps + "\\LauncherPaths.dat", 5);
  EXPECT_THROW(form_.LoadPaths(), Failure);

  // Replacing the file with the .tmp fails, so SavePaths throws; the old content is kept and the
  // .tmp removed.
  fs().FailNext(Op::Replace, kApps + "\\LauncherPaths.dat.tmp", 5);
  EXPECT_THROW(form_.SavePaths(), Failure);
  EXPECT_EQ(fs().ReadWhole(kApps + "\\LauncherPaths.dat"), "x") << "the old file stays whole";
  EXPECT_FALSE(fs().Exists(kApps + "\\LauncherPaths.dat.tmp"));
}

// A cancelled dialog changes nothing and writes no paths file; each Open button passes its own
// filter text.
TEST_F(PathsTest, TheOpenButtonsTakeTheChosenFileAndSaveAndCancelChangesNothing) {
  form_.SetDefaultModsFolders();
  fake_.dialogs.fileChoice = std::nullopt;
  form_.sbt_ZelnorPathOpenClick();
  form_.sbt_GRPathOpenClick();
  EXPECT_FALSE(fs().Exists(kApps + "\\LauncherPaths.dat"));
  EXPECT_EQ(fake_.dialogs.filters,
            (std::vector<std::string>{"Zelnor Executable | Zelnor.exe", "Graphic Rules File | Graphics Rules.sgr"}));

  fake_.dialogs.fileChoice = "E:\\Zelnor\\Zelnor.exe";
  form_.sbt_ZelnorPathOpenClick();
  EXPECT_EQ(form_.edt_ZelnorPath.text, "E:\\Zelnor\\Zelnor.exe");
  EXPECT_EQ(PathsFile()[0], "E:\\Zelnor\\Zelnor.exe");
  fake_.dialogs.fileChoice = "E:\\Zelnor\\Graphics Rules.sgr";
  form_.sbt_GRPathOpenClick();
  EXPECT_EQ(PathsFile()[1], "E:\\Zelnor\\Graphics Rules.sgr");
}

// Find drops the old value and searches again: with no Zelnor.exe under the root the game path
// becomes empty, and that empty line is saved.
TEST_F(PathsTest, TheFindButtonsSearchAgainAndSaveEvenAnEmptyResult) {
  form_.SetGamePath("E:\\Old\\Zelnor.exe");
  form_.sbt_ZelnorPathFindClick();
  EXPECT_EQ(form_.GamePath, "");
  EXPECT_EQ(PathsFile()[0], "");
  fs().AddFile("C:\\Games\\Zelnor\\Res\\Graphics Rules.sgr");
  form_.sbt_GRPathFindClick();
  EXPECT_EQ(PathsFile()[1], "C:\\Games\\Zelnor\\Res\\Graphics Rules.sgr");
}

// Opening a mods folder also sets the disabled folder to the sibling Mods_Disabled, and refreshes
// the list, which creates that folder; it does not write the paths file.
TEST_F(PathsTest, ModsOpenTakesTheFolderAndItsSiblingAndRefreshesWithoutSaving) {
  fs().AddFile("C:\\Mods\\Plugins\\Parks.dat");
  fs().AddFile("D:\\Plugins\\Roads.dat");
  fake_.dialogs.folderChoice = "C:\\Mods\\Plugins";
  form_.sbt_ModsPathOpenClick();
  EXPECT_EQ(form_.edt_ModsPath.text, "C:\\Mods\\Plugins");
  EXPECT_EQ(form_.edt_ModsDiabledPath.text, "C:\\Mods\\Mods_Disabled");
  EXPECT_EQ(form_.cls_Mods.Count(), 1);
  EXPECT_TRUE(platform::FolderExists(fs(), "C:\\Mods\\Mods_Disabled")) << "made by the refresh";
  EXPECT_FALSE(fs().Exists(kApps + "\\LauncherPaths.dat"));

  fake_.dialogs.folderChoice = "D:\\Plugins";
  form_.sbt_ModsPathOpenClick();
  // For a folder just below a drive root, the sibling lies in that root, as ParentWithSeparator
  // gives.
  EXPECT_EQ(form_.edt_ModsDiabledPath.text, "D:\\Mods_Disabled");

  fs().AddFile("D:\\Plugins\\Bridges.dat");
  fake_.dialogs.folderChoice = std::nullopt;
  // Cancelling keeps both folders but refreshes anyway, so Bridges.dat, added since the last
  // refresh, now shows.
  form_.sbt_ModsPathOpenClick();
  EXPECT_EQ(form_.edt_ModsPath.text, "D:\\Plugins");
  EXPECT_EQ(form_.cls_Mods.Count(), 2) << "cancelled, the list is refreshed all the same";
}

TEST_F(PathsTest, ModsFindRestoresTheDefaultsAndSavesWithoutRefreshing) {
  fs().AddFile("C:\\Mods\\Plugins\\Parks.dat");
  fake_.dialogs.folderChoice = "C:\\Mods\\Plugins";
  form_.sbt_ModsPathOpenClick();
  form_.sbt_ModsPathFindClick();
  EXPECT_EQ(form_.edt_ModsPath.text, "C:\\Users\\Player\\Documents\\Zelnor\\Plugins");
  EXPECT_EQ(PathsFile()[2], "C:\\Users\\Player\\Documents\\Zelnor\\Plugins");
  EXPECT_EQ(PathsFile()[3], "C:\\Users\\Player\\Documents\\Zelnor\\Plugins_Disabled");
  EXPECT_EQ(form_.cls_Mods.Count(), 1) << "the list still shows the earlier folder";
}

}  // namespace
}  // namespace qv::launcher
