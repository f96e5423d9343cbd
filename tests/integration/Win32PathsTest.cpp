// Discovery of the game and its rules file on real folders.

#include <gtest/gtest.h>

#include "tests/integration/Win32Launcher.h"
#include "tests/support/WinTestSupport.h"

namespace qv::launcher {
namespace {

using testsupport::TempFolder;
using testsupport::WriteTextFile;

using testsupport::Win32Launcher;

TEST(Win32Paths, DiscoveryFindsTheGameAndItsRulesBesideTheLaunchersFolder) {
  TempFolder install;
  for (const char* folder : {"Launcher", "Apps", "Res", "Res\\Config", "Hidden"}) {
    ::CreateDirectoryA((install / folder).c_str(), nullptr);
  }
  WriteTextFile(install / "Apps\\Zelnor.exe", "game");
  WriteTextFile(install / "Res\\Config\\GRAPHICS RULES.sgr", "rules");
  WriteTextFile(install / "Hidden\\Zelnor.exe", "not this one");
  ASSERT_TRUE(::SetFileAttributesA((install / "Hidden").c_str(), FILE_ATTRIBUTE_HIDDEN));

  Win32Launcher launcher(install / "Launcher\\Quorvix.exe");
  launcher.form.DiscoverGamePaths();
  EXPECT_EQ(launcher.form.GamePath, install / "Apps\\Zelnor.exe");
  EXPECT_EQ(launcher.form.RulesPath, install / "Res\\Config\\GRAPHICS RULES.sgr");
}

TEST(Win32Paths, TheWalkDoesNotFollowLinksBackIntoTheTree) {
  // Made by the build (tests/integration/CMakeLists.txt) beside its bin folder.
  const std::string root = testsupport::BuildBinFolder() + "..\\link-tree\\Zelnor";
  if (::GetFileAttributesA(root.c_str()) == INVALID_FILE_ATTRIBUTES) {
    GTEST_SKIP() << "the link tree is made by builds on Unix hosts";
  }
  Win32Launcher launcher(root + "\\Launcher\\Quorvix.exe");
  const auto started = std::chrono::steady_clock::now();
  launcher.form.DiscoverGamePaths();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_EQ(launcher.form.GamePath, "");
  EXPECT_EQ(launcher.form.RulesPath, root + "\\Res\\Graphics Rules.sgr");
  const DWORD link = ::GetFileAttributesA((root + "\\Apps\\Back").c_str());
  EXPECT_NE(link, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(link & FILE_ATTRIBUTE_REPARSE_POINT) << "Wine shows the link as a reparse point";
}

}  // namespace
}  // namespace qv::launcher
