// The main window's frame, its tabs and pages, its messages and its event loop.
#include "launcher/src/win32/MainWindow.h"

#include "launcher/src/BuildSettings.h"
#include "launcher/src/win32/ControlIds.h"
#include "launcher/src/win32/ModDrop.h"
#include "launcher/src/win32/Resources.h"

namespace qv::launcher::win32ui {

namespace {

constexpr const char* kWindowClass = "Tfrm_LauncherMain";
constexpr const char* kPageClass = "QuorvixPage";
constexpr int kClientWidth = 590;
constexpr int kClientHeight = 335;
constexpr COLORREF kLinkColour = RGB(0, 0, 238);

const char* const kTabCaptions[kSettingsPageCount] = {"Graphics", "Hardware && Audio ", "Gameplay Tweaks", "Mods",
                                                      "Paths",    "What's New",         "About"};

HICON ApplicationIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
  return static_cast<HICON>(::LoadImageA(instance, MAKEINTRESOURCEA(QV_ICON_APPLICATION), IMAGE_ICON,
                                         ::GetSystemMetrics(widthMetric), ::GetSystemMetrics(heightMetric), LR_SHARED));
}

}  // namespace

// --- pages ---------------------------------------------------------------------------------------

void PageWindow::Register(HINSTANCE instance) {
  WNDCLASSEXA windowClass{};
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kPageClass;
  RegisterWindowClass(windowClass);
}

void PageWindow::Create(HWND parent, const RECT& body, HINSTANCE instance) {
  CreateAttached(WS_EX_CONTROLPARENT, kPageClass, "", WS_CHILD | WS_CLIPSIBLINGS, body.left, body.top,
                 body.right - body.left, body.bottom - body.top, parent, instance);
  ::SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

LRESULT PageWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (main_.HandleControlMessage(message, wParam, lParam, result)) return result;
  return ::DefWindowProcA(window, message, wParam, lParam);
}

// --- the window ------------------------------------------------------------------------------------

MainWindow::MainWindow(HINSTANCE instance, Tfrm_LauncherMain& form, Win32LauncherPlatform& windows,
                       FailureBarrier& barrier)
    : WindowBase(barrier),
      instance_(instance),
      form_(form),
      windows_(windows),
      rows_(ControlTable(form, [] { ::PostQuitMessage(0); })),
      licence_(barrier, *this) {}

MainWindow::~MainWindow() {
  browser_.Close();
  if (Handle()) ::DestroyWindow(Handle());
}

void MainWindow::RegisterClasses() const {
  HICON large = ApplicationIcon(instance_, SM_CXICON, SM_CYICON);
  HICON small = ApplicationIcon(instance_, SM_CXSMICON, SM_CYSMICON);
  WNDCLASSEXA windowClass{};
  windowClass.hInstance = instance_;
  windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.hIcon = large;
  windowClass.hIconSm = small;
  windowClass.lpszClassName = kWindowClass;
  RegisterWindowClass(windowClass);
  PageWindow::Register(instance_);
  LicenceWindow::Register(instance_, large, small);
}

void MainWindow::Build() {
  dpi_ = ::GetDeviceCaps(qv::win32::WindowDeviceContext(nullptr).Get(), LOGPIXELSY);
  fonts_ = Fonts::Make(dpi_);
  RegisterClasses();

  // A tool window (fixed size, a small caption with a close box only) centred on the screen.
  // A tool window alone gets no taskbar button and no Alt+Tab entry, so the player could not
  // get back to it after switching away; WS_EX_APPWINDOW gives it both, with its caption and
  // icon.
  const DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
  RECT frame{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  HWND window = CreateAttached(exStyle, kWindowClass, kApplicationTitle, style,
                               work.left + ((work.right - work.left) - width) / 2,
                               work.top + ((work.bottom - work.top) - height) / 2, width, height, nullptr, instance_);

  // Top left: the logo in its bevelled frame; top right, in another, the three buttons (the
  // frames are drawn when the window paints).
  Add(window, WC_STATICA, "", SS_OWNERDRAW | SS_NOTIFY, 10, 10, 277, 77, ids::kLogo);
  Add(window, WC_BUTTONA, "Launch", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 305, 14, 271, 36, ids::kLaunch);
  Add(window, WC_BUTTONA, "Defaults", BS_PUSHBUTTON | WS_TABSTOP, 305, 55, 133, 28, ids::kDefaults);
  Add(window, WC_BUTTONA, "Exit", BS_PUSHBUTTON | WS_TABSTOP, 443, 55, 133, 28, ids::kExit);

  // The page control and its seven pages, each a child window over the tab control's body.
  tabs_ = Add(window, WC_TABCONTROLA, "", WS_TABSTOP | WS_CLIPSIBLINGS | WS_GROUP, 7, 102, 576, 224, ids::kSettings);
  for (int i = 0; i < kSettingsPageCount; ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    // The tab control shows the doubled ampersand as one, as the design has it.
    std::string caption = kTabCaptions[i];
    item.pszText = caption.data();
    ::SendMessageA(tabs_, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  ::GetWindowRect(tabs_, &pageArea_);
  ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&pageArea_), 2);
  ::SendMessageA(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&pageArea_));
  // Each page, with its controls, is made when it is first shown, complete, before it becomes
  // visible (making every page at once doubles the time the window takes to appear).
  for (int i = 0; i < kSettingsPageCount; ++i) pages_.push_back(std::make_unique<PageWindow>(Barrier(), *this));
}

void MainWindow::ShowPage(int page) {
  if (page < 0 || page >= kSettingsPageCount) return;
  if (!pages_[static_cast<std::size_t>(page)]->built) {
    EnsurePage(page);
    Push();  // the new page's controls show the model before the page is seen
    return;
  }
  if (page == pgAbout) form_.tab_AboutShow();
  if (::SendMessageA(tabs_, TCM_GETCURSEL, 0, 0) != page) ::SendMessageA(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  for (int i = 0; i < kSettingsPageCount; ++i) {
    if (HWND shown = pages_[static_cast<std::size_t>(i)]->Handle()) ::ShowWindow(shown, i == page ? SW_SHOW : SW_HIDE);
  }
}

// --- messages ------------------------------------------------------------------------------------

bool MainWindow::HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      result = 0;
      return true;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      result = 0;
      if (header.hwndFrom == tabs_ && header.code == TCN_SELCHANGE) RunHandler([] {});
      if (header.hwndFrom == Control(ids::kMods)) HandleModsNotify(header, result);
      return true;
    }
    case WM_DRAWITEM:
      DrawOwnerDrawn(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), fonts_, dpi_);
      result = TRUE;
      return true;
    case WM_CTLCOLORSTATIC:
      if (IsLink(reinterpret_cast<HWND>(lParam))) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, kLinkColour);
        ::SetBkMode(dc, TRANSPARENT);
        result = reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        return true;
      }
      return false;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wParam) != Control(ids::kMods)) return false;
      ShowModsMenu(reinterpret_cast<HWND>(wParam), lParam);
      result = 0;
      return true;
    case WM_SETCURSOR: {
      HWND over = reinterpret_cast<HWND>(wParam);
      if (IsLink(over) || over == Control(ids::kLogo)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        result = TRUE;
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

void MainWindow::ShowModsMenu(HWND list, LPARAM position) {
  POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  if (position == -1) {
    // From the keyboard (Shift+F10, the menu key): below the focused item, or at the list's corner.
    RECT item{};
    const int focused = static_cast<int>(::SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    item.left = LVIR_LABEL;
    if (focused < 0 || !::SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(focused), reinterpret_cast<LPARAM>(&item))) {
      item = RECT{0, 0, 0, 0};
    }
    at = POINT{item.left + Scale(8), item.bottom};
    ::ClientToScreen(list, &at);
  }
  qv::win32::MenuHandle menu(::CreatePopupMenu());
  if (!menu) return;
  ::AppendMenuA(menu.Get(), MF_STRING, ids::kInstallMods, "&Install Mods...");
  ::AppendMenuA(menu.Get(), MF_STRING, ids::kOpenModsFolder, "&Open Mods Folder");
  const int chosen = static_cast<int>(
      ::TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, Handle(), nullptr));
  if (chosen != 0) OnCommand(chosen, 0);
}

void MainWindow::InstallDropped(HDROP drop) {
  const std::vector<std::string> paths = TakeDroppedPaths(drop);
  // The player may have dropped from a window in front; the outcome is told in front.
  ::SetForegroundWindow(Handle());
  PlayerRightsSources sources(windows_.files);
  RunHandler([&] { form_.InstallMods(paths, sources); });
}

LRESULT MainWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleControlMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_PAINT:
      PaintTopBevels(qv::win32::PaintContext(window).Get(), dpi_);
      return 0;
    case WM_CLOSE:
      // The close box, the system menu's Close and Alt+F4: the log (if anything failed), then the end.
      RunHandler([&] { form_.EndExecution(); });
      return 0;
    default:
      return ::DefWindowProcA(window, message, wParam, lParam);
  }
}

void MainWindow::Dispatch(MSG& message) {
  // Ctrl+Tab and Ctrl+Shift+Tab turn the pages, as in a dialog with tabs.
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && (::GetKeyState(VK_CONTROL) & 0x8000)) {
    const int step = (::GetKeyState(VK_SHIFT) & 0x8000) ? kSettingsPageCount - 1 : 1;
    RunHandler([&] { form_.pct_Settings.activePage = (form_.pct_Settings.activePage + step) % kSettingsPageCount; });
    return;
  }
  if (Handle() && ::IsDialogMessageA(Handle(), &message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageA(&message);
}

int MainWindow::RunUntilExit(bool quickLaunch) {
  INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                                 ICC_TREEVIEW_CLASSES | ICC_UPDOWN_CLASS};
  ::InitCommonControlsEx(&common);
  Build();
  windows_.progress.Attach(Handle(), Barrier());
  // The shell's dialogs of a mod folder's move stand in front of the launcher, not behind it.
  windows_.files.SetOwner(Handle());

  form_.createAdvertisement = [this] {
    HWND frame = Control(ids::kAdvert);
    RECT area{};
    ::GetClientRect(frame, &area);
    ::InflateRect(&area, -1, -1);
    browser_.processPendingMessages = [] {
      MSG message;
      while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
      }
    };
    // Without the system's browser control the panel stays empty; the start-up goes on.
    browser_.Open(frame, area, build_settings::kAdvertisementAddress);
  };
  form_.showModel = [this] { Push(); };
  // The start-up runs on the hidden window; no half-built window is ever shown.
  form_.FormCreate(quickLaunch);
  Push();
  windows_.dialogs.SetOwner(Handle());
  ::ShowWindow(Handle(), SW_SHOW);
  ::SetFocus(Control(ids::kResolution));

  MSG message{};
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) Barrier().Guard([&] { Dispatch(message); });
  browser_.Close();
  return static_cast<int>(message.wParam);
}

}  // namespace qv::launcher::win32ui
