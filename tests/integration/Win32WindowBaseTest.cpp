// The launcher's one shape of window procedure on real windows: the object attached at
// WM_NCCREATE receives every message, and a failure that nothing else caught stops at the
// barrier, which reports it, while the window goes on answering.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "launcher/src/Failure.h"
#include "launcher/src/win32/WindowBase.h"

namespace qv {
namespace {

using launcher::win32ui::FailureBarrier;
using launcher::win32ui::WindowBase;

// Private messages from WM_APP + 1 on, one for each kind of throw plus one that answers normally.
enum : UINT { kThrowStd = WM_APP + 1, kThrowFailure, kThrowOther, kAnswer };

// The class passes itself to WindowBase, whose window procedure forwards each message to
// HandleMessage.
class ProbeWindow : public WindowBase<ProbeWindow> {
 public:
  explicit ProbeWindow(FailureBarrier& barrier) : WindowBase(barrier) {
    WNDCLASSEXA windowClass{};
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QuorvixProbeWindow";
    // The class is registered before CreateAttached, which ties this object to the window from
    // WM_NCCREATE on.
    RegisterWindowClass(windowClass);
    CreateAttached(0, windowClass.lpszClassName, "probe", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, windowClass.hInstance);
  }
  // Handle is null once the window has been destroyed, so a window a test has already destroyed is
  // not destroyed twice.
  ~ProbeWindow() {
    if (Handle()) ::DestroyWindow(Handle());
  }

  // Counts every message, including those sent during creation, which the first test relies on.
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ++messages;
    switch (message) {
      case kThrowStd: throw std::length_error("basic_string::_M_create");
      case kThrowFailure: throw launcher::Failure(launcher::error_class::kConvertError, "'abc' is not a valid integer value");
      // An int, so the barrier also catches a throw that is no std::exception.
      case kThrowOther: throw 7;
      case kAnswer: return 42;
      default: return ::DefWindowProcA(window, message, wParam, lParam);
    }
  }
  int messages = 0;
};

// Rethrows the captured failure to read what() from a std::exception, or returns a fixed text for
// anything else.
std::string Describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "not a std::exception";
  }
}

TEST(WindowBase, EveryMessageReachesTheAttachedObjectFromItsCreationOn) {
  FailureBarrier barrier([](const std::exception_ptr&) {});
  ProbeWindow probe(barrier);
  ASSERT_NE(probe.Handle(), nullptr);
  EXPECT_GT(probe.messages, 0) << "the creation's own messages (WM_NCCREATE on) went to the object";
  EXPECT_EQ(::SendMessageA(probe.Handle(), kAnswer, 0, 0), 42);
  HWND window = probe.Handle();
  ::DestroyWindow(window);
  // Destroying the window detaches the object, which then reports a null Handle.
  EXPECT_EQ(probe.Handle(), nullptr) << "detached when the window is gone";
}

TEST(WindowBase, AFailureOfAnyKindIsReportedOnceAndTheWindowGoesOnAnswering) {
  std::vector<std::string> reports;
  FailureBarrier barrier([&](const std::exception_ptr& failure) { reports.push_back(Describe(failure)); });
  ProbeWindow probe(barrier);
  for (UINT message : {kThrowStd, kThrowFailure, kThrowOther}) {
    // A message whose handler threw answers 0, and the kAnswer that follows proves the window
    // still works.
    EXPECT_EQ(::SendMessageA(probe.Handle(), message, 0, 0), 0);
    EXPECT_EQ(::SendMessageA(probe.Handle(), kAnswer, 0, 0), 42) << "after message " << message;
  }
  // A posted message fails inside the message loop's dispatch, which the barrier guards too.
  ::PostMessageA(probe.Handle(), kThrowStd, 0, 0);
  MSG message{};
  // The posted message is dispatched here inside Guard, which must return true because the window
  // procedure already stopped the failure.
  while (::PeekMessageA(&message, probe.Handle(), 0, 0, PM_REMOVE)) {
    EXPECT_TRUE(barrier.Guard([&] { ::DispatchMessageA(&message); })) << "stopped in the window procedure";
  }
  // One report per failure, in order: three sent and one posted, with the int shown by Describe's
  // fallback text.
  EXPECT_EQ(reports, (std::vector<std::string>{"basic_string::_M_create", "'abc' is not a valid integer value",
                                               "not a std::exception", "basic_string::_M_create"}));
}

TEST(WindowBase, TheBarrierGuardsAnyActionAndSurvivesAFailingReport) {
  int reported = 0;
  // The report itself throws, to check that Guard absorbs a failure raised while reporting.
  FailureBarrier barrier([&](const std::exception_ptr&) {
    ++reported;
    throw std::runtime_error("the report itself failed");
  });
  EXPECT_TRUE(barrier.Guard([] {}));
  // A failed action makes Guard return false, the report runs once, and its own exception does not
  // escape.
  EXPECT_FALSE(barrier.Guard([] { throw std::bad_alloc(); }));
  EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace qv
