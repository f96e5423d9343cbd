// The informational side of the window: links, the logo, the help message, the release
// history and the licence window.

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "launcher/src/BuildSettings.h"
#include "tests/unit/support/LauncherFixture.h"

namespace qv::launcher {
namespace {

// Checks the main form's informational controls against a fake platform that records shell opens,
// dialogs and files. The link labels and the Donate button must each open exactly their own
// address and change nothing else, and OpenWebAddress must pass on only web addresses. Showing the
// About tab must create the advertisement only once, and the logo must switch to that tab. The
// licence window must be created once and reused, with its text wrapped to a narrow width. The
// release history must follow a strict heading format, newest first.
class HelpTest : public ::testing::Test {
 protected:
  // form_ is built from fake_.platform, which works only because fake_ is declared first and so is
  // constructed before form_.
  testsupport::FakeLauncherPlatform fake_;
  Tfrm_LauncherMain form_{fake_.platform};
};

// Each entry pairs a click with the build setting the test expects that click to open, so the
// table is the single place where a link and its address meet.
TEST_F(HelpTest, EachLinkHandsItsOwnAddressToTheShellAndNothingElse) {
  struct Link {
    const char* name;
    std::function<void(Tfrm_LauncherMain&)> click;
    const char* address;
  } links[] = {
      {"Subreddit", [](Tfrm_LauncherMain& f) { f.lbl_SubredditClick(); }, build_settings::kSubredditAddress},
      {"Strovia", [](Tfrm_LauncherMain& f) { f.lbl_StroviaClick(); }, build_settings::kStroviaThreadAddress},
      {"Reddit", [](Tfrm_LauncherMain& f) { f.lbl_RedditClick(); }, build_settings::kRedditProfileAddress},
      {"HF", [](Tfrm_LauncherMain& f) { f.lbl_HFClick(); }, build_settings::kHFProfileAddress},
      {"Source code", [](Tfrm_LauncherMain& f) { f.lbl_SourceCodeClick(); }, build_settings::kSourceCodeAddress},
      {"Donate", [](Tfrm_LauncherMain& f) { f.btn_DonateClick(); }, build_settings::kDonateAddress},
      {"More mods", [](Tfrm_LauncherMain& f) { f.lbl_MoreModsClick(); }, build_settings::kMoreModsAddress},
  };
  std::vector<std::string> addresses;
  for (const auto& link : links) {
    // A fresh fake and form for every link, so the shell's opened list can only hold the address
    // of this one click.
    testsupport::FakeLauncherPlatform fake;
    Tfrm_LauncherMain form(fake.platform);
    const auto before = form.GetLaunchOptions();
    link.click(form);
    EXPECT_EQ(fake.shell.opened, std::vector<std::string>{link.address}) << link.name;
    EXPECT_EQ(form.GetLaunchOptions(), before) << link.name;
    EXPECT_TRUE(fake.dialogs.messages.empty()) << link.name;
    EXPECT_TRUE(fake.files.ListFolder("C:\\").empty()) << link.name << " writes no file";
    addresses.push_back(link.address);
  }
  // std::unique returns end only when no two neighbours are equal once the list is sorted; for
  // example {a, b, a} sorts to {a, a, b} and fails, so any two links sharing a build setting value
  // fail here.
  std::sort(addresses.begin(), addresses.end());
  EXPECT_EQ(std::unique(addresses.begin(), addresses.end()), addresses.end()) << "seven different pages";
}

// One address of each kind goes in. Only the two with an http scheme, upper case included, may
// reach the shell, and they must arrive in their given order; file paths, the file, javascript and
// mailto schemes and the empty string are dropped.
TEST(OpenWebAddress, HandsOnlyWebPagesToTheShell) {
  fakes::FakeShell shell;
  for (const char* address : {"https://example.org/a", "HTTP://example.org/b", "file:///C:/Windows/notepad.exe",
                              "C:\\Windows\\System32\\cmd.exe", "javascript:alert(1)", "mailto:a@b.c", ""}) {
    OpenWebAddress(shell, address);
  }
  EXPECT_EQ(shell.opened, (std::vector<std::string>{"https://example.org/a", "HTTP://example.org/b"}));
}

TEST_F(HelpTest, TheAdvertisementIsMadeOnlyWhenTheAboutTabIsFirstShown) {
  int made = 0;
  // The form's advertisement factory is replaced by a counter, so only the number of calls is seen
  // and no panel is built.
  form_.createAdvertisement = [&] { ++made; };
  EXPECT_EQ(made, 0);
  form_.tab_AboutShow();
  // The second show must not create it again: two shows, one call.
  form_.tab_AboutShow();
  EXPECT_EQ(made, 1);
}

TEST_F(HelpTest, TheLogoShowsTheAboutTabFromAnyTab) {
  // The About tab is hidden before every click, so each click must both make it visible and select
  // it, whichever page was active.
  for (int page = launcher::pgGraphics; page < launcher::kSettingsPageCount; ++page) {
    form_.pct_Settings.activePage = page;
    form_.tab_About.visible = false;
    form_.img_LogoClick();
    EXPECT_EQ(form_.pct_Settings.activePage, launcher::pgAbout) << "from " << page;
    EXPECT_TRUE(form_.tab_About.visible);
  }
}

TEST_F(HelpTest, TheForceDrawHelpIsTwoSentencesOnTwoLines) {
  form_.btn_ForceDrawHelpClick();
  // The two sentences are split by a bare carriage return, and the adjacent literals join into one
  // expected message.
  EXPECT_EQ(fake_.dialogs.messages,
            std::vector<std::string>{"This Option Improves compatibility with some AMD/ATI cards.\r"
                                     "Use this if you lose detail when edge scrolling!"});
}

TEST_F(HelpTest, TheLicenceWindowIsCreatedOnceHiddenWhenClosedAndShownAgain) {
  EXPECT_EQ(form_.frm_MITSub, nullptr);
  form_.lbl_MITClick();
  ASSERT_NE(form_.frm_MITSub, nullptr);
  // The raw pointer is kept to prove later clicks reuse this same window; it stays valid while
  // form_ owns it.
  Tfrm_MITSub* window = form_.frm_MITSub.get();
  EXPECT_TRUE(window->visible) << "visible from its creation on";
  // Creating the window shows it without counting as a raise.
  EXPECT_EQ(window->raised, 0);

  form_.lbl_MITClick();  // while it is visible: brought to the front
  EXPECT_EQ(form_.frm_MITSub.get(), window);
  EXPECT_EQ(window->raised, 1);

  // Closing only hides the window: the form still holds the same object, and the next click shows
  // it and raises it again, so the raise count reaches 2.
  window->FormClose();
  EXPECT_FALSE(window->visible);
  EXPECT_EQ(form_.frm_MITSub.get(), window) << "closing hides it";
  form_.lbl_MITClick();
  EXPECT_EQ(form_.frm_MITSub.get(), window) << "no second window";
  EXPECT_TRUE(window->visible);
  EXPECT_EQ(window->raised, 2);
}

TEST_F(HelpTest, TheLicenceTextFitsTheNarrowWindow) {
  form_.lbl_MITClick();
  const auto& lines = form_.frm_MITSub->mem_MIT;
  // More than 20 lines of at most 24 characters each: the text is wrapped for the narrow window,
  // not given as long paragraphs.
  ASSERT_GT(lines.size(), 20u);
  for (const auto& line : lines) EXPECT_LE(line.size(), 24u) << line;
  EXPECT_EQ(lines[0], "The MIT License (MIT)");
  EXPECT_EQ(lines[1], "");
  EXPECT_TRUE(std::regex_match(lines[2], std::regex(".*20[0-9][0-9].*Quorvix authors"))) << lines[2];
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4].rfind("Permission is hereby", 0), 0u);
  // Two of the four empty lines are those already checked at indexes 1 and 3, which leaves exactly
  // two more paragraph breaks in the body.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), ""), 4) << "paragraphs separated by one empty line";
  EXPECT_EQ(lines.back().back(), '.');
  const auto disclaimer = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.rfind("THE SOFTWARE IS PROVIDED", 0) == 0; });
  ASSERT_NE(disclaimer, lines.end());
  for (auto it = disclaimer; it != lines.end(); ++it) {
    // The cast to unsigned char keeps std::islower defined for bytes above 127. Every line from
    // the disclaimer to the end must be in capitals.
    EXPECT_TRUE(std::none_of(it->begin(), it->end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); }))
        << *it;
  }
}

TEST_F(HelpTest, TheReleaseHistoryHasElevenHeadingsInTheirForm) {
  const auto& releases = form_.tv_UpdateLog.roots;
  ASSERT_EQ(releases.size(), 11u);
  // Group 1 is the R number, 2 is Internal or External, 3 is a word of letters and slashes, and
  // the optional group 4 is the " (NEW!)" suffix.
  const std::regex heading(R"(v\d+\.\d+\.\d+ - R(\d+) - (Internal|External) Revision - ([A-Za-z/]+)( \(NEW!\))?)");
  std::vector<std::size_t> changes;
  // Starting at 13 makes the first revision below 13. With 11 headings strictly falling from R12
  // (pinned below) to R1, exactly one of the twelve numbers is left out.
  int previous = 13;
  for (std::size_t i = 0; i < releases.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(releases[i].text, m, heading)) << releases[i].text;
    const int revision = std::stoi(m[1]);
    EXPECT_LT(revision, previous) << "newest first";
    previous = revision;
    EXPECT_EQ(m[4].matched, i == 0) << "only the newest ends with (NEW!)";
    if (m[2] == "Internal") {
      // Internal revisions were never released, so their third field must read Unreleased.
      EXPECT_EQ(m[3], "Unreleased") << releases[i].text;
    }
    changes.push_back(releases[i].children.size());
    for (const auto& change : releases[i].children) {
      EXPECT_EQ(change.text.back(), '.') << "one sentence: " << change.text;
      if (i != 0) {
        EXPECT_TRUE(change.children.empty()) << "only the newest release lists details";
      }
    }
  }
  // The whole heading is replaced by its R number alone, which must be 12.
  EXPECT_EQ(std::stoi(std::regex_replace(releases.front().text, std::regex(R"(.* - R(\d+) - .*)"), "$1")), 12);
  EXPECT_EQ(previous, 1) << "down to R1";
  // The number of changes per release, newest first, 45 in all. A change added or removed anywhere
  // fails this line.
  EXPECT_EQ(changes, (std::vector<std::size_t>{11, 3, 4, 2, 7, 1, 2, 2, 4, 8, 1}));
  std::vector<std::size_t> details;
  for (const auto& change : releases.front().children) {
    // Only changes that have details are counted: two changes of the newest release, with three
    // details each.
    if (!change.children.empty()) details.push_back(change.children.size());
  }
  EXPECT_EQ(details, (std::vector<std::size_t>{3, 3}));
}

}  // namespace
}  // namespace qv::launcher
