// The graphics rules writer on real Windows files.

#include <gtest/gtest.h>

#include "common/Text.h"
#include "launcher/src/GameLaunch.h"
#include "platform/win32/Win32Platform.h"
#include "tests/support/WinTestSupport.h"

namespace qv::launcher {
namespace {

using testsupport::TempFolder;

// Runs the writer on the real file system and collects the context code of every failure it
// reports through the callback, in order. An empty vector means none was reported.
std::vector<int> WriteAndCollectCodes(const std::string& rulesPath) {
  win32::Win32FileSystem files;
  auto lines = GraphicsRulesTemplateLines();
  std::vector<int> codes;
  WriteGraphicsRules(lines, true, rulesPath, files,
                     [&](const Failure&, const LogContext& context) { codes.push_back(context.code); });
  return codes;
}

TEST(Win32GraphicsRules, AReadOnlyRulesFileIsBackedUpAndReplaced) {
  TempFolder game;
  const std::string rules = game / "Graphics Rules.sgr";
  testsupport::WriteTextFile(rules, "the game's own rules\r\n");
  // An older backup is present beforehand, so the test shows it is replaced by the current rules
  // rather than kept.
  testsupport::WriteTextFile(rules + ".backup", "an older backup\r\n");
  ASSERT_TRUE(::SetFileAttributesA(rules.c_str(), FILE_ATTRIBUTE_READONLY));

  EXPECT_TRUE(WriteAndCollectCodes(rules).empty());
  EXPECT_EQ(testsupport::ReadTextFile(rules + ".backup"), "the game's own rules\r\n");
  const auto written = testsupport::ReadTextFile(rules).value_or("");
  const auto lines = text::SplitLines(written);
  ASSERT_EQ(lines.size(), 684u);
  // Joining the split lines with CRLF must rebuild the written text exactly, so the file's line
  // ends are the ones JoinLinesCrLf produces.
  EXPECT_EQ(text::JoinLinesCrLf(lines), written);
  EXPECT_EQ(lines[583], "         #property noPartialBackingStoreCopies true");
  // No temporary file may be left behind after the replacement.
  EXPECT_FALSE(testsupport::ReadTextFile(rules + ".tmp").has_value());
}

TEST(Win32GraphicsRules, ARulesPathNamingAFolderIsRecordedAndTheFolderKept) {
  TempFolder game;
  const std::string folder = game / "Graphics Rules.sgr";
  ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
  testsupport::WriteTextFile(folder + "\\inside.txt", "kept");

  // The folder is never replaced. The failures come back with these codes in this order, and its
  // content stays while neither a .tmp nor a .backup appears.
  EXPECT_EQ(WriteAndCollectCodes(folder), (std::vector<int>{4, 5, 5}));
  EXPECT_EQ(testsupport::ReadTextFile(folder + "\\inside.txt"), "kept");
  EXPECT_FALSE(testsupport::ReadTextFile(folder + ".tmp").has_value());
  EXPECT_FALSE(testsupport::ReadTextFile(folder + ".backup").has_value());
}

}  // namespace
}  // namespace qv::launcher
