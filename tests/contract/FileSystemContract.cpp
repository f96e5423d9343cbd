/*
 * Runs one set of gtest cases against whatever platform::FileSystem MakeFileSystemUnderTest
 * supplies, so any implementation it returns is held to the same behaviour. SetUp builds the file
 * system and reads its root once, and every path in a test is built on that root with At. The
 * cases pin down the error codes for refusals (already exists, file or path not found, access
 * denied). They also check that refused moves, writes and replaces leave the source and target as
 * they were, that listings carry the dot entries and attributes, and that reads honour a size cap.
 * The last case covers the UTF-8 calls that installing mods relies on.
 */
#include "tests/contract/FileSystemContract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qv::contract {
namespace {

namespace attr = platform::attr;
namespace os_error = platform::os_error;

class FileSystemContract : public ::testing::Test {
 protected:
  // Root() is read once per test, so every At() path in that test starts from the same folder.
  void SetUp() override {
    underTest_ = MakeFileSystemUnderTest();
    root_ = underTest_->Root();
  }
  platform::FileSystem& fs() { return underTest_->Fs(); }
  std::string At(const std::string& relative) const { return root_ + "\\" + relative; }
  // An ASSERT inside a helper only returns from the helper, so a failed write is reported with its
  // relative name but the calling test goes on.
  void Write(const std::string& relative, const std::string& bytes) {
    ASSERT_TRUE(fs().WriteWhole(At(relative), bytes).Ok()) << relative;
  }

  // Owns the file system under test; fs() hands out a reference into it, which stays valid only
  // while this pointer lives.
  std::unique_ptr<FileSystemUnderTest> underTest_;
  std::string root_;
};

// Covers both ways a move can land on something existing, file over file and folder onto an
// existing folder; each must fail with kAlreadyExists, and the reads afterwards show that neither
// side changed.
TEST_F(FileSystemContract, MoveRefusesAnExistingTargetAndChangesNothing) {
  Write("a.dat", "first");
  Write("b.dat", "second");
  ASSERT_TRUE(fs().MakeFolder(At("Mod")).Ok());
  ASSERT_TRUE(fs().MakeFolder(At("Target")).Ok());
  ASSERT_TRUE(fs().MakeFolder(At("Target\\Mod")).Ok());

  auto fileOverFile = fs().Move(At("a.dat"), At("b.dat"));
  EXPECT_EQ(fileOverFile.Code(), os_error::kAlreadyExists);
  auto folderOverFolder = fs().Move(At("Mod"), At("Target\\Mod"));
  EXPECT_EQ(folderOverFolder.Code(), os_error::kAlreadyExists);

  EXPECT_EQ(fs().ReadWhole(At("a.dat")), "first");
  EXPECT_EQ(fs().ReadWhole(At("b.dat")), "second");
  EXPECT_TRUE(platform::FolderExists(fs(), At("Mod")));
}

// A folder move must carry its content along, and afterwards Attributes at the old paths must give
// no value, meaning the sources are gone rather than copied.
TEST_F(FileSystemContract, MoveCarriesFilesAndFoldersWithTheirContent) {
  ASSERT_TRUE(fs().MakeFolder(At("Plugins")).Ok());
  ASSERT_TRUE(fs().MakeFolder(At("Disabled")).Ok());
  ASSERT_TRUE(fs().MakeFolder(At("Plugins\\Pack")).Ok());
  Write("Plugins\\Pack\\inner.dat", "inside");
  Write("Plugins\\one.dat", "one");

  EXPECT_TRUE(fs().Move(At("Plugins\\one.dat"), At("Disabled\\one.dat")).Ok());
  EXPECT_TRUE(fs().Move(At("Plugins\\Pack"), At("Disabled\\Pack")).Ok());

  EXPECT_EQ(fs().ReadWhole(At("Disabled\\one.dat")), "one");
  EXPECT_EQ(fs().ReadWhole(At("Disabled\\Pack\\inner.dat")), "inside");
  EXPECT_FALSE(fs().Attributes(At("Plugins\\one.dat")).has_value());
  EXPECT_FALSE(fs().Attributes(At("Plugins\\Pack")).has_value());
}

// The two failures get different codes: a missing source is kFileNotFound, while a missing folder
// on the target side is kPathNotFound.
TEST_F(FileSystemContract, MoveReportsAMissingSourceOrTargetFolder) {
  Write("here.dat", "x");
  EXPECT_EQ(fs().Move(At("gone.dat"), At("other.dat")).Code(), os_error::kFileNotFound);
  EXPECT_EQ(fs().Move(At("here.dat"), At("NoSuchFolder\\here.dat")).Code(), os_error::kPathNotFound);
  EXPECT_EQ(fs().ReadWhole(At("here.dat")), "x");
}

// The listing includes "." and "..", so any caller that walks it has to skip them itself.
TEST_F(FileSystemContract, ListingShowsDotEntriesAndAttributes) {
  ASSERT_TRUE(fs().MakeFolder(At("Sub")).Ok());
  Write("plain.dat", "");
  Write("hidden.dat", "");
  ASSERT_TRUE(fs().SetAttributes(At("hidden.dat"), attr::kHidden).Ok());
  Write("locked.dat", "");
  ASSERT_TRUE(fs().SetAttributes(At("locked.dat"), attr::kReadOnly).Ok());

  auto entries = fs().ListFolder(root_);
  std::set<std::string> names;
  for (const auto& e : entries) names.insert(e.name);
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "Sub", "plain.dat", "hidden.dat", "locked.dat"}));
  auto find = [&](const std::string& name) {
    return *std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
  };
  EXPECT_TRUE(find("Sub").IsFolder());
  EXPECT_TRUE(find(".").IsFolder());
  EXPECT_FALSE(find("plain.dat").IsFolder());
  EXPECT_NE(find("hidden.dat").attributes & attr::kHidden, 0u);
  EXPECT_NE(find("locked.dat").attributes & attr::kReadOnly, 0u);
  EXPECT_EQ(find("plain.dat").attributes & (attr::kHidden | attr::kReadOnly), 0u);

  // A folder that does not exist lists as empty rather than failing.
  EXPECT_TRUE(fs().ListFolder(At("NoSuchFolder")).empty());
  // A read-only file can refuse deletion on Windows, so the flag is cleared before the test ends.
  ASSERT_TRUE(fs().SetAttributes(At("locked.dat"), attr::kNormal).Ok());
}

TEST_F(FileSystemContract, WriteReplacesAndReadGivesTheBytes) {
  // The explicit length carries the NUL and the bytes after it into the string, where a plain
  // literal would stop at the NUL; the content also holds CR LF, a bare LF and a byte above 0x7F.
  const std::string bytes = std::string("line 1\r\nline 2\n\xE9\0end", 19);
  // The older content is longer, so the check shows that a write truncates instead of overwriting
  // in place.
  Write("settings.dat", "old content that is longer");
  Write("settings.dat", bytes);
  EXPECT_EQ(fs().ReadWhole(At("settings.dat")), bytes);
  EXPECT_FALSE(fs().ReadWhole(At("missing.dat")).has_value());
  EXPECT_EQ(fs().WriteWhole(At("NoSuchFolder\\x.dat"), "x").Code(), os_error::kPathNotFound);
  // A folder path reads as no value rather than as empty text.
  EXPECT_FALSE(fs().ReadWhole(root_).has_value()) << "a folder is not a readable file";
}

TEST_F(FileSystemContract, AFileLargerThanTheReaderAllowsReadsAsNothing) {
  const std::string bytes(100 * 1024 + 7, 'q');  // more than one read of the Windows reader
  ASSERT_TRUE(fs().WriteWhole(At("big.dat"), bytes).Ok());
  // The second argument is a size cap. The 102,407 bytes read in full when the cap equals the
  // size, and read as nothing with a cap one lower or of 65,536, so a file over the cap is refused
  // whole rather than cut short.
  EXPECT_EQ(fs().ReadWhole(At("big.dat"), bytes.size()), bytes);
  EXPECT_FALSE(fs().ReadWhole(At("big.dat"), bytes.size() - 1).has_value());
  EXPECT_FALSE(fs().ReadWhole(At("big.dat"), 64 * 1024).has_value());
}

TEST_F(FileSystemContract, CopyReplacesTheTargetAndKeepsTheSource) {
  Write("rules.sgr", "new rules");
  Write("rules.sgr.backup", "old backup");
  // Unlike Move, Copy writes over an existing target, and the source keeps its content.
  EXPECT_TRUE(fs().Copy(At("rules.sgr"), At("rules.sgr.backup")).Ok());
  EXPECT_EQ(fs().ReadWhole(At("rules.sgr.backup")), "new rules");
  EXPECT_EQ(fs().ReadWhole(At("rules.sgr")), "new rules");
  EXPECT_EQ(fs().Copy(At("missing.sgr"), At("other.sgr")).Code(), os_error::kFileNotFound);
}

TEST_F(FileSystemContract, RemoveAndFolderCreationReportTheirRefusals) {
  Write("doomed.dat", "x");
  EXPECT_TRUE(fs().Remove(At("doomed.dat")).Ok());
  EXPECT_FALSE(fs().Attributes(At("doomed.dat")).has_value());
  // Removing the same file a second time reports kFileNotFound.
  EXPECT_EQ(fs().Remove(At("doomed.dat")).Code(), os_error::kFileNotFound);

  EXPECT_TRUE(fs().MakeFolder(At("New")).Ok());
  EXPECT_EQ(fs().MakeFolder(At("New")).Code(), os_error::kAlreadyExists);
  // MakeFolder does not create missing parents; a missing parent gives kPathNotFound.
  EXPECT_EQ(fs().MakeFolder(At("Missing\\Child")).Code(), os_error::kPathNotFound);
  EXPECT_TRUE(platform::FolderExists(fs(), At("New")));
  EXPECT_FALSE(platform::FileExists(fs(), At("New")));
}

TEST_F(FileSystemContract, AFileOpenedForWritingTakesItsTextInPiecesAndReplacesOldContent) {
  Write("rules.sgr", "an older and longer text");
  // The status starts as a failure, so the ASSERT that follows only passes if CreateForWriting set
  // it.
  platform::OsStatus status = platform::OsStatus::Failure(1);
  auto file = fs().CreateForWriting(At("rules.sgr"), status);
  ASSERT_TRUE(status.Ok());
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->Write("line 1\r\n").Ok());
  EXPECT_TRUE(file->Write("line 2\r\n").Ok());
  EXPECT_TRUE(file->Close().Ok());
  EXPECT_EQ(fs().ReadWhole(At("rules.sgr")), "line 1\r\nline 2\r\n");

  ASSERT_TRUE(fs().MakeFolder(At("Folder")).Ok());
  // A failed open returns nullptr and reports why through status: a folder path gives
  // kAccessDenied and a missing parent gives kPathNotFound.
  EXPECT_EQ(fs().CreateForWriting(At("Folder"), status), nullptr);
  EXPECT_EQ(status.Code(), os_error::kAccessDenied);
  EXPECT_EQ(fs().CreateForWriting(At("Missing\\rules.sgr"), status), nullptr);
  EXPECT_EQ(status.Code(), os_error::kPathNotFound);
}

TEST_F(FileSystemContract, ReplacePutsANewFileInTheOldOnesPlace) {
  Write("rules.sgr", "old");
  Write("rules.sgr.tmp", "new");
  // Replace puts the temporary file in the target's place and leaves no file at the temporary
  // name.
  EXPECT_TRUE(fs().Replace(At("rules.sgr.tmp"), At("rules.sgr")).Ok());
  EXPECT_EQ(fs().ReadWhole(At("rules.sgr")), "new");
  EXPECT_FALSE(fs().Attributes(At("rules.sgr.tmp")).has_value());

  Write("fresh.tmp", "first");
  // Replace also works when there is no target yet.
  EXPECT_TRUE(fs().Replace(At("fresh.tmp"), At("fresh.dat")).Ok()) << "no file to replace yet";
  EXPECT_EQ(fs().ReadWhole(At("fresh.dat")), "first");
  // When the source is missing, Replace fails and leaves the existing target as it was.
  EXPECT_EQ(fs().Replace(At("gone.tmp"), At("fresh.dat")).Code(), os_error::kFileNotFound);
  EXPECT_EQ(fs().ReadWhole(At("fresh.dat")), "first");
}

TEST_F(FileSystemContract, NamesMatchWithoutRegardToLetterCase) {
  Write("Graphics Rules.sgr", "rules");
  // A lookup with a different letter case still finds the file, while the listing keeps the case
  // the name was created with.
  EXPECT_EQ(fs().ReadWhole(At("GRAPHICS RULES.SGR")), "rules");
  EXPECT_TRUE(platform::FileExists(fs(), At("graphics rules.sgr")));
  auto entries = fs().ListFolder(root_);
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                          [](const auto& e) { return e.name == "Graphics Rules.sgr"; }))
      << "the listing keeps the name's case as created";
}

// What the install of mods relies on: nothing that exists is ever written over or moved onto,
// and removing takes one file or one empty folder only.
TEST_F(FileSystemContract, TheInstallsCallsNeverReplaceAndRemoveOnlyWhatIsEmpty) {
  // The U8 calls take UTF-8 paths, so the code-page root is converted first; the file name below
  // holds non-ASCII bytes, so the conversion is actually exercised.
  const std::string root = fs().CodePageToUtf8(root_);
  const std::string cafe = root + "\\Caf\xC3\xA9.dat";
  EXPECT_TRUE(fs().WriteNewU8(cafe, "first").Ok());
  // WriteNewU8 refuses an existing file with kFileExists, a different code from the kAlreadyExists
  // that MakeFolderU8 returns, and the first content stays.
  EXPECT_EQ(fs().WriteNewU8(cafe, "second").Code(), os_error::kFileExists);
  EXPECT_EQ(fs().ReadWholeU8(cafe, 100), "first");
  // The 5-byte content is over a cap of 4, so the read gives no value.
  EXPECT_FALSE(fs().ReadWholeU8(cafe, 4).has_value()) << "larger than allowed";

  ASSERT_TRUE(fs().MakeFolderU8(root + "\\Mod").Ok());
  EXPECT_EQ(fs().MakeFolderU8(root + "\\Mod").Code(), os_error::kAlreadyExists);
  ASSERT_TRUE(fs().WriteNewU8(root + "\\Mod\\a.dat", "a").Ok());
  ASSERT_TRUE(fs().MakeFolderU8(root + "\\Plugins").Ok());
  // A file named Mod occupies the target, so the folder move must be refused and leave that file
  // intact; once it is removed, the same move succeeds.
  ASSERT_TRUE(fs().WriteNewU8(root + "\\Plugins\\Mod", "taken").Ok());
  EXPECT_FALSE(fs().MoveU8(root + "\\Mod", root + "\\Plugins\\Mod").Ok());
  EXPECT_EQ(fs().ReadWholeU8(root + "\\Plugins\\Mod", 100), "taken");
  ASSERT_TRUE(fs().RemoveU8(root + "\\Plugins\\Mod").Ok());
  EXPECT_TRUE(fs().MoveU8(root + "\\Mod", root + "\\Plugins\\Mod").Ok()) << "a folder moves whole";
  EXPECT_EQ(fs().ReadWholeU8(root + "\\Plugins\\Mod\\a.dat", 100), "a");

  // RemoveU8 refuses a folder that is not empty, and the file inside it survives.
  EXPECT_FALSE(fs().RemoveU8(root + "\\Plugins").Ok()) << "not empty";
  EXPECT_TRUE(fs().AttributesU8(root + "\\Plugins\\Mod\\a.dat").has_value());
  // Names are sorted because listing order is not assumed; unlike ListFolder, ListU8 is expected
  // to give no dot entries here.
  std::vector<std::string> names;
  for (const auto& entry : fs().ListU8(root)) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Caf\xC3\xA9.dat", "Plugins"}));
}

}  // namespace
}  // namespace qv::contract
