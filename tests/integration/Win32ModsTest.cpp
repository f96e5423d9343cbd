// Mods moved for real between two folders.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/integration/Win32Launcher.h"
#include "tests/support/WinTestSupport.h"

namespace qv::launcher {
namespace {

using testsupport::ReadTextFile;
using testsupport::TempFolder;
using testsupport::WriteTextFile;

// The launcher's form is pointed at Plugins and Plugins_Disabled in a temporary home. Only the
// active folder is made here; the first scan creates the other.
class Win32Mods : public ::testing::Test {
 protected:
  void SetUp() override {
    active_ = home_ / "Plugins";
    disabled_ = home_ / "Plugins_Disabled";
    ::CreateDirectoryA(active_.c_str(), nullptr);
    form_.edt_ModsPath.text = active_;
    form_.edt_ModsDiabledPath.text = disabled_;
    form_.CreateExceptionHandler("", "");  // refused moves are recorded, not shown
  }
  testsupport::Win32Launcher launcher_;
  // form_ is declared after launcher_, so the reference binds only once launcher_ has been
  // constructed.
  Tfrm_LauncherMain& form_ = launcher_.form;
  // Untick looks only among entries from the active folder, and Tick only among those from the
  // disabled folder.
  void Untick(const std::string& name) { Set(name, true, false); }
  void Tick(const std::string& name) { Set(name, false, true); }
  // Finds the first row with this name whose PluginList entry at the same index has Enabled equal
  // to inActiveGroup, so one name present in both folders stays two rows. If none is found, a
  // non-fatal failure is recorded.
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
    // The names are sorted so the checks do not depend on the order in which the folders were
    // read.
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
  // The scan reads both folders and, by the check below, creates the missing disabled folder.
  form_.RefreshModList();
  ASSERT_EQ(Names(), (std::vector<std::string>{"Night Lights", "Parks.dat"}));
  EXPECT_TRUE(::GetFileAttributesA(disabled_.c_str()) & FILE_ATTRIBUTE_DIRECTORY) << "the scan made the folder";

  Untick("Parks.dat");
  Untick("Night Lights");
  // Unticked entries from the active folder are moved to the disabled one, folders together with
  // their content.
  form_.ApplyModSelection();
  EXPECT_EQ(ReadTextFile(disabled_ + "\\Parks.dat"), "parks");
  EXPECT_EQ(ReadTextFile(disabled_ + "\\Night Lights\\lamps.dat"), "lamps");
  // The folder is gone from the active side, so it was moved, not copied.
  EXPECT_EQ(::GetFileAttributesA((active_ + "\\Night Lights").c_str()), INVALID_FILE_ATTRIBUTES);

  // The list is scanned again so that the moved entries now appear in the disabled group, where
  // Tick looks for them.
  form_.RefreshModList();
  Tick("Parks.dat");
  Tick("Night Lights");
  form_.ApplyModSelection();
  EXPECT_EQ(ReadTextFile(active_ + "\\Parks.dat"), "parks");
  EXPECT_EQ(ReadTextFile(active_ + "\\Night Lights\\lamps.dat"), "lamps");
  form_.RefreshModList();
  // After the return trip every entry is in the active folder, so every row is ticked.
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
  // Both names exist on each side, so each move would land on an entry already there.
  form_.RefreshModList();
  Untick("Same.dat");
  Untick("Pack");
  form_.ApplyModSelection();
  EXPECT_EQ(ReadTextFile(active_ + "\\Same.dat"), "active");
  EXPECT_EQ(ReadTextFile(disabled_ + "\\Same.dat"), "disabled");
  EXPECT_EQ(ReadTextFile(active_ + "\\Pack\\a.dat"), "a");
  EXPECT_FALSE(ReadTextFile(disabled_ + "\\Pack\\a.dat").has_value());
  // The active Pack is neither merged into the disabled Pack nor placed inside it.
  EXPECT_FALSE(ReadTextFile(disabled_ + "\\Pack\\Pack\\a.dat").has_value()) << "not nested";
  EXPECT_EQ(form_.ExceptionHandler->ErrorCount, 2) << "both refusals recorded";
}

TEST_F(Win32Mods, AHiddenModIsNeverListedOrMoved) {
  WriteTextFile(active_ + "\\hidden.dat", "h");
  ASSERT_TRUE(::SetFileAttributesA((active_ + "\\hidden.dat").c_str(), FILE_ATTRIBUTE_HIDDEN));
  WriteTextFile(active_ + "\\shown.dat", "s");
  form_.RefreshModList();
  EXPECT_EQ(Names(), (std::vector<std::string>{"shown.dat"}));
  // Row 0 is shown.dat, the only listed entry, since the hidden file is skipped.
  form_.cls_Mods.SetChecked(0, false);
  form_.ApplyModSelection();
  EXPECT_EQ(ReadTextFile(active_ + "\\hidden.dat"), "h");
  EXPECT_EQ(ReadTextFile(disabled_ + "\\shown.dat"), "s");
}

// Mods whose names hold characters outside the system's code page ("Ζέφυρος", "公園") are
// listed with their real names and move, both ways, as themselves; two names that the code
// page would show alike stay two mods.
TEST_F(Win32Mods, NamesOutsideTheCodePageAreListedAndMovedAsThemselves) {
  const std::wstring activeW(active_.begin(), active_.end());
  const std::wstring disabledW(disabled_.begin(), disabled_.end());
  ::CreateDirectoryW(disabledW.c_str(), nullptr);
  const std::wstring file = L"\u0396\u03ad\u03c6\u03c5\u03c1\u03bf\u03c2.dat";  // Ζέφυρος.dat
  const std::wstring twin = L"\u0396\u03ad\u03c6\u03c5\u03c1\u03bf\u03c3.dat";  // the last letter differs
  const std::wstring folder = L"\u516c\u5712";                                      // 公園
  // CREATE_NEW fails if the path already exists, so each file is made fresh in its folder.
  auto make = [](const std::wstring& path, const char* content) {
    win32::FileHandle f(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    DWORD written = 0;
    ::WriteFile(f.Get(), content, static_cast<DWORD>(std::strlen(content)), &written, nullptr);
  };
  auto exists = [](const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; };
  make(activeW + L"\\" + file, "zephyr");
  make(activeW + L"\\" + twin, "twin");
  ::CreateDirectoryW((disabledW + L"\\" + folder).c_str(), nullptr);
  make(disabledW + L"\\" + folder + L"\\park.dat", "park");

  const std::string fileName = "\xCE\x96\xCE\xAD\xCF\x86\xCF\x85\xCF\x81\xCE\xBF\xCF\x82.dat";  // UTF-8
  const std::string twinName = "\xCE\x96\xCE\xAD\xCF\x86\xCF\x85\xCF\x81\xCE\xBF\xCF\x83.dat";
  const std::string folderName = "\xE5\x85\xAC\xE5\x9C\x92";
  form_.RefreshModList();
  // Names sorts by bytes, so the expected names are given in that sorted order of their UTF-8
  // forms.
  EXPECT_EQ(Names(), (std::vector<std::string>{fileName, twinName, folderName}));
  Untick(fileName);
  // The folder is in the disabled group, so ticking it moves it to the active folder.
  Tick(folderName);
  form_.ApplyModSelection();
  EXPECT_TRUE(exists(disabledW + L"\\" + file));
  EXPECT_TRUE(exists(activeW + L"\\" + twin)) << "its look-alike stays";
  EXPECT_TRUE(exists(activeW + L"\\" + folder + L"\\park.dat"));
  EXPECT_FALSE(exists(disabledW + L"\\" + folder));

  // Rescan so that the file now appears among the disabled entries and the folder among the active
  // ones.
  form_.RefreshModList();
  Tick(fileName);
  Untick(folderName);
  form_.ApplyModSelection();
  EXPECT_TRUE(exists(activeW + L"\\" + file));
  EXPECT_TRUE(exists(disabledW + L"\\" + folder + L"\\park.dat"));
}

// A plug-in held open by another program (the game, an antivirus) cannot move: the launch
// goes on, and the refusal is recorded with the system's reason.
TEST_F(Win32Mods, AHeldPlugInIsRecordedAndTheOthersStillMove) {
  WriteTextFile(active_ + "\\Held.dat", "held");
  WriteTextFile(active_ + "\\Free.dat", "free");
  form_.RefreshModList();
  Untick("Held.dat");
  Untick("Free.dat");
  {
    // Opening with share mode 0 lets no one else open the file while this handle lives, so
    // Held.dat cannot move. The block closes the handle once Apply has run.
    win32::FileHandle held(::CreateFileA((active_ + "\\Held.dat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    form_.ApplyModSelection();
  }
  EXPECT_EQ(ReadTextFile(active_ + "\\Held.dat"), "held");
  EXPECT_EQ(ReadTextFile(disabled_ + "\\Free.dat"), "free");
  // Only Held.dat's refusal is recorded; Free.dat moved.
  ASSERT_EQ(form_.ExceptionHandler->ErrorCount, 1);
  const auto& log = form_.ExceptionHandler->ExceptionLog;
  // The first record's fields sit at fixed indexes: the description naming the mod, its code, and
  // a line carrying the system's error number.
  EXPECT_EQ(log[2], "- Description: Moving Mod \"Held.dat\"");
  EXPECT_EQ(log[3], "- Code: 9");
  EXPECT_NE(log[6].find("(error 32)"), std::string::npos) << log[6];
}

}  // namespace
}  // namespace qv::launcher
