#pragma once
// The licence window (Tfrm_MITSub) on Win32: a window of its own, not owned by the main
// window, above all others, with the licence in a read-only memo. Closing it only hides it.

#include <windows.h>

#include "launcher/src/Help.h"
#include "launcher/src/win32/WindowBase.h"

namespace qv::launcher::win32ui {

class MainWindow;

class LicenceWindow : public WindowBase<LicenceWindow> {
 public:
  static constexpr const char* kClassName = "Tfrm_MITSub";

  LicenceWindow(FailureBarrier& barrier, MainWindow& main) noexcept : WindowBase(barrier), main_(main) {}
  ~LicenceWindow();
  static void Register(HINSTANCE instance, HICON large, HICON small);

  // Creates, shows, hides or raises the window as the model has it (none: nothing yet).
  void Show(const Tfrm_MITSub* model);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Create(const Tfrm_MITSub& model);

  MainWindow& main_;
  int raised_ = 0;
};

}  // namespace qv::launcher::win32ui
