/*
 * Shows a search's progress in a window that appears only after a delay. SearchProgressWindows
 * hands out one SearchProgressWindow per search, and does so only after Attach has supplied an
 * owner and a failure barrier. The search calls Searching repeatedly. The first call after
 * kShowAfterMs creates the window through Show, and from then on, at most every kPumpEveryMs, the
 * call updates the folder and count labels and pumps pending messages. Skip, Esc, Enter and
 * closing the window set skipped_, which Searching reports as false. The destructor re-enables the
 * owner if Show disabled it, then destroys the window.
 */
#include "launcher/src/win32/SearchProgressWindow.h"

#include <commctrl.h>

#include "launcher/src/StartUp.h"

namespace qv::launcher::win32ui {

namespace {

constexpr int kClientWidth = 420;
constexpr int kClientHeight = 112;

// A number with thousands separators, as the player's locale writes it.
std::string Count(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  char formatted[64] = {};
  NUMBERFMTA format{};
  char decimal[] = ".";
  char thousand[8] = ",";
  ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousand, sizeof thousand);
  format.Grouping = 3;
  format.lpDecimalSep = decimal;
  format.lpThousandSep = thousand;
  return ::GetNumberFormatA(LOCALE_USER_DEFAULT, 0, digits.c_str(), &format, formatted, sizeof formatted) > 0
             ? formatted
             : digits;
}

}  // namespace

void SearchProgressWindows::Attach(HWND owner, FailureBarrier& barrier) {
  owner_ = owner;
  barrier_ = &barrier;
}

std::unique_ptr<platform::SearchProgress> SearchProgressWindows::Begin(const std::string& lookingFor) {
  // Before Attach a search gets null, which means no progress display. Callers must allow for
  // that.
  if (!barrier_) return nullptr;
  return std::make_unique<SearchProgressWindow>(*barrier_, owner_, lookingFor);
}

// nextLook_ starts kShowAfterMs after construction. Calls made before then do no work and create
// no window.
SearchProgressWindow::SearchProgressWindow(FailureBarrier& barrier, HWND owner, std::string lookingFor)
    : WindowBase(barrier),
      owner_(owner),
      lookingFor_(std::move(lookingFor)),
      started_(::GetTickCount64()),
      nextLook_(started_ + SearchProgressWindows::kShowAfterMs) {}

SearchProgressWindow::~SearchProgressWindow() {
  // A window that was never shown has nothing to undo: the owner was not disabled and no window
  // exists.
  if (!Handle()) return;
  // The owner is enabled again first, so that it is the window that becomes active.
  if (owner_ && ownerWasEnabled_) ::EnableWindow(owner_, TRUE);
  ::DestroyWindow(Handle());
}

bool SearchProgressWindow::Searching(const std::string& folder, std::uint64_t foldersSearched) {
  const std::uint64_t now = ::GetTickCount64();
  // Between looks the call returns at once with the current skip state. Until a look has pumped
  // messages, that state is always "not skipped".
  if (now < nextLook_) return !skipped_;
  nextLook_ = now + SearchProgressWindows::kPumpEveryMs;
  if (!Handle()) Show();
  ::SetDlgItemTextA(Handle(), kFolderId, folder.c_str());
  ::SetDlgItemTextA(Handle(), kCountId, ("Folders searched: " + Count(foldersSearched)).c_str());
  LetTheWindowSystemWork();
  return !skipped_;
}

void SearchProgressWindow::Show() {
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
  // The static local registers the window class exactly once per process, however many searches
  // show a window. Its initialisation is thread-safe under C++11 rules.
  static const bool registered = [instance] {
    WNDCLASSEXA windowClass{};
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = SearchProgressWindows::kClassName;
    RegisterWindowClass(windowClass);
    return true;
  }();
  static_cast<void>(registered);

  const int dpi = ::GetDeviceCaps(qv::win32::WindowDeviceContext(nullptr).Get(), LOGPIXELSY);
  auto scale = [dpi](int value) { return ::MulDiv(value, dpi, 96); };
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  font_.Reset(::CreateFontIndirectA(&metrics.lfMessageFont));

  // Centred over the launcher's window, or on the screen while that is not shown yet.
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  RECT frame{0, 0, scale(kClientWidth), scale(kClientHeight)};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT area{};
  // Centring uses (left + right - width) / 2. For an owner spanning 100..900 and a 440-wide
  // window, x is 280. An owner that is hidden or absent falls back to the work area.
  if (owner_ && ::IsWindowVisible(owner_)) {
    ::GetWindowRect(owner_, &area);
  } else {
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  }
  HWND window = CreateAttached(exStyle, SearchProgressWindows::kClassName, kApplicationTitle, style,
                               (area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2, width,
                               height, owner_, instance);
  auto add = [&](const char* className, const char* text, DWORD controlStyle, int x, int y, int w, int h, int id) {
    HWND control = ::CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | controlStyle, scale(x), scale(y),
                                     scale(w), scale(h), window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                     instance, nullptr);
    ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  };
  add(WC_STATICA, lookingFor_.c_str(), SS_LEFT | SS_NOPREFIX, 12, 10, 396, 18, kLookingForId);
  add(WC_STATICA, "", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, 12, 32, 396, 18, kFolderId);
  add(WC_STATICA, "", SS_LEFT | SS_NOPREFIX, 12, 54, 280, 18, kCountId);
  // The Skip button's id is IDCANCEL, so Esc, which IsDialogMessageA turns into IDCANCEL, acts
  // exactly like a click.
  add(WC_BUTTONA, "Skip", BS_DEFPUSHBUTTON | WS_TABSTOP, 320, 74, 88, 28, IDCANCEL);

  // As under any modal window, the launcher's own window takes no input meanwhile.
  if (owner_) ownerWasEnabled_ = !::EnableWindow(owner_, FALSE);
  ::ShowWindow(window, SW_SHOW);
  ::UpdateWindow(window);
}

void SearchProgressWindow::LetTheWindowSystemWork() {
  MSG message;
  // The loop drains every queued message of the thread, not just this window's, so the main window
  // repaints as well.
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The program is ending: the search ends, and the loop that waits for this gets it.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      skipped_ = true;
      return;
    }
    // IsDialogMessageA supplies Tab, Esc and Enter handling for this popup.
    if (Handle() && ::IsDialogMessageA(Handle(), &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

LRESULT SearchProgressWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Skip, Esc and Enter (Skip is the default button).
      if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) skipped_ = true;
      return 0;
    case WM_CLOSE:
      // The window is not destroyed here. The destructor destroys it once the search sees skipped_
      // and ends.
      skipped_ = true;
      return 0;
    default:
      return ::DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace qv::launcher::win32ui
