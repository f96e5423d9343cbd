// The fake folder tree: the contract cases (shared with the real Windows calls) and what
// only the fake offers to tests: listing order, refused access, injected failures.

#include "platform/fakes/FakeFileSystem.h"

#include <gtest/gtest.h>

#include "tests/contract/FileSystemContract.h"

namespace qv {

namespace contract {
namespace {
// Plugs the fake into the shared contract cases. The root folder is made in the constructor, so
// every case starts with an existing work folder.
class FakeUnderTest final : public FileSystemUnderTest {
 public:
  FakeUnderTest() { fs_.AddFolder("C:\\Work"); }
  platform::FileSystem& Fs() override { return fs_; }
  std::string Root() override { return "C:\\Work"; }

 private:
  fakes::FakeFileSystem fs_;
};
}  // namespace

// Factory the shared contract cases call to get the fake.
std::unique_ptr<FileSystemUnderTest> MakeFileSystemUnderTest() { return std::make_unique<FakeUnderTest>(); }
}  // namespace contract

namespace {

using fakes::FakeFileSystem;
namespace os_error = platform::os_error;

std::vector<std::string> Names(const std::vector<platform::FolderEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

TEST(FakeFileSystem, ListsInCreationOrderUntilATestReordersIt) {
  FakeFileSystem fs;
  fs.AddFile("C:\\Mods\\b.dat");
  fs.AddFolder("C:\\Mods\\A Pack");
  fs.AddFile("C:\\Mods\\c.dat");
  EXPECT_EQ(Names(fs.ListFolder("C:\\Mods")), (std::vector<std::string>{".", "..", "b.dat", "A Pack", "c.dat"}));

  // Named entries move to the front in the given order; unnamed ones keep creation order after
  // them.
  fs.SetListingOrder("C:\\Mods", {"c.dat", "b.dat"});
  EXPECT_EQ(Names(fs.ListFolder("C:\\Mods")), (std::vector<std::string>{".", "..", "c.dat", "b.dat", "A Pack"}));
  EXPECT_EQ(Names(fs.ListFolder("C:\\")), (std::vector<std::string>{"Mods"})) << "a drive root has no dot entries";
}

TEST(FakeFileSystem, RefusedAccessCoversEverythingInside) {
  FakeFileSystem fs;
  fs.AddFile("C:\\Locked\\inner\\file.dat", "x");
  // Denying the outer folder refuses listing, reading, writing and moving anywhere below it.
  fs.DenyAccess("C:\\Locked");
  EXPECT_TRUE(fs.ListFolder("C:\\Locked\\inner").empty());
  EXPECT_FALSE(fs.ReadWhole("C:\\Locked\\inner\\file.dat").has_value());
  EXPECT_EQ(fs.WriteWhole("C:\\Locked\\new.dat", "y").Code(), os_error::kAccessDenied);
  EXPECT_EQ(fs.Move("C:\\Locked\\inner\\file.dat", "C:\\file.dat").Code(), os_error::kAccessDenied);
}

TEST(FakeFileSystem, AnInjectedFailureHitsOnlyTheNextMatchingCall) {
  FakeFileSystem fs;
  fs.AddFile("C:\\a.dat", "a");
  // A one-shot failure for writes to this path. Path matching ignores case, as the write to
  // "c:\A.DAT" shows.
  fs.FailNext(FakeFileSystem::Op::Write, "C:\\a.dat", 112);
  EXPECT_TRUE(fs.WriteWhole("C:\\b.dat", "b").Ok()) << "another path is not affected";
  EXPECT_EQ(fs.WriteWhole("c:\\A.DAT", "new").Code(), 112u);
  // The failed write leaves the old content, and the next write goes through.
  EXPECT_EQ(fs.ReadWhole("C:\\a.dat"), "a");
  EXPECT_TRUE(fs.WriteWhole("C:\\a.dat", "new").Ok());
}

TEST(FakeFileSystem, BareNamesLieInTheCurrentFolder) {
  FakeFileSystem fs;
  fs.AddFolder("C:\\Games\\Zelnor\\Apps");
  fs.SetCurrentFolder("C:\\Games\\Zelnor\\Apps");
  ASSERT_TRUE(fs.WriteWhole("Quorvix.dat", "1920x1080\r\n").Ok());
  EXPECT_EQ(fs.ReadWhole("C:\\Games\\Zelnor\\Apps\\Quorvix.dat"), "1920x1080\r\n");
  // Relative names, including "..", resolve against the current folder.
  EXPECT_EQ(fs.ReadWhole("..\\Apps\\Quorvix.dat"), "1920x1080\r\n");
}

TEST(FakeFileSystem, RefusesWhatWindowsRefusesOnProtectedFiles) {
  FakeFileSystem fs;
  fs.AddFile("C:\\r\\ro.dat", "keep", platform::attr::kReadOnly);
  fs.AddFile("C:\\r\\hidden.dat", "keep", platform::attr::kHidden);
  fs.AddFile("C:\\r\\src.dat", "new");
  // Read-only and hidden files refuse writing. Read-only also refuses removal and being copied
  // over, though reading still works.
  EXPECT_EQ(fs.WriteWhole("C:\\r\\ro.dat", "x").Code(), os_error::kAccessDenied);
  EXPECT_EQ(fs.Remove("C:\\r\\ro.dat").Code(), os_error::kAccessDenied);
  EXPECT_EQ(fs.Copy("C:\\r\\src.dat", "C:\\r\\ro.dat").Code(), os_error::kAccessDenied);
  EXPECT_EQ(fs.WriteWhole("C:\\r\\hidden.dat", "x").Code(), os_error::kAccessDenied);
  EXPECT_EQ(fs.ReadWhole("C:\\r\\ro.dat"), "keep");
  // Resetting the attributes to normal lifts the refusal.
  ASSERT_TRUE(fs.SetAttributes("C:\\r\\ro.dat", platform::attr::kNormal).Ok());
  EXPECT_EQ(fs.Attributes("C:\\r\\ro.dat"), platform::attr::kNormal);
  EXPECT_TRUE(fs.Remove("C:\\r\\ro.dat").Ok());
}

}  // namespace
}  // namespace qv
