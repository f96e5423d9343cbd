// Mods moved for real between two folders.

#include <gtest/gtest.h>

#include "tests/integration/Win32Launcher.h"
#include "tests/support/WinTestSupport.h"

namespace qv::launcher {
namespace {

using testsupport::ReadTextFile;
using testsupport::TempFolder;
using testsupport::WriteTextFile;

class Win32Mods : public ::testing::Test {
 protected:
  void SetUp() override {
    active_ = home_ / "Plugins";
    disabled_ = home_ / "Plugins_Disabled";
    ::CreateDirectoryA(active_.c_str(), nullptr);
    form_.edt_ModsPath.text = active_;
    form_.edt_ModsDiabledPath.text = disabled_;
  }
  testsupport::Win32Launcher launcher_;
  Tfrm_LauncherMain& form_ = launcher_.form;
  void Untick(const std::string& name) { Set(name, true, false); }
  void Tick(const std::string& name) { Set(name, false, true); }
  void Set(const std::string& name, bool inActiveGroup, bool ticked) {
    for (int i = 0; i < form_.cls_Mods.Count(); ++i) {
      if (form_.cls_Mods.Text(i) == name && form_.PluginList[static_cast<std::size_t>(i)].Enabled == inActiveGroup) {
        form_.cls_Mods.SetChecked(i, ticked);
        return;
      }
    }
    ADD_FAILURE() << "no item " << name;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < form_.cls_Mods.Count(); ++i) names.push_back(form_.cls_Mods.Text(i));
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder home_;
  std::string active_, disabled_;
};

TEST_F(Win32Mods, FilesAndFoldersMoveBothWaysWithTheirContent) {
  WriteTextFile(active_ + "\\Parks.dat", "parks");
  ::CreateDirectoryA((active_ + "\\Night Lights").c_str(), nullptr);
  WriteTextFile(active_ + "\\Night Lights\\lamps.dat", "lamps");
  form_.RefreshModList();
  ASSERT_EQ(Names(), (std::vector<std::string>{"Night Lights", "Parks.dat"}));
  EXPECT_TRUE(::GetFileAttributesA(disabled_.c_str()) & FILE_ATTRIBUTE_DIRECTORY) << "the scan made the folder";

  Untick("Parks.dat");
  Untick("Night Lights");
  form_.ApplyModSelection();
  EXPECT_EQ(ReadTextFile(disabled_ + "\\Parks.dat"), "parks");
  EXPECT_EQ(ReadTextFile(disabled_ + "\\Night Lights\\lamps.dat"), "lamps");
  EXPECT_EQ(::GetFileAttributesA((active_ + "\\Night Lights").c_str()), INVALID_FILE_ATTRIBUTES);

  form_.RefreshModList();
  Tick("Parks.dat");
  Tick("Night Lights");
  form_.ApplyModSelection();
  EXPECT_EQ(ReadTextFile(active_ + "\\Parks.dat"), "parks");
  EXPECT_EQ(ReadTextFile(active_ + "\\Night Lights\\lamps.dat"), "lamps");
  form_.RefreshModList();
  for (int i = 0; i < form_.cls_Mods.Count(); ++i) EXPECT_TRUE(form_.cls_Mods.Checked(i));
}

TEST_F(Win32Mods, ANameTakenAtTheTargetLeavesBothEntriesAsTheyWere) {
  ::CreateDirectoryA(disabled_.c_str(), nullptr);
  WriteTextFile(active_ + "\\Same.dat", "active");
  WriteTextFile(disabled_ + "\\Same.dat", "disabled");
  ::CreateDirectoryA((active_ + "\\Pack").c_str(), nullptr);
  ::CreateDirectoryA((disabled_ + "\\Pack").c_str(), nullptr);
  WriteTextFile(active_ + "\\Pack\\a.dat", "a");
  WriteTextFile(disabled_ + "\\Pack\\b.dat", "b");
  form_.RefreshModList();
  Untick("Same.dat");
  Untick("Pack");
  form_.ApplyModSelection();
  EXPECT_EQ(ReadTextFile(active_ + "\\Same.dat"), "active");
  EXPECT_EQ(ReadTextFile(disabled_ + "\\Same.dat"), "disabled");
  EXPECT_EQ(ReadTextFile(active_ + "\\Pack\\a.dat"), "a");
  EXPECT_FALSE(ReadTextFile(disabled_ + "\\Pack\\a.dat").has_value());
  EXPECT_FALSE(ReadTextFile(disabled_ + "\\Pack\\Pack\\a.dat").has_value()) << "not nested";
}

TEST_F(Win32Mods, AHiddenModIsNeverListedOrMoved) {
  WriteTextFile(active_ + "\\hidden.dat", "h");
  ASSERT_TRUE(::SetFileAttributesA((active_ + "\\hidden.dat").c_str(), FILE_ATTRIBUTE_HIDDEN));
  WriteTextFile(active_ + "\\shown.dat", "s");
  form_.RefreshModList();
  EXPECT_EQ(Names(), (std::vector<std::string>{"shown.dat"}));
  form_.cls_Mods.SetChecked(0, false);
  form_.ApplyModSelection();
  EXPECT_EQ(ReadTextFile(active_ + "\\hidden.dat"), "h");
  EXPECT_EQ(ReadTextFile(disabled_ + "\\shown.dat"), "s");
}

}  // namespace
}  // namespace qv::launcher
