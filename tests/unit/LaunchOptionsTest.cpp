// The launch options model: the main window's controls read and written as one record,
// the fixed lists, the start-up values, the Defaults action and the Borderless coupling.

#include <gtest/gtest.h>

#include "launcher/src/Failure.h"
#include "tests/unit/support/LauncherFixture.h"

namespace qv::launcher {
namespace {

// Checks the launch options record that the main form reads from and writes to its controls. A
// fixture fills the resolution, cores and priority lists the way start-up does. The tests cover
// the start-up values, that SetLaunchOptions and GetLaunchOptions are inverses, and the interval
// spin's clamping of typed or pasted text. They also cover the Defaults action, including what it
// keeps and where it stops when a step fails, the coupling of Borderless to the screen size, and
// the one-checked rule of radio groups. Each test works on one fresh fake platform and form.
class LaunchOptionsTest : public ::testing::Test {
 protected:
  // The start-up's list filling, in its order.
  void FillLists(int processors = 4) {
    form_.FillResolutionList();
    form_.FillCoresList(processors);
    form_.FillPriorityList();
  }

  testsupport::FakeLauncherPlatform fake_;
  Tfrm_LauncherMain form_{fake_.platform};
};

TEST_F(LaunchOptionsTest, BeforeTheListsAreFilledTheCombosHoldTheWindowsTexts) {
  // Nothing has been filled yet, so these texts come from building the form alone, and the cores
  // list still has no items.
  EXPECT_EQ(form_.lst_Resolution.text, "1024x768");
  EXPECT_EQ(form_.lst_Cores.text, "1");
  EXPECT_EQ(form_.lst_Priority.text, "High");
  EXPECT_TRUE(form_.lst_Cores.items.empty());
}

TEST_F(LaunchOptionsTest, StartUpValues) {
  FillLists(4);
  TLaunchOptions expected;
  // 1920x1080 is the fake screen's size, which the resolution fill selects (see the next test).
  expected.Resolution = "1920x1080";
  expected.ColorDepth = TColorDepth::cd32Bit;
  // The cores text is the highest entry, that is, the processor count passed to FillLists.
  expected.Cores = "4";
  expected.Priority = "High";
  expected.WindowMode = TWindowMode::wmFullScreen;
  expected.RenderMode = TRenderMode::rmDirectX;
  expected.AudioOn = true;
  expected.NoIntro = true;
  expected.ForceDraw = false;
  expected.TickwellEnabled = false;
  expected.TickwellInterval = 10;
  EXPECT_EQ(form_.GetLaunchOptions(), expected);
  EXPECT_EQ(form_.lst_Cores.items, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(form_.lst_Priority.items, (std::vector<std::string>{"Low", "Normal", "High"}));
}

TEST_F(LaunchOptionsTest, TheResolutionListAddsTheScreenSizeOnlyWhenItIsNotListed) {
  struct Case {
    int width, height;
    // entries is 18 when the screen size is one of the fixed sizes and 19 when it must be
    // appended.
    std::size_t entries;
  } cases[] = {{1280, 720, 19}, {1024, 768, 18}, {1920, 1080, 18}, {2560, 1440, 19}};
  for (const auto& c : cases) {
    fake_.screen.width = c.width;
    fake_.screen.height = c.height;
    // Filling the same form again gives 18 or 19 items, never a running total, so each fill
    // rebuilds the list.
    form_.FillResolutionList();
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_EQ(form_.lst_Resolution.items.size(), c.entries) << size;
    EXPECT_EQ(form_.lst_Resolution.text, size);
    if (c.entries == 19) {
      EXPECT_EQ(form_.lst_Resolution.items.back(), size);
    }
  }
  // After the last case (2560x1440) the list holds the 18 fixed sizes plus the appended one, so
  // index 17 is the last fixed size.
  const auto& items = form_.lst_Resolution.items;
  EXPECT_EQ(items.front(), "640x480");
  EXPECT_EQ(items[4], "1200x720");
  EXPECT_EQ(items[17], "1920x1200");
}

TEST_F(LaunchOptionsTest, SetAndGetAreInverseAndTheSpinClampsTheInterval) {
  FillLists();
  TLaunchOptions o;
  o.Resolution = "800 x 600";  // typed text is kept as it is
  o.ColorDepth = TColorDepth::cd16Bit;
  // 17 cores and Realtime are not in the filled lists, yet the record comes back unchanged, so the
  // combos keep free text.
  o.Cores = "17";
  o.Priority = "Realtime";
  o.WindowMode = TWindowMode::wmBorderless;
  o.RenderMode = TRenderMode::rmOpenGL;
  o.AudioOn = false;
  o.NoIntro = false;
  o.ForceDraw = true;
  o.TickwellEnabled = true;
  o.TickwellInterval = 45;
  form_.SetLaunchOptions(o);
  EXPECT_EQ(form_.GetLaunchOptions(), o);
  // Setting Borderless and 16-bit must clear the other buttons of their groups.
  EXPECT_FALSE(form_.rdo_FullScreen.Checked());
  EXPECT_FALSE(form_.rdo_32Bit.Checked());

  // The interval is clamped to 1..120, never rejected: 0 and -5 become 1, 500 becomes 120, and
  // both bounds are kept.
  for (auto [given, kept] : {std::pair{0, 1}, {500, 120}, {-5, 1}, {1, 1}, {120, 120}}) {
    o.TickwellInterval = given;
    form_.SetLaunchOptions(o);
    EXPECT_EQ(form_.GetLaunchOptions().TickwellInterval, kept) << given;
  }
}

// Text reaches the interval's edit by pasting as well as by typing: digits of any length are
// a number within 1..120, anything else leaves the last value.
TEST(SpinEditText, DigitsAreANumberWithinTheBoundsAndOtherTextChangesNothing) {
  struct Case {
    const char* text;
    bool number;
    int value;  // starting from 37
  };
  for (const Case& c : {Case{"45", true, 45}, {"0", true, 1}, {"000", true, 1}, {"0042", true, 42}, {"121", true, 120},
                        {"1234567890", true, 120}, {"99999999999999999999999", true, 120}, {"", false, 37},
                        {"abc", false, 37}, {"12a", false, 37}, {"-5", false, 37}, {"+5", false, 37}, {" 7", false, 37},
                        {"7 ", false, 37}, {"1,000", false, 37}}) {
    // A fresh spin for each case, so every rejected text must leave the starting 37.
    ui::SpinEdit spin{1, 120, 37};
    EXPECT_EQ(spin.SetText(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(spin.Value(), c.value) << '"' << c.text << '"';
  }
}

TEST_F(LaunchOptionsTest, DefaultsLeaveForceDrawAndAutoSaveAlone) {
  // Eight processors make the cores entry that Defaults selects "8".
  FillLists(8);
  TLaunchOptions changed = form_.GetLaunchOptions();
  changed.Resolution = "640x480";
  changed.ColorDepth = TColorDepth::cd16Bit;
  changed.Cores = "2";
  changed.Priority = "Low";
  changed.WindowMode = TWindowMode::wmWindowed;
  changed.RenderMode = TRenderMode::rmSoftware;
  changed.AudioOn = false;
  changed.NoIntro = false;
  changed.ForceDraw = true;
  changed.TickwellEnabled = true;
  changed.TickwellInterval = 30;
  form_.SetLaunchOptions(changed);

  form_.btn_DefaultsClick();
  // The fields not set here rely on TLaunchOptions' own defaults, which match the start-up values.
  // The Tickwell interval goes back to 10, but Force Draw and the Tickwell switch keep the values
  // set above.
  TLaunchOptions expected;
  expected.Resolution = "1920x1080";
  expected.Cores = "8";
  expected.Priority = "High";
  expected.ForceDraw = true;
  expected.TickwellEnabled = true;
  expected.TickwellInterval = 10;
  EXPECT_EQ(form_.GetLaunchOptions(), expected);
  EXPECT_TRUE(fake_.files.ListFolder("C:\\").empty()) << "Defaults writes no file";
}

TEST_F(LaunchOptionsTest, ChoosingBorderlessSetsTheScreenSizeEachTime) {
  FillLists();
  form_.lst_Resolution.text = "800x600";
  // Choosing Borderless replaces the typed resolution with the screen size.
  form_.rdo_Borderless.Click();
  EXPECT_EQ(form_.lst_Resolution.text, "1920x1080");
  EXPECT_EQ(form_.GetLaunchOptions().WindowMode, TWindowMode::wmBorderless);

  form_.rdo_Windowed.Click();
  EXPECT_EQ(form_.lst_Resolution.text, "1920x1080") << "leaving Borderless changes nothing";

  form_.lst_Resolution.text = "1280x1024";
  form_.rdo_Borderless.Click();
  EXPECT_EQ(form_.lst_Resolution.text, "1920x1080");
  form_.lst_Resolution.text = "1024x768";
  form_.rdo_Borderless.Click();
  // Clicking the already chosen button sets the size again, so the coupling runs on every click,
  // not only on a change.
  EXPECT_EQ(form_.lst_Resolution.text, "1920x1080") << "choosing it again while chosen sets it once more";
}

TEST_F(LaunchOptionsTest, ARadioGroupAlwaysHasExactlyOneChecked) {
  form_.rdo_Software.Click();
  // SetChecked(true) clears the other buttons just as a click does, so the record reads OpenGL.
  form_.rdo_OpenGL.SetChecked(true);
  EXPECT_FALSE(form_.rdo_DirectX.Checked());
  EXPECT_FALSE(form_.rdo_Software.Checked());
  EXPECT_TRUE(form_.rdo_OpenGL.Checked());
  EXPECT_EQ(form_.GetLaunchOptions().RenderMode, TRenderMode::rmOpenGL);
}

TEST_F(LaunchOptionsTest, ProcessorCountOneGivesTheSingleEntry) {
  form_.FillCoresList(1);
  EXPECT_EQ(form_.lst_Cores.items, (std::vector<std::string>{"1"}));
  EXPECT_EQ(form_.lst_Cores.text, "1");
}

TEST_F(LaunchOptionsTest, AnEmptyCoresListFailsTheCoresStepOfFillingAndOfDefaults) {
  form_.FillResolutionList();
  // Zero processors gives an empty list. The Failure is thrown with nothing added, and the text
  // from building the form stays.
  EXPECT_THROW(form_.FillCoresList(0), Failure);
  EXPECT_TRUE(form_.lst_Cores.items.empty());
  EXPECT_EQ(form_.lst_Cores.text, "1") << "the window's own text stays";

  form_.lst_Resolution.text = "640x480";
  form_.rdo_16Bit.SetChecked(true);
  form_.rdo_Windowed.SetChecked(true);
  form_.lst_Priority.text = "Low";
  form_.rdo_AudioOff.SetChecked(true);
  form_.spn_TickwellInterval.SetValue(30);
  form_.tck_NoIntro.checked = false;
  try {
    // With the cores list empty, Defaults fails at its cores step with the same Failure class.
    form_.btn_DefaultsClick();
    FAIL() << "the cores step must fail";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.ClassName(), "EStringListError");
  }
  const auto o = form_.GetLaunchOptions();
  // Resolution, colour depth and window mode were reset, so those steps run before the cores step;
  // the values checked below were set above and kept, so their steps come after it.
  EXPECT_EQ(o.Resolution, "1920x1080");
  EXPECT_EQ(o.ColorDepth, TColorDepth::cd32Bit);
  EXPECT_EQ(o.WindowMode, TWindowMode::wmFullScreen);
  EXPECT_EQ(o.Priority, "Low") << "steps after the cores step do not run";
  EXPECT_FALSE(o.AudioOn);
  EXPECT_EQ(o.TickwellInterval, 30);
  EXPECT_FALSE(o.NoIntro);
}

}  // namespace
}  // namespace qv::launcher
