// borderless against scripted windows and a clock that moves only when the program sleeps.

#include "borderless/src/Borderless.h"

#include <gtest/gtest.h>

#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeSystem.h"
#include "platform/fakes/FakeWindowSystem.h"

namespace qv::borderless {
namespace {

using Calls = std::vector<std::string>;

// Style bits as the cases below use them. The program is expected to clear kOverlappedWindow from
// the style and kExMaskedBits from the extended style, and to keep every other bit, such as
// kPopup, kClipChildren, kExTopmost and kExAcceptFiles.
constexpr std::int32_t kOverlappedWindow = 0x00CF0000;
constexpr std::int32_t kVisible = 0x10000000;
constexpr std::int32_t kPopup = static_cast<std::int32_t>(0x80000000u);
constexpr std::int32_t kClipChildren = 0x02000000;
constexpr std::int32_t kExMaskedBits = 0x020E0381;
constexpr std::int32_t kExTopmost = 0x00000008;
constexpr std::int32_t kExAcceptFiles = 0x00000010;

class BorderlessTest : public ::testing::Test {
 protected:
  // Adds a window to the fake system and returns its handle. The default extended style 0x100 lies
  // inside kExMaskedBits, so the change clears it to 0, as in the first style case.
  platform::WindowHandle AddWindow(const std::string& className, const std::string& title = "Zelnor",
                                   std::int32_t style = kOverlappedWindow | kVisible, std::int32_t exStyle = 0x100) {
    fakes::FakeWindow w;
    w.className = className;
    w.title = title;
    w.style = style;
    w.exStyle = exStyle;
    w.x = 40;
    w.y = 40;
    w.width = 640;
    w.height = 480;
    return windows_.Add(w);
  }
  // The calls after the searches.
  Calls Changes() const {
    Calls changes;
    // rfind with position 0 matches only at the start, so this keeps every call that does not
    // begin with "Find ", wherever it falls in the sequence.
    for (const auto& call : windows_.Calls()) {
      if (call.rfind("Find ", 0) != 0) changes.push_back(call);
    }
    return changes;
  }
  // Every recorded call is either a search or a change, so the searches are counted as the
  // difference.
  int Finds() const { return static_cast<int>(windows_.Calls().size() - Changes().size()); }

  // These are declared before platform_ and program_, which take references to them. Members are
  // built in declaration order, so the fakes exist first.
  fakes::FakeWindowSystem windows_;
  fakes::FakeScreen screen_{1920, 1080};
  fakes::FakeClock clock_;
  BorderlessPlatform platform_{windows_, screen_, clock_};
  BorderlessProgram program_{platform_};
};

TEST_F(BorderlessTest, AWindowThereAtStartIsChangedAfterOneSecondInTheOrderOfCalls) {
  const auto window = AddWindow("GDriverClass--DirectX");
  EXPECT_EQ(program_.Run(), 0);
  // One sleep of 1000 ms comes before the first search. A hit there ends the waiting, so no
  // further sleep is recorded.
  EXPECT_EQ(clock_.Sleeps(), (std::vector<std::uint32_t>{1000}));
  const std::string h = std::to_string(window);
  // The search is by class and title. The changes then follow in a fixed order: style, extended
  // style, a position covering the whole 1920x1080 screen from 0,0, the title with a suffix, and
  // last the show call.
  EXPECT_EQ(windows_.Calls(), (Calls{"Find GDriverClass--DirectX Zelnor", "SetLong " + h + " -16 0x10000000",
                                     "SetLong " + h + " -20 0x00000000",
                                     "SetPosition " + h + " 0 0 0 1920 1080 0x00000240",
                                     "SetTitle " + h + " Zelnor - Borderless", "Show " + h + " 3"}));
  const auto* w = windows_.Window(window);
  EXPECT_EQ(w->title, "Zelnor - Borderless");
  EXPECT_EQ(w->showCommand, 3);
}

TEST_F(BorderlessTest, ClassesAreTriedDirectXThenSoftwareThenOpenGLAndTheFirstHitWins) {
  const auto opengl = AddWindow("GDriverClass--OpenGL");
  const auto software = AddWindow("GDriverClass--Software");
  EXPECT_EQ(program_.Run(), 0);
  // HANDLE holds the window that was changed. DirectX misses and Software hits, so the OpenGL
  // window is never searched for or touched, even though it was added first.
  EXPECT_EQ(program_.HANDLE, software);
  EXPECT_EQ(windows_.Calls()[0], "Find GDriverClass--DirectX Zelnor");
  EXPECT_EQ(windows_.Calls()[1], "Find GDriverClass--Software Zelnor");
  EXPECT_EQ(Finds(), 2) << "OpenGL is not tried once Software found a window";
  EXPECT_EQ(windows_.Window(opengl)->title, "Zelnor");
}

TEST_F(BorderlessTest, AZelnorWindowOfAnotherClassIsLeftAloneAndTheProgramGivesUpAfterAbout21Seconds) {
  const auto other = AddWindow("Notepad");
  EXPECT_EQ(program_.Run(), 1);
  // With no matching class the program sleeps 1 s, searches, then repeats 20 times one second
  // apart: 1000 + 20 × 1000 = 21000 ms. Those 21 rounds of three classes make 63 searches.
  EXPECT_EQ(clock_.ElapsedMs(), 21000u);
  EXPECT_EQ(Finds(), 21 * 3) << "the first search and 20 repeated ones, three classes each";
  EXPECT_TRUE(Changes().empty());
  EXPECT_EQ(windows_.Window(other)->title, "Zelnor");
  EXPECT_EQ(program_.RETRIES, 20);
}

TEST_F(BorderlessTest, AWindowAppearingAtAnyRepeatedSearchUpToTheTwentiethIsChanged) {
  // The first repeated search follows the first search at once (both at 1 s); repeated
  // search k happens at k seconds.
  for (int k : {2, 7, 19, 20}) {
    // Fresh fakes for each k, so calls and clock time from an earlier round do not carry over.
    fakes::FakeWindowSystem windows;
    fakes::FakeClock clock;
    BorderlessPlatform platform{windows, screen_, clock};
    BorderlessProgram program(platform);
    // Each window appears half a second before search k. For example, k = 2 adds it at 1500 ms, so
    // the search at 2000 ms is the first to find it and RETRIES reads 2.
    clock.At(static_cast<std::uint64_t>(k) * 1000 - 500, [&] {
      fakes::FakeWindow w;
      w.className = "GDriverClass--OpenGL";
      w.title = "Zelnor";
      windows.Add(w);
    });
    EXPECT_EQ(program.Run(), 0) << "search " << k;
    EXPECT_EQ(program.RETRIES, k) << "search " << k;
    // The last call being Show means the whole change sequence ran.
    EXPECT_EQ(windows.Calls().back().substr(0, 5), "Show ") << "search " << k;
  }
}

TEST_F(BorderlessTest, EveryStyleBitOutsideTheMasksIsKept) {
  // Each expected value is the input with kOverlappedWindow cleared from the style and
  // kExMaskedBits cleared from the extended style. With all bits set (-1), 0xFF30FFFF is
  // ~0x00CF0000 and 0xFDF1FC7E is ~0x020E0381.
  struct Case {
    std::int32_t style, exStyle, newStyle, newExStyle;
  } cases[] = {
      {kOverlappedWindow | kVisible, 0x100, kVisible, 0},
      {kOverlappedWindow | kVisible | kPopup | kClipChildren, kExMaskedBits | kExTopmost | kExAcceptFiles,
       kVisible | kPopup | kClipChildren, kExTopmost | kExAcceptFiles},
      {-1, -1, static_cast<std::int32_t>(0xFF30FFFFu), static_cast<std::int32_t>(0xFDF1FC7Eu)},
      {kPopup | kVisible, kExTopmost, kPopup | kVisible, kExTopmost},
  };
  for (const auto& c : cases) {
    fakes::FakeWindowSystem windows;
    fakes::FakeClock clock;
    BorderlessPlatform platform{windows, screen_, clock};
    BorderlessProgram program(platform);
    fakes::FakeWindow w;
    w.className = "GDriverClass--DirectX";
    w.title = "Zelnor";
    w.style = c.style;
    w.exStyle = c.exStyle;
    const auto window = windows.Add(w);
    EXPECT_EQ(program.Run(), 0);
    // STYLE and STYLEEX keep the values read before the change.
    EXPECT_EQ(program.STYLE, c.style);
    EXPECT_EQ(program.STYLEEX, c.exStyle);
    EXPECT_EQ(windows.Window(window)->style, c.newStyle) << std::hex << c.style;
    EXPECT_EQ(windows.Window(window)->exStyle, c.newExStyle) << std::hex << c.exStyle;
  }
}

}  // namespace
}  // namespace qv::borderless
