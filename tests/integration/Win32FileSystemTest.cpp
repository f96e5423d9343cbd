// The file system contract against the real Windows calls, in a temporary folder.

#include <gtest/gtest.h>

#include "platform/win32/Win32Platform.h"
#include "tests/contract/FileSystemContract.h"
#include "tests/support/WinTestSupport.h"

namespace qv::contract {
namespace {

class Win32UnderTest final : public FileSystemUnderTest {
 public:
  platform::FileSystem& Fs() override { return fs_; }
  std::string Root() override { return folder_.Path(); }

 private:
  testsupport::TempFolder folder_;
  win32::Win32FileSystem fs_;
};

}  // namespace

std::unique_ptr<FileSystemUnderTest> MakeFileSystemUnderTest() { return std::make_unique<Win32UnderTest>(); }

}  // namespace qv::contract
