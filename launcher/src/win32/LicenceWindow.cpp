/*
 * Shows the licence model in its own topmost tool window, centred over the main window. Show
 * creates the window on first use, then matches its visibility to the model. raised_ keeps the
 * last raised value seen, so only a change of that flag brings the window to the front. Closing
 * the window runs the model's FormClose through the main window's handler and never destroys it.
 */
#include "launcher/src/win32/LicenceWindow.h"

#include <commctrl.h>

#include <string>

#include "launcher/src/win32/MainWindow.h"

namespace qv::launcher::win32ui {

LicenceWindow::~LicenceWindow() {
  // The window exists only if Show ever ran Create.
  if (Handle()) ::DestroyWindow(Handle());
}

void LicenceWindow::Register(HINSTANCE instance, HICON large, HICON small) {
  WNDCLASSEXA windowClass{};
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  // COLOR_BTNFACE + 1 is the Win32 form for a system-colour class background.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.hIcon = large;
  windowClass.hIconSm = small;
  windowClass.lpszClassName = kClassName;
  RegisterWindowClass(windowClass);
}

void LicenceWindow::Create(const Tfrm_MITSub& model) {
  // Centred over the main window, with the licence in a memo 2 pixels inside it.
  const DWORD style = WS_CAPTION | WS_SYSMENU;
  const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  // The scaled client size is grown to a full frame by AdjustWindowRectEx, so the client area gets
  // exactly that size. With the owner spanning 100 to 900 and a width of 400, the left edge is
  // (100 + 900 - 400) / 2 = 300.
  RECT frame{0, 0, main_.Scale(Tfrm_MITSub::kClientWidth), main_.Scale(Tfrm_MITSub::kClientHeight)};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  RECT owner{};
  ::GetWindowRect(main_.Handle(), &owner);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  HWND window = CreateAttached(exStyle, kClassName, Tfrm_MITSub::kCaption, style, (owner.left + owner.right - width) / 2,
                               (owner.top + owner.bottom - height) / 2, width, height, nullptr, main_.Instance());
  std::string text;
  // A multi-line edit needs "\r\n" between lines, and no separator goes before the first line.
  // {"a", "b"} becomes "a\r\nb".
  for (const auto& line : model.mem_MIT) text += (text.empty() ? "" : "\r\n") + line;
  HWND memo = ::CreateWindowExA(WS_EX_CLIENTEDGE, WC_EDITA, text.c_str(),
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                                    ES_AUTOHSCROLL,
                                main_.Scale(2), main_.Scale(2), main_.Scale(Tfrm_MITSub::kClientWidth - 4),
                                main_.Scale(Tfrm_MITSub::kClientHeight - 4), window, nullptr, main_.Instance(), nullptr);
  // The lines are stored already broken for this narrow window; a slightly smaller face
  // keeps each on one line.
  ::SendMessageA(memo, WM_SETFONT, reinterpret_cast<WPARAM>(main_.WindowFonts().memo.Get()), FALSE);
  // Starting from the model's value means that the Show which calls Create sees no change and does
  // not raise the window.
  raised_ = model.raised;
}

void LicenceWindow::Show(const Tfrm_MITSub* model) {
  // With no model there is nothing to show, and no window is created.
  if (!model) return;
  if (!Handle()) Create(*model);
  const bool shown = ::IsWindowVisible(Handle()) != 0;
  if (model->visible && !shown) ::ShowWindow(Handle(), SW_SHOW);
  if (!model->visible && shown) ::ShowWindow(Handle(), SW_HIDE);
  // Raising applies only while the window is visible, yet raised_ follows the model either way. A
  // change made while hidden is therefore used up and does not raise the window when it next
  // appears.
  if (model->visible && model->raised != raised_) {
    ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(Handle());
  }
  raised_ = model->raised;
}

LRESULT LicenceWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Returning 0 without calling DefWindowProcA keeps the window from being destroyed.
    case WM_CLOSE:
      // Closing only hides the licence window.
      main_.RunHandler([this] {
        if (main_.Form().frm_MITSub) main_.Form().frm_MITSub->FormClose();
      });
      return 0;
    // Read-only edits ask for their colours through this message. Returning the window-colour
    // brush gives the memo a white background instead of the button face.
    case WM_CTLCOLORSTATIC:
      // The read-only memo keeps a window's white background.
      ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
    default:
      return ::DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace qv::launcher::win32ui
