// The settings file "Quorvix.dat": loading a table of files, saving, and the round trip.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "common/Text.h"
#include "tests/unit/support/LauncherFixture.h"

namespace qv::launcher {
namespace {

// The folder of the settings file; as the current folder, it is where Quorvix.dat is looked for.
const std::string kFolder = "C:\\Games\\Zelnor\\Apps";
const std::string kFile = kFolder + "\\Quorvix.dat";

// The table test builds a fresh fake and form for each row; the other tests use fake_ and form_,
// whose failure records pile up across calls.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_.files.AddFolder(kFolder);
    fake_.files.SetCurrentFolder(kFolder);
    StartUp(form_);
  }
  // The window as the start-up leaves it before the settings are loaded: 8 processors,
  // a 1920 by 1080 screen, and the diagnostic log.
  void StartUp(Tfrm_LauncherMain& form) {
    // The lists are filled before loading because loading picks entries from them;
    // FillCoresList(8) offers 1 to 8, so a cores line outside that range keeps "8".
    form.FillResolutionList();
    form.FillCoresList(8);
    form.FillPriorityList();
    // The handler collects one record for each failing step, which Records reads back.
    form.CreateExceptionHandler("", "");
  }
  // What the window holds after StartUp alone: the screen size, the highest core count and High
  // priority; the other fields keep the TLaunchOptions defaults.
  static TLaunchOptions StartUpValues() {
    TLaunchOptions o;
    o.Resolution = "1920x1080";
    o.Cores = "8";
    o.Priority = "High";
    return o;
  }
  std::vector<std::string> Records(Tfrm_LauncherMain& form) {
    std::vector<std::string> records;
    for (const auto& line : form.ExceptionHandler->ExceptionList) {
      // Keeps lines starting "- [" and returns the text after "whilst ", the step named in each
      // record, such as "Loading User Data".
      if (line.rfind("- [", 0) == 0) records.push_back(line.substr(line.find("whilst ") + 7));
    }
    return records;
  }

  testsupport::FakeLauncherPlatform fake_;
  Tfrm_LauncherMain form_{fake_.platform};
};

// Each row gives the file's content (none for no file), the change from StartUpValues that loading
// must make, and whether exactly one failure record is expected.
TEST_F(SettingsTest, ATableOfFiles) {
  using Change = std::function<void(TLaunchOptions&)>;
  const std::string nine = "800x600\r\n0\r\n4\r\nLow\r\n1\r\n1\r\n1\r\n0\r\n1\r\n";
  const Change nineApplied = [](TLaunchOptions& o) {
    o.Resolution = "800x600";
    o.ColorDepth = TColorDepth::cd16Bit;
    o.Cores = "4";
    o.Priority = "Low";
    o.WindowMode = TWindowMode::wmWindowed;
    o.RenderMode = TRenderMode::rmSoftware;
    o.AudioOn = false;
    o.NoIntro = false;
    o.ForceDraw = true;
  };
  // A tenth line alone is applied yet still recorded, as the "ten lines" row shows; only an
  // eleventh line completes the file.
  const Change tenApplied = [&](TLaunchOptions& o) {
    nineApplied(o);
    o.TickwellEnabled = true;
  };
  struct Row {
    const char* name;
    std::optional<std::string> file;
    Change change;
    bool recorded;
  } rows[] = {
      {"no file", std::nullopt, [](TLaunchOptions&) {}, false},
      {"nine lines", nine, nineApplied, false},
      {"ten lines", nine + "1\r\n", tenApplied, true},
      {"eleven lines", nine + "1\r\n45\r\n",
       [&](TLaunchOptions& o) {
         // A full file of eleven lines loads without a record.
         tenApplied(o);
         o.TickwellInterval = 45;
       },
       false},
      {"five lines", "800x600\r\n0\r\n4\r\nLow\r\n1\r\n",
       [](TLaunchOptions& o) {
         o.Resolution = "800x600";
         o.ColorDepth = TColorDepth::cd16Bit;
         o.Cores = "4";
         o.Priority = "Low";
         o.WindowMode = TWindowMode::wmWindowed;
       },
       true},
      {"a letter on line 2", "800x600\r\nx\r\n4\r\nLow\r\n1\r\n1\r\n1\r\n0\r\n1\r\n",
       [&](TLaunchOptions& o) {
         nineApplied(o);
         o.ColorDepth = TColorDepth::cd32Bit;
       },
       false},
      {"0 on line 7", "800x600\r\n0\r\n4\r\nLow\r\n1\r\n1\r\n0\r\n0\r\n1\r\n",
       [&](TLaunchOptions& o) {
         nineApplied(o);
         o.AudioOn = true;
       },
       false},
      {"a large count on line 3", "800x600\r\n0\r\n64\r\nLow\r\n1\r\n1\r\n1\r\n0\r\n1\r\n",
       [&](TLaunchOptions& o) {
         // 64 matches no entry of the cores list, so the start-up value 8 stays.
         nineApplied(o);
         o.Cores = "8";
       },
       false},
      {"letters on line 11", nine + "1\r\nten\r\n", tenApplied, true},
      {"0 on line 11", nine + "1\r\n0\r\n",
       [&](TLaunchOptions& o) {
         tenApplied(o);
         o.TickwellInterval = 1;
       },
       false},
      {"500 on line 11", nine + "0\r\n500\r\n",
       [&](TLaunchOptions& o) {
         nineApplied(o);
         o.TickwellInterval = 120;
       },
       false},
      {"an empty line 6", "800x600\r\n0\r\n4\r\nLow\r\n1\r\n\r\n1\r\n0\r\n1\r\n",
       [](TLaunchOptions& o) {
         o.Resolution = "800x600";
         o.ColorDepth = TColorDepth::cd16Bit;
         o.Cores = "4";
         o.Priority = "Low";
         o.WindowMode = TWindowMode::wmWindowed;
       },
       true},
      {"LF only", "800x600\n0\n4\nLow\n1\n1\n1\n0\n1\n1\n45", [&](TLaunchOptions& o) {
         // LF endings and a last line without an ending are read like CR LF.
         tenApplied(o);
         o.TickwellInterval = 45;
       },
       false},
      {"CR only", "800x600\r0\r4\rLow\r1\r1\r1\r0\r1\r1\r45\r", [&](TLaunchOptions& o) {
         // CR alone also ends a line.
         tenApplied(o);
         o.TickwellInterval = 45;
       },
       false},
      {"only the first character counts", "800x600\r\n0abc\r\n4\r\nLow\r\n1 \r\n1x\r\n1?\r\n0\r\n1 yes\r\n",
       nineApplied, false},
      {"Borderless takes the screen size", "800x600\r\n1\r\n2\r\nNormal\r\n2\r\n2\r\n0\r\n1\r\n0\r\n",
       [](TLaunchOptions& o) {
         o.Cores = "2";
         o.Priority = "Normal";
         o.WindowMode = TWindowMode::wmBorderless;
         o.RenderMode = TRenderMode::rmOpenGL;
       },
       false},
      {"texts kept as they are", "  1024 x 768 \r\n1\r\n8\r\nRealtime\r\n0\r\n0\r\n0\r\n1\r\n0\r\n",
       [](TLaunchOptions& o) {
         // Resolution and priority texts are taken with their spaces, not trimmed or checked.
         o.Resolution = "  1024 x 768 ";
         o.Priority = "Realtime";
       },
       false},
      {"an empty file", "", [](TLaunchOptions&) {}, true},
  };
  // A fresh fake and form for each row, so nothing from the fixture or an earlier row carries
  // over.
  for (const auto& row : rows) {
    testsupport::FakeLauncherPlatform fake;
    fake.files.AddFolder(kFolder);
    fake.files.SetCurrentFolder(kFolder);
    if (row.file) fake.files.AddFile(kFile, *row.file);
    Tfrm_LauncherMain form(fake.platform);
    StartUp(form);
    form.LoadUserData();
    TLaunchOptions expected = StartUpValues();
    row.change(expected);
    EXPECT_EQ(form.GetLaunchOptions(), expected) << row.name;
    EXPECT_EQ(Records(form), row.recorded ? std::vector<std::string>{"Loading User Data"} : std::vector<std::string>{})
        << row.name;
    // Optionals are compared, so the "no file" row also checks that loading creates no file.
    EXPECT_EQ(fake.files.ReadWhole(kFile), row.file) << row.name << ": loading writes nothing";
  }
}

TEST_F(SettingsTest, AnUnmatchedCoresLineWithAnEmptyCoresListIsAFailure) {
  testsupport::FakeLauncherPlatform fake;
  fake.files.AddFile("C:\\Quorvix.dat", "800x600\r\n0\r\n4\r\nLow\r\n1\r\n1\r\n1\r\n0\r\n1\r\n");
  Tfrm_LauncherMain form(fake.platform);
  form.CreateExceptionHandler("", "");
  form.LoadUserData();
  EXPECT_EQ(Records(form), std::vector<std::string>{"Loading User Data"});
  EXPECT_EQ(form.GetLaunchOptions().ColorDepth, TColorDepth::cd16Bit);
  EXPECT_EQ(form.GetLaunchOptions().Priority, "High") << "line 4 is not reached";
}

// A file that is not the launcher's own: over 64 KiB it cannot be read (one record, nothing
// changed), and a line holding a NUL is a line that is not there (the load ends at it).
TEST_F(SettingsTest, AnOversizedFileOrALineWithANulIsNeverTakenAsSettings) {
  // Over 64 KiB nothing applies, not even the two readable first lines.
  fake_.files.AddFile(kFile, "800x600\r\n0\r\n" + std::string(64 * 1024, 'x'));
  form_.LoadUserData();
  EXPECT_EQ(form_.GetLaunchOptions(), StartUpValues());
  EXPECT_EQ(Records(form_), std::vector<std::string>{"Loading User Data"});

  fake_.files.AddFile(kFile, "800x600\r\n0\r\n4\r\nLow" + std::string(1, '\0') + "High\r\n1\r\n");
  form_.LoadUserData();
  TLaunchOptions expected = StartUpValues();
  expected.Resolution = "800x600";
  expected.ColorDepth = TColorDepth::cd16Bit;
  expected.Cores = "4";
  EXPECT_EQ(form_.GetLaunchOptions(), expected) << "lines 1 to 3, then the load ends at line 4";
  EXPECT_EQ(Records(form_).size(), 2u);
}

TEST_F(SettingsTest, AFileThatExistsButCannotBeReadIsOneRecordAndChangesNothing) {
  fake_.files.AddFile(kFile, "800x600\r\n0\r\n");
  fake_.files.FailNext(fakes::FakeFileSystem::Op::Read, kFile, 32);  // held open by another program
  form_.LoadUserData();
  EXPECT_EQ(form_.GetLaunchOptions(), StartUpValues());
  EXPECT_EQ(Records(form_), std::vector<std::string>{"Loading User Data"});
  // The record's class-name line names the failure class.
  EXPECT_EQ(form_.ExceptionHandler->ExceptionLog[5], "- Class Name: EInOutError");
}

TEST_F(SettingsTest, SavingWritesTheElevenLinesWithCrLf) {
  form_.SaveUserData();
  EXPECT_EQ(fake_.files.ReadWhole(kFile), "1920x1080\r\n1\r\n8\r\nHigh\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n10\r\n");
  TLaunchOptions o = StartUpValues();
  o.ColorDepth = TColorDepth::cd16Bit;
  o.WindowMode = TWindowMode::wmBorderless;
  o.RenderMode = TRenderMode::rmOpenGL;
  o.AudioOn = false;
  o.NoIntro = false;
  o.ForceDraw = true;
  o.TickwellEnabled = true;
  o.TickwellInterval = 120;
  form_.SetLaunchOptions(o);
  form_.SaveUserData();
  EXPECT_EQ(fake_.files.ReadWhole(kFile), "1920x1080\r\n0\r\n8\r\nHigh\r\n2\r\n2\r\n1\r\n0\r\n1\r\n1\r\n120\r\n");
  EXPECT_TRUE(Records(form_).empty());
}

TEST_F(SettingsTest, AFailedSaveIsRecordedAndLeavesTheOldFileWhole) {
  fake_.files.AddFile(kFile, "the last launch's settings\r\n");
  // The save writes Quorvix.dat.tmp first; failing an append to it makes one "Saving User Data"
  // record, keeps the old file and removes the .tmp.
  fake_.files.FailNext(fakes::FakeFileSystem::Op::Append, kFile + ".tmp", 112);  // the disk is full
  form_.SaveUserData();
  EXPECT_EQ(Records(form_), std::vector<std::string>{"Saving User Data"});
  EXPECT_EQ(form_.ExceptionHandler->ExceptionLog[3], "- Code: 0");
  EXPECT_EQ(fake_.files.ReadWhole(kFile), "the last launch's settings\r\n");
  EXPECT_FALSE(fake_.files.Exists(kFile + ".tmp"));

  // A folder that denies access makes the next save fail too, adding a second record.
  fake_.files.DenyAccess(kFolder);
  form_.SaveUserData();
  EXPECT_EQ(Records(form_).size(), 2u);
}

// 200 seeded rounds of save and load; the only differences allowed are cores outside 1 to 8
// reloading as 8, a borderless save reloading with the screen size, and the interval clamped to 1
// to 120.
TEST_F(SettingsTest, WhatIsSavedLoadsBackButTheCoresTheBorderlessResolutionAndTheClamp) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    TLaunchOptions o;
    const char* resolutions[] = {"640x480", "1600x900", "", "1024 x 768", "3840x2160"};
    o.Resolution = resolutions[random() % 5];
    o.ColorDepth = random() % 2 ? TColorDepth::cd16Bit : TColorDepth::cd32Bit;
    o.Cores = std::to_string(random() % 12);  // 0 and 9 to 11 are not in the list of 8
    o.Priority = random() % 2 ? "Low" : "Above Normal";
    o.WindowMode = static_cast<TWindowMode>(random() % 3);
    o.RenderMode = static_cast<TRenderMode>(random() % 3);
    o.AudioOn = random() % 2;
    o.NoIntro = random() % 2;
    o.ForceDraw = random() % 2;
    o.TickwellEnabled = random() % 2;
    o.TickwellInterval = static_cast<int>(random() % 130);
    form_.SetLaunchOptions(o);
    form_.SaveUserData();

    testsupport::FakeLauncherPlatform fake;
    // The other form reads only the bytes just saved, from a file system of its own.
    fake.files.AddFile(kFile, fake_.files.ReadWhole(kFile).value_or(""));
    fake.files.SetCurrentFolder(kFolder);
    Tfrm_LauncherMain other(fake.platform);
    StartUp(other);
    other.LoadUserData();

    TLaunchOptions expected = o;
    const int cores = std::stoi(o.Cores);
    if (cores < 1 || cores > 8) expected.Cores = "8";
    if (o.WindowMode == TWindowMode::wmBorderless) expected.Resolution = "1920x1080";
    expected.TickwellInterval = std::clamp(o.TickwellInterval, 1, 120);
    ASSERT_EQ(other.GetLaunchOptions(), expected) << "round " << round;
    // No round may make a record, not even one with an empty resolution.
    ASSERT_TRUE(Records(other).empty());
  }
}

}  // namespace
}  // namespace qv::launcher
