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

// On real folders a NUL in line 3 of the paths file once cut the mods folder short where the
// system read it: the Zelnor folder itself was listed, and unticking moved it. Such a line is
// a line that is not there.
TEST(Win32Paths, ANulInTheModsLineNeverMakesAFolderAboveTheModsAMod) {
  TempFolder home;
  TempFolder current;
  const std::string zelnor = home / "Documents\\Zelnor";
  for (const std::string& folder : {home / "Documents", zelnor, zelnor + "\\Plugins", zelnor + "\\Plugins_Disabled"}) {
    ::CreateDirectoryA(folder.c_str(), nullptr);
  }
  WriteTextFile(zelnor + "\\Plugins\\Parks.dat", "parks");
  WriteTextFile(current / "LauncherPaths.dat", "\r\n\r\n" + zelnor + std::string(1, '\0') + "\\Plugins\r\n");
  testsupport::PlayerHome player(home.Path());
  char previous[MAX_PATH] = {};
  ::GetCurrentDirectoryA(sizeof previous, previous);
  ASSERT_TRUE(::SetCurrentDirectoryA(current.Path().c_str()));

  Win32Launcher launcher;
  launcher.form.SetDefaultModsFolders();
  launcher.form.LoadPaths();
  launcher.form.RefreshModList();
  ASSERT_EQ(launcher.form.cls_Mods.Count(), 1);
  EXPECT_EQ(launcher.form.cls_Mods.Text(0), "Parks.dat");
  launcher.form.cls_Mods.SetChecked(0, false);
  launcher.form.ApplyModSelection();
  ::SetCurrentDirectoryA(previous);
  EXPECT_TRUE(testsupport::ReadTextFile(zelnor + "\\Plugins_Disabled\\Parks.dat").has_value());
  EXPECT_NE(::GetFileAttributesA((zelnor + "\\Plugins").c_str()), INVALID_FILE_ATTRIBUTES) << "the folder stays";
}

// The default mods folders lie in the Documents folder the shell reports, also when it has
// been moved away from the home folder; where it has not, they are where they always were.
TEST(Win32Paths, TheDefaultModsFoldersFollowARedirectedDocumentsFolder) {
  TempFolder home;
  TempFolder moved;
  testsupport::PlayerHome player(home.Path());
  Win32Launcher launcher;
  launcher.form.SetDefaultModsFolders();
  EXPECT_EQ(launcher.form.edt_ModsPath.text, home / "Documents\\Zelnor\\Plugins") << "not redirected: as before";

  // Documents moved away from the home folder (synced, another drive): the shell says where.
  const std::string target = moved / "Cloud Documents";
  win32::RegistryKey key;
  ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                            0, KEY_SET_VALUE, key.Receive()),
            ERROR_SUCCESS);
  ::RegSetValueExA(key.Get(), "Personal", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(target.c_str()),
                   static_cast<DWORD>(target.size() + 1));
  launcher.form.SetDefaultModsFolders();
  EXPECT_EQ(launcher.form.edt_ModsPath.text, target + "\\Zelnor\\Plugins");
  EXPECT_EQ(launcher.form.edt_ModsDiabledPath.text, target + "\\Zelnor\\Plugins_Disabled");
}

}  // namespace
}  // namespace qv::launcher
