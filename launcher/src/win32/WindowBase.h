#pragma once
// The one shape of the launcher's window procedures. CreateWindowEx is handed the C++ object
// of the window; WM_NCCREATE attaches it, and one noexcept procedure forwards every message
// to its HandleMessage. A failure that nothing else caught stops there, at the program's one
// barrier, which reports it in the default error box: nothing crosses back into the system's
// code, nothing is swallowed without a trace, and the window stays usable.

#include <windows.h>

#include <exception>
#include <functional>
#include <utility>

namespace qv::launcher::win32ui {

class FailureBarrier {
 public:
  // Shows a failure that escaped everything else (the window toolkit's default error box).
  using Report = std::function<void(const std::exception_ptr&)>;

  explicit FailureBarrier(Report report) : report_(std::move(report)) {}

  // Runs the action; a failure that escapes it is reported here and not rethrown.
  // Returns whether the action ran to its end.
  template <typename Action>
  bool Guard(Action&& action) noexcept {
    try {
      std::forward<Action>(action)();
      return true;
    } catch (...) {
      ReportCurrent();
      return false;
    }
  }

 private:
  void ReportCurrent() noexcept {
    try {
      report_(std::current_exception());
    } catch (...) {
      // The report itself failed (out of memory, say): leave what trace is still possible.
      ::OutputDebugStringA("Quorvix: a failure could not be reported\n");
    }
  }

  Report report_;
};

// Derived supplies `LRESULT HandleMessage(HWND, UINT, WPARAM, LPARAM)`, which ends with
// DefWindowProc for what it does not handle.
template <typename Derived>
class WindowBase {
 public:
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  HWND Handle() const noexcept { return window_; }

 protected:
  explicit WindowBase(FailureBarrier& barrier) noexcept : barrier_(barrier) {}
  ~WindowBase() = default;

  // Registers a window class whose windows are objects of Derived.
  static void RegisterWindowClass(WNDCLASSEXA windowClass) {
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    ::RegisterClassExA(&windowClass);
  }

  // Creates the window of this object.
  HWND CreateAttached(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y, int width,
                      int height, HWND parent, HINSTANCE instance) {
    return ::CreateWindowExA(exStyle, className, title, style, x, y, width, height, parent, nullptr, instance,
                             static_cast<Derived*>(this));
  }

  FailureBarrier& Barrier() const noexcept { return barrier_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    Derived* self = nullptr;
    if (message == WM_NCCREATE) {
      self = static_cast<Derived*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
      ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      self->window_ = window;
    } else {
      self = reinterpret_cast<Derived*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    }
    if (!self) return ::DefWindowProcA(window, message, wParam, lParam);
    LRESULT result = 0;
    if (!self->barrier_.Guard([&] { result = self->HandleMessage(window, message, wParam, lParam); })) result = 0;
    if (message == WM_NCDESTROY) {
      ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      self->window_ = nullptr;
    }
    return result;
  }

  FailureBarrier& barrier_;
  HWND window_ = nullptr;
};

}  // namespace qv::launcher::win32ui
