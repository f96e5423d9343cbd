// The progress window of a long search, in the program that searches: nothing for a short
// search, the window once the search takes about half a second, and Skip.

#include <gtest/gtest.h>

#include <thread>

#include "launcher/src/win32/SearchProgressWindow.h"

namespace qv {
namespace {

using launcher::win32ui::FailureBarrier;
using launcher::win32ui::SearchProgressWindows;

HWND ProgressWindow() { return ::FindWindowA(SearchProgressWindows::kClassName, "Quorvix"); }

TEST(Win32SearchProgress, AShortSearchShowsNothing) {
  FailureBarrier barrier([](const std::exception_ptr&) {});
  SearchProgressWindows display;
  display.Attach(nullptr, barrier);
  auto progress = display.Begin("Looking for \"Zelnor.exe\"");
  for (int folder = 1; folder <= 1000; ++folder) ASSERT_TRUE(progress->Searching("C:\\Games", folder));
  EXPECT_EQ(ProgressWindow(), nullptr);
}

TEST(Win32SearchProgress, ALongSearchShowsItsWindowUntilSkipOrItsEnd) {
  FailureBarrier barrier([](const std::exception_ptr&) {});
  SearchProgressWindows display;
  display.Attach(nullptr, barrier);
  auto progress = display.Begin("Looking for \"Zelnor.exe\"");
  EXPECT_TRUE(progress->Searching("C:\\Games", 1));
  std::this_thread::sleep_for(std::chrono::milliseconds(SearchProgressWindows::kShowAfterMs + 100));
  EXPECT_TRUE(progress->Searching("C:\\Games\\Zelnor", 2));
  HWND window = ProgressWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(::IsWindowVisible(window));

  ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(progress->Searching("C:\\Games\\Zelnor\\Apps", 3)) << "Skip ends the search";
  progress.reset();
  EXPECT_FALSE(::IsWindow(window)) << "gone with the search";
}

TEST(Win32SearchProgress, WithoutItsWindowASearchShowsNothing) {
  SearchProgressWindows display;  // not attached, as in a program without the window
  EXPECT_EQ(display.Begin("Looking for \"Zelnor.exe\""), nullptr);
}

}  // namespace
}  // namespace qv
