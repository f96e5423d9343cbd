#include "launcher/src/win32/MainWindow.h"

#include <commctrl.h>
#include <ole2.h>

#include <algorithm>
#include <vector>

#include "launcher/src/BuildSettings.h"
#include "launcher/src/win32/ControlIds.h"

namespace qv::launcher::win32ui {

namespace {

constexpr const char* kWindowClass = "Tfrm_LauncherMain";
constexpr const char* kPageClass = "QuorvixPage";
constexpr const char* kLicenceClass = "Tfrm_MITSub";
constexpr int kClientWidth = 590;
constexpr int kClientHeight = 335;
constexpr COLORREF kLinkColour = RGB(0, 0, 238);

const char* const kTabCaptions[ids::kPageCount] = {"Graphics", "Hardware && Audio ", "Gameplay Tweaks", "Mods",
                                                    "Paths",    "What's New",         "About"};

std::string TextOf(HWND control) {
  const int length = ::GetWindowTextLengthA(control);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  ::GetWindowTextA(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// A vertical gradient, drawn as one block of pixels (one call, however tall).
void FillGradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom) {
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return;
  std::vector<DWORD> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const int t = height > 1 ? y * 255 / (height - 1) : 0;
    const DWORD c = (static_cast<DWORD>((GetRValue(top) * (255 - t) + GetRValue(bottom) * t) / 255) << 16) |
                    (static_cast<DWORD>((GetGValue(top) * (255 - t) + GetGValue(bottom) * t) / 255) << 8) |
                    static_cast<DWORD>((GetBValue(top) * (255 - t) + GetBValue(bottom) * t) / 255);
    std::fill_n(pixels.begin() + static_cast<long>(y) * width, width, c);
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  ::SetDIBitsToDevice(dc, r.left, r.top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, Tfrm_LauncherMain& form, qv::win32::Win32Dialogs& dialogs)
    : instance_(instance), form_(form), dialogs_(dialogs) {}

MainWindow::~MainWindow() {
  browser_.Close();
  if (licence_) ::DestroyWindow(licence_);
  if (window_) ::DestroyWindow(window_);
  for (HFONT f : {font_, linkFont_, logoFont_, memoFont_}) {
    if (f) ::DeleteObject(f);
  }
}

HWND MainWindow::Control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

HWND MainWindow::Add(HWND parent, const char* className, const char* text, DWORD style, int x, int y, int width,
                     int height, int id, DWORD exStyle) {
  HWND control = ::CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, Scale(x), Scale(y),
                                   Scale(width), Scale(height), parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  if (id) controls_[id] = control;
  return control;
}

HWND MainWindow::Group(HWND parent, const char* caption, int x, int y, int width, int height) {
  return Add(parent, WC_BUTTONA, caption, BS_GROUPBOX, x, y, width, height);
}

HWND MainWindow::Label(HWND parent, const char* text, int x, int y, int width, int height, int id) {
  return Add(parent, WC_STATICA, text, SS_LEFT, x, y, width, height, id);
}

HWND MainWindow::LinkLabel(HWND parent, const char* text, int x, int y, int width, int height, int id, DWORD align) {
  HWND link = Add(parent, WC_STATICA, text, align | SS_NOTIFY, x, y, width, height, id);
  ::SendMessageA(link, WM_SETFONT, reinterpret_cast<WPARAM>(linkFont_), FALSE);
  return link;
}

bool MainWindow::IsLink(HWND control) const {
  const int id = ::GetDlgCtrlID(control);
  switch (id) {
    case ids::kSubreddit:
    case ids::kStrovia:
    case ids::kReddit:
    case ids::kHF:
    case ids::kMIT:
    case ids::kSourceCode:
    case ids::kMoreMods:
      return Control(id) == control;
    default:
      return false;
  }
}

// --- building ----------------------------------------------------------------------------------

void MainWindow::Build() {
  HDC screen = ::GetDC(nullptr);
  dpi_ = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);

  // The fonts of a native dialog: the system's message font, at this screen's scale.
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTA face = metrics.lfMessageFont;
  font_ = ::CreateFontIndirectA(&face);
  face.lfUnderline = TRUE;
  linkFont_ = ::CreateFontIndirectA(&face);
  LOGFONTA logo = metrics.lfMessageFont;
  logo.lfHeight = -Scale(34);
  logo.lfWeight = FW_BOLD;
  logo.lfItalic = TRUE;
  logoFont_ = ::CreateFontIndirectA(&logo);
  LOGFONTA memo = metrics.lfMessageFont;
  memo.lfHeight = memo.lfHeight * 9 / 10;
  memoFont_ = ::CreateFontIndirectA(&memo);

  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance_;
  windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  ::RegisterClassA(&windowClass);
  WNDCLASSA licenceClass = windowClass;
  licenceClass.lpfnWndProc = LicenceProc;
  licenceClass.lpszClassName = kLicenceClass;
  ::RegisterClassA(&licenceClass);
  WNDCLASSA pageClass = windowClass;
  pageClass.lpfnWndProc = PageProc;
  pageClass.lpszClassName = kPageClass;
  ::RegisterClassA(&pageClass);

  // A tool window: fixed size, a small caption with a close box only, centred on the screen.
  const DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;
  RECT frame{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int x = work.left + ((work.right - work.left) - width) / 2;
  const int y = work.top + ((work.bottom - work.top) - height) / 2;
  window_ = ::CreateWindowExA(exStyle, kWindowClass, kApplicationTitle, style, x, y, width, height, nullptr, nullptr,
                              instance_, this);

  // Top left: the logo in its bevelled frame; top right, in another, the three buttons (the
  // frames are drawn when the window paints).
  Add(window_, WC_STATICA, "", SS_OWNERDRAW | SS_NOTIFY, 10, 10, 277, 77, ids::kLogo);
  Add(window_, WC_BUTTONA, "Launch", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 305, 14, 271, 36, ids::kLaunch);
  Add(window_, WC_BUTTONA, "Defaults", BS_PUSHBUTTON | WS_TABSTOP, 305, 55, 133, 28, ids::kDefaults);
  Add(window_, WC_BUTTONA, "Exit", BS_PUSHBUTTON | WS_TABSTOP, 443, 55, 133, 28, ids::kExit);

  // The page control and its seven pages, each a child window over the tab control's body.
  tabs_ = Add(window_, WC_TABCONTROLA, "", WS_TABSTOP | WS_CLIPSIBLINGS | WS_GROUP, 7, 102, 576, 224, ids::kSettings);
  for (int i = 0; i < ids::kPageCount; ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    // The tab control shows the doubled ampersand as one, as the design has it.
    std::string caption = kTabCaptions[i];
    item.pszText = caption.data();
    ::SendMessageA(tabs_, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  RECT body{};
  ::GetWindowRect(tabs_, &body);
  ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&body), 2);
  ::SendMessageA(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&body));
  for (int i = 0; i < ids::kPageCount; ++i) {
    pages_[i] = ::CreateWindowExA(WS_EX_CONTROLPARENT, kPageClass, "", WS_CHILD | WS_CLIPSIBLINGS, body.left, body.top,
                                  body.right - body.left, body.bottom - body.top, window_, nullptr, instance_, this);
    ::SetWindowPos(pages_[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  // The advertisement's container exists from the start: the start-up puts the browser in it
  // before the window is shown. The rest of each page is built when the page is first shown,
  // complete, before it becomes visible (creating every control at once doubles the time the
  // window takes to appear).
  Add(pages_[ids::kAboutPage], WC_STATICA, "", SS_BLACKFRAME, 228, 28, 326, 146, ids::kAdvert);
}

void MainWindow::EnsurePage(int page) {
  if (page < 0 || page >= ids::kPageCount || built_[page]) return;
  built_[page] = true;
  HWND parent = pages_[page];
  switch (page) {
    case ids::kGraphicsPage: BuildGraphicsPage(parent); break;
    case ids::kHardwareAudioPage: BuildHardwareAudioPage(parent); break;
    case ids::kGameplayTweaksPage: BuildGameplayTweaksPage(parent); break;
    case ids::kModsPage: BuildModsPage(parent); break;
    case ids::kPathsPage: BuildPathsPage(parent); break;
    case ids::kWhatsNewPage: BuildWhatsNewPage(parent); break;
    case ids::kAboutPage: BuildAboutPage(parent); break;
    default: break;
  }
}

void MainWindow::BuildGraphicsPage(HWND page) {
  Group(page, "Resolution", 6, 4, 272, 88);
  Add(page, WC_COMBOBOXA, "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 18, 34, 248, 300,
      ids::kResolution);
  Group(page, "Render Mode", 286, 4, 274, 88);
  Add(page, WC_BUTTONA, "DirectX", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 298, 38, 80, 20, ids::kDirectX);
  Add(page, WC_BUTTONA, "Software", BS_AUTORADIOBUTTON, 382, 38, 80, 20, ids::kSoftware);
  Add(page, WC_BUTTONA, "OpenGL", BS_AUTORADIOBUTTON, 470, 38, 80, 20, ids::kOpenGL);
  Group(page, "Color Depth", 6, 100, 272, 88);
  Add(page, WC_BUTTONA, "16-Bit", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 18, 134, 100, 20, ids::k16Bit);
  Add(page, WC_BUTTONA, "32-Bit", BS_AUTORADIOBUTTON, 126, 134, 100, 20, ids::k32Bit);
  Group(page, "Window Mode", 286, 100, 274, 88);
  Add(page, WC_BUTTONA, "Full-Screen", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 298, 134, 86, 20, ids::kFullScreen);
  Add(page, WC_BUTTONA, "Windowed", BS_AUTORADIOBUTTON, 386, 134, 82, 20, ids::kWindowed);
  Add(page, WC_BUTTONA, "Borderless", BS_AUTORADIOBUTTON, 470, 134, 86, 20, ids::kBorderless);
}

void MainWindow::BuildHardwareAudioPage(HWND page) {
  Group(page, "CPU", 6, 4, 272, 184);
  Label(page, "Cores:", 18, 38, 64, 18);
  Add(page, WC_COMBOBOXA, "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 86, 34, 180, 300,
      ids::kCores);
  Label(page, "Priority:", 18, 78, 64, 18);
  Add(page, WC_COMBOBOXA, "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 86, 74, 180, 300,
      ids::kPriority);
  Group(page, "Compatibility", 286, 4, 274, 88);
  Add(page, WC_BUTTONA, "Force Draw on Scroll", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 298, 38, 200, 20,
      ids::kForceDraw);
  Add(page, WC_BUTTONA, "?", BS_PUSHBUTTON | WS_TABSTOP, 520, 36, 26, 24, ids::kForceDrawHelp);
  Group(page, "Audio", 286, 100, 274, 88);
  Add(page, WC_BUTTONA, "On", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 298, 134, 80, 20, ids::kAudioOn);
  Add(page, WC_BUTTONA, "Off", BS_AUTORADIOBUTTON, 386, 134, 80, 20, ids::kAudioOff);
}

void MainWindow::BuildGameplayTweaksPage(HWND page) {
  Group(page, "Auto-Save", 6, 4, 272, 120);
  Label(page, "Interval (Minutes):", 18, 38, 118, 18);
  HWND interval = Add(page, WC_EDITA, "10", ES_NUMBER | ES_RIGHT | WS_TABSTOP | WS_GROUP, 140, 34, 64, 22,
                      ids::kTickwellInterval, WS_EX_CLIENTEDGE);
  HWND spin = Add(page, UPDOWN_CLASSA, "",
                  UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_HOTTRACK, 0, 0, 0, 0,
                  ids::kTickwellIntervalSpin);
  ::SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(interval), 0);
  ::SendMessageA(spin, UDM_SETRANGE32, static_cast<WPARAM>(form_.spn_TickwellInterval.Min()),
                 form_.spn_TickwellInterval.Max());
  Add(page, WC_BUTTONA, "Enable", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 18, 76, 120, 20, ids::kTickwellEnabled);
  Group(page, "Intro", 286, 4, 274, 120);
  Add(page, WC_BUTTONA, "Disable", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 298, 38, 120, 20, ids::kNoIntro);
}

void MainWindow::BuildModsPage(HWND page) {
  HWND list = Add(page, WC_LISTVIEWA, "",
                  LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP | WS_GROUP, 4, 4,
                  560, 156, ids::kMods, WS_EX_CLIENTEDGE);
  ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  column.cx = Scale(530);
  ::SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  // The bottom strip: the link to more mods, and the refresh button.
  LinkLabel(page, "Download more mods from the Plexa", 11, 170, 508, 18, ids::kMoreMods, SS_CENTER);
  Add(page, WC_BUTTONA, "", BS_OWNERDRAW | WS_TABSTOP, 530, 164, 32, 28, ids::kModsRefresh);
}

void MainWindow::BuildPathsPage(HWND page) {
  struct Row {
    const char* label;
    int edit, open, find;
  } rows[] = {{"Zelnor.exe:", ids::kZelnorPath, ids::kZelnorPathOpen, ids::kZelnorPathFind},
              {"Graphics Rules.sgr:", ids::kGraphicsRulesPath, ids::kGRPathOpen, ids::kGRPathFind},
              {"Mods Folder:", ids::kModsPath, ids::kModsPathOpen, ids::kModsPathFind},
              {"Disabled Mods Folder:", ids::kModsDisabledPath, 0, 0}};
  int y = 2;
  for (const auto& row : rows) {
    Label(page, row.label, 8, y, 300, 16);
    Add(page, WC_EDITA, "", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, 8, y + 16, 482, 22, row.edit,
        WS_EX_CLIENTEDGE);
    if (row.open) {
      Add(page, WC_BUTTONA, "", BS_OWNERDRAW | WS_TABSTOP, 496, y + 15, 30, 24, row.open);
      Add(page, WC_BUTTONA, "", BS_OWNERDRAW | WS_TABSTOP, 530, y + 15, 30, 24, row.find);
    }
    y += 47;
  }
}

void MainWindow::BuildWhatsNewPage(HWND page) {
  Add(page, WC_TREEVIEWA, "",
      TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_INFOTIP | WS_TABSTOP | WS_GROUP | WS_VSCROLL, 5, 5, 558,
      186, ids::kUpdateLog, WS_EX_CLIENTEDGE);
  ::SendMessageA(Control(ids::kUpdateLog), TVM_SETINDENT, static_cast<WPARAM>(Scale(10)), 0);
}

void MainWindow::BuildAboutPage(HWND page) {
  // Left: the group "About", 198 wide with a 10-pixel margin; its controls sit below its
  // caption at the positions the design gives.
  constexpr int gx = 10;
  constexpr int gy = 4;
  constexpr int inside = 14;  // the caption's height
  Group(page, "About", gx, gy, 198, 184);
  LinkLabel(page, "Quorvix Subreddit", gx + 16, gy + inside + 8, 170, 18, ids::kSubreddit);
  LinkLabel(page, (std::string("Strovia/Plexa: ") + build_settings::kStroviaUserName).c_str(), gx + 16,
            gy + inside + 32, 170, 18, ids::kStrovia);
  LinkLabel(page, (std::string("Reddit: ") + build_settings::kRedditUserName).c_str(), gx + 16, gy + inside + 54, 170,
            18, ids::kReddit);
  LinkLabel(page, (std::string("HF: ") + build_settings::kHFUserName).c_str(), gx + 16, gy + inside + 78, 170, 18,
            ids::kHF);
  Add(page, WC_BUTTONA, "", BS_OWNERDRAW | WS_TABSTOP, gx + 16, gy + inside + 112, 64, 30, ids::kDonate);
  LinkLabel(page, "MIT Licence", gx + 104, gy + inside + 112, 88, 16, ids::kMIT);
  LinkLabel(page, "Source Code", gx + 104, gy + inside + 127, 88, 16, ids::kSourceCode);
  // Right: the advertisement, filling the rest of the tab, around the browser's container.
  Group(page, "Advertisement", gx + 198 + 10, gy, 564 - (gx + 198 + 10) - 4, 184);
  ::SetWindowPos(Control(ids::kAdvert), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// --- model and controls -------------------------------------------------------------------------

void MainWindow::Pull() {
  // Only controls already built hold anything of the player's.
  auto pullText = [&](int id, std::string& text) {
    if (HWND control = Control(id)) text = TextOf(control);
  };
  pullText(ids::kResolution, form_.lst_Resolution.text);
  pullText(ids::kCores, form_.lst_Cores.text);
  pullText(ids::kPriority, form_.lst_Priority.text);
  auto checked = [&](int id) { return ::SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
  auto pullCheck = [&](int id, ui::CheckBox& box) {
    if (Control(id)) box.checked = checked(id);
  };
  const std::pair<int, ui::RadioButton*> radios[] = {
      {ids::k16Bit, &form_.rdo_16Bit},         {ids::k32Bit, &form_.rdo_32Bit},
      {ids::kFullScreen, &form_.rdo_FullScreen}, {ids::kWindowed, &form_.rdo_Windowed},
      {ids::kBorderless, &form_.rdo_Borderless}, {ids::kDirectX, &form_.rdo_DirectX},
      {ids::kSoftware, &form_.rdo_Software},     {ids::kOpenGL, &form_.rdo_OpenGL},
      {ids::kAudioOn, &form_.rdo_AudioOn},       {ids::kAudioOff, &form_.rdo_AudioOff}};
  for (const auto& [id, radio] : radios) {
    if (checked(id)) radio->SetChecked(true);
  }
  pullCheck(ids::kNoIntro, form_.tck_NoIntro);
  pullCheck(ids::kForceDraw, form_.tck_ForceDraw);
  pullCheck(ids::kTickwellEnabled, form_.tck_TickwellEnabled);
  std::string interval;
  pullText(ids::kTickwellInterval, interval);
  if (!interval.empty() && interval.size() < 10) form_.spn_TickwellInterval.SetValue(std::stoi(interval));
  HWND list = Control(ids::kMods);
  const int count = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count && i < form_.cls_Mods.Count(); ++i) {
    const UINT state = static_cast<UINT>(::SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_STATEIMAGEMASK));
    form_.cls_Mods.SetChecked(i, ((state & LVIS_STATEIMAGEMASK) >> 12) == 2);
  }
  form_.pct_Settings.activePage = static_cast<int>(::SendMessageA(tabs_, TCM_GETCURSEL, 0, 0));
  HWND tree = Control(ids::kUpdateLog);
  for (auto& [item, node] : treeItems_) {
    node->expanded = (::SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) &
                      TVIS_EXPANDED) != 0;
  }
}

void MainWindow::PushTree() {
  HWND tree = Control(ids::kUpdateLog);
  if (!tree) return;
  if (treeItems_.empty()) {
    struct Builder {
      HWND tree;
      std::vector<std::pair<HTREEITEM, ui::TreeView::Node*>>& items;
      void Add(std::vector<ui::TreeView::Node>& nodes, HTREEITEM parent) {
        for (auto& node : nodes) {
          TVINSERTSTRUCTA insert{};
          insert.hParent = parent;
          insert.hInsertAfter = TVI_LAST;
          insert.item.mask = TVIF_TEXT;
          insert.item.pszText = node.text.data();
          auto item = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
          items.emplace_back(item, &node);
          Add(node.children, item);
        }
      }
    } builder{tree, treeItems_};
    builder.Add(form_.tv_UpdateLog.roots, TVI_ROOT);
  }
  for (auto& [item, node] : treeItems_) {
    if (node->children.empty()) continue;
    const bool expanded = (::SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) &
                           TVIS_EXPANDED) != 0;
    if (expanded != node->expanded) {
      ::SendMessageA(tree, TVM_EXPAND, node->expanded ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
    }
  }
}

void MainWindow::PushCombo(int id, const ui::ComboBox& combo) {
  HWND box = Control(id);
  if (!box) return;
  const int count = static_cast<int>(::SendMessageA(box, CB_GETCOUNT, 0, 0));
  bool same = count == static_cast<int>(combo.items.size());
  for (int i = 0; same && i < count; ++i) {
    char item[256] = {};
    ::SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
    same = combo.items[static_cast<std::size_t>(i)] == item;
  }
  if (!same) {
    ::SendMessageA(box, CB_RESETCONTENT, 0, 0);
    for (const auto& item : combo.items) ::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  if (TextOf(box) != combo.text) ::SetWindowTextA(box, combo.text.c_str());
}

void MainWindow::PushModsList() {
  HWND list = Control(ids::kMods);
  if (!list) return;
  const int count = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  bool same = count == form_.cls_Mods.Count();
  for (int i = 0; same && i < count; ++i) {
    char text[MAX_PATH] = {};
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    same = form_.cls_Mods.Text(i) == text;
  }
  if (!same) {
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < form_.cls_Mods.Count(); ++i) {
      std::string text = form_.cls_Mods.Text(i);
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = i;
      item.pszText = text.data();
      ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
  }
  for (int i = 0; i < form_.cls_Mods.Count(); ++i) {
    LVITEMA item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(form_.cls_Mods.Checked(i) ? 2 : 1);
    ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
}

void MainWindow::Push() {
  PushCombo(ids::kResolution, form_.lst_Resolution);
  PushCombo(ids::kCores, form_.lst_Cores);
  PushCombo(ids::kPriority, form_.lst_Priority);
  auto check = [&](int id, bool on) { ::SendMessageA(Control(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); };
  check(ids::k16Bit, form_.rdo_16Bit.Checked());
  check(ids::k32Bit, form_.rdo_32Bit.Checked());
  check(ids::kFullScreen, form_.rdo_FullScreen.Checked());
  check(ids::kWindowed, form_.rdo_Windowed.Checked());
  check(ids::kBorderless, form_.rdo_Borderless.Checked());
  check(ids::kDirectX, form_.rdo_DirectX.Checked());
  check(ids::kSoftware, form_.rdo_Software.Checked());
  check(ids::kOpenGL, form_.rdo_OpenGL.Checked());
  check(ids::kAudioOn, form_.rdo_AudioOn.Checked());
  check(ids::kAudioOff, form_.rdo_AudioOff.Checked());
  check(ids::kNoIntro, form_.tck_NoIntro.checked);
  check(ids::kForceDraw, form_.tck_ForceDraw.checked);
  check(ids::kTickwellEnabled, form_.tck_TickwellEnabled.checked);
  ::SendMessageA(Control(ids::kTickwellIntervalSpin), UDM_SETPOS32, 0, form_.spn_TickwellInterval.Value());
  ::SetWindowTextA(Control(ids::kTickwellInterval), std::to_string(form_.spn_TickwellInterval.Value()).c_str());
  ::SetWindowTextA(Control(ids::kZelnorPath), form_.edt_ZelnorPath.text.c_str());
  ::SetWindowTextA(Control(ids::kGraphicsRulesPath), form_.edt_GraphicsRulesPath.text.c_str());
  ::SetWindowTextA(Control(ids::kModsPath), form_.edt_ModsPath.text.c_str());
  ::SetWindowTextA(Control(ids::kModsDisabledPath), form_.edt_ModsDiabledPath.text.c_str());
  PushModsList();
  PushTree();
  PushLicenceWindow();
  ShowPage(form_.pct_Settings.activePage);
}

void MainWindow::PushLicenceWindow() {
  Tfrm_MITSub* model = form_.frm_MITSub.get();
  if (!model) return;
  if (!licence_) {
    // A window of its own (not owned by the main window), above all others, centred over
    // the main window, with the licence in a read-only memo 2 pixels inside it.
    const DWORD style = WS_CAPTION | WS_SYSMENU;
    const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    RECT frame{0, 0, Scale(Tfrm_MITSub::kClientWidth), Scale(Tfrm_MITSub::kClientHeight)};
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    RECT owner{};
    ::GetWindowRect(window_, &owner);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    licence_ = ::CreateWindowExA(exStyle, kLicenceClass, Tfrm_MITSub::kCaption, style,
                                 (owner.left + owner.right - width) / 2, (owner.top + owner.bottom - height) / 2, width,
                                 height, nullptr, nullptr, instance_, this);
    std::string text;
    for (const auto& line : model->mem_MIT) text += (text.empty() ? "" : "\r\n") + line;
    HWND memo = ::CreateWindowExA(WS_EX_CLIENTEDGE, WC_EDITA, text.c_str(),
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                                      ES_AUTOHSCROLL,
                                  Scale(2), Scale(2), Scale(Tfrm_MITSub::kClientWidth - 4),
                                  Scale(Tfrm_MITSub::kClientHeight - 4), licence_, nullptr, instance_, nullptr);
    // The lines are stored already broken for this narrow window; a slightly smaller face
    // keeps each on one line.
    ::SendMessageA(memo, WM_SETFONT, reinterpret_cast<WPARAM>(memoFont_), FALSE);
    licenceRaised_ = model->raised;
  }
  const bool shown = ::IsWindowVisible(licence_) != 0;
  if (model->visible && !shown) ::ShowWindow(licence_, SW_SHOW);
  if (!model->visible && shown) ::ShowWindow(licence_, SW_HIDE);
  if (model->visible && model->raised != licenceRaised_) {
    ::SetWindowPos(licence_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(licence_);
  }
  licenceRaised_ = model->raised;
}

LRESULT CALLBACK MainWindow::LicenceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_CLOSE && self) {
    // Closing only hides the licence window.
    self->Run([self] {
      if (self->form_.frm_MITSub) self->form_.frm_MITSub->FormClose();
    });
    return 0;
  }
  if (message == WM_CTLCOLORSTATIC) {
    // The read-only memo keeps a window's white background.
    ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

void MainWindow::ShowPage(int page) {
  if (page < 0 || page >= ids::kPageCount) return;
  if (!built_[page]) {
    EnsurePage(page);
    Push();  // the new page's controls show the model before the page is seen
    return;
  }
  if (::SendMessageA(tabs_, TCM_GETCURSEL, 0, 0) != page) ::SendMessageA(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  for (int i = 0; i < ids::kPageCount; ++i) ::ShowWindow(pages_[i], i == page ? SW_SHOW : SW_HIDE);
}

template <typename Action>
void MainWindow::Run(Action action) {
  Pull();
  try {
    action();
  } catch (const Failure& failure) {
    form_.ShowUnhandledFailure(failure);
  } catch (const std::exception& error) {
    dialogs_.ShowError(error.what());
  }
  Push();
}

// --- events ------------------------------------------------------------------------------------

void MainWindow::OnCommand(int id, int code) {
  switch (id) {
    case ids::kLaunch:
      if (code == BN_CLICKED) Run([&] { form_.btn_LaunchClick(); });
      break;
    case ids::kDefaults:
      if (code == BN_CLICKED) Run([&] { form_.btn_DefaultsClick(); });
      break;
    case ids::kExit:
      // The application is told to end: neither the settings nor the log are written.
      if (code == BN_CLICKED) ::PostQuitMessage(0);
      break;
    case ids::kBorderless:
      if (code == BN_CLICKED) Run([&] { form_.rdo_BorderlessChange(); });
      break;
    case ids::kModsRefresh:
      if (code == BN_CLICKED) Run([&] { form_.btn_ModsRefreshClick(); });
      break;
    case ids::kZelnorPathOpen:
      if (code == BN_CLICKED) Run([&] { form_.sbt_ZelnorPathOpenClick(); });
      break;
    case ids::kZelnorPathFind:
      if (code == BN_CLICKED) Run([&] { form_.sbt_ZelnorPathFindClick(); });
      break;
    case ids::kGRPathOpen:
      if (code == BN_CLICKED) Run([&] { form_.sbt_GRPathOpenClick(); });
      break;
    case ids::kGRPathFind:
      if (code == BN_CLICKED) Run([&] { form_.sbt_GRPathFindClick(); });
      break;
    case ids::kModsPathOpen:
      if (code == BN_CLICKED) Run([&] { form_.sbt_ModsPathOpenClick(); });
      break;
    case ids::kModsPathFind:
      if (code == BN_CLICKED) Run([&] { form_.sbt_ModsPathFindClick(); });
      break;
    case ids::kLogo:
      if (code == STN_CLICKED) Run([&] { form_.img_LogoClick(); });
      break;
    case ids::kForceDrawHelp:
      if (code == BN_CLICKED) Run([&] { form_.btn_ForceDrawHelpClick(); });
      break;
    case ids::kMIT:
      if (code == STN_CLICKED) Run([&] { form_.lbl_MITClick(); });
      break;
    case ids::kSubreddit:
      if (code == STN_CLICKED) Run([&] { form_.lbl_SubredditClick(); });
      break;
    case ids::kStrovia:
      if (code == STN_CLICKED) Run([&] { form_.lbl_StroviaClick(); });
      break;
    case ids::kReddit:
      if (code == STN_CLICKED) Run([&] { form_.lbl_RedditClick(); });
      break;
    case ids::kHF:
      if (code == STN_CLICKED) Run([&] { form_.lbl_HFClick(); });
      break;
    case ids::kSourceCode:
      if (code == STN_CLICKED) Run([&] { form_.lbl_SourceCodeClick(); });
      break;
    case ids::kMoreMods:
      if (code == STN_CLICKED) Run([&] { form_.lbl_MoreModsClick(); });
      break;
    case ids::kDonate:
      if (code == BN_CLICKED) Run([&] { form_.btn_DonateClick(); });
      break;
    case ids::kTickwellInterval:
      // The spin edit keeps its value within 1..120 as soon as the player leaves it.
      if (code == EN_KILLFOCUS) Run([] {});
      break;
    default:
      break;
  }
}

void MainWindow::OnNotify(const NMHDR& header) {
  if (header.hwndFrom == tabs_ && header.code == TCN_SELCHANGE) {
    Run([] {});
  }
}

void MainWindow::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  if (item.CtlID == ids::kLogo) {
    FillGradient(dc, r, RGB(28, 74, 52), RGB(52, 140, 92));
    ::SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = ::SelectObject(dc, logoFont_);
    ::SetTextColor(dc, RGB(240, 248, 236));
    RECT title = r;
    title.bottom -= (r.bottom - r.top) / 4;
    ::DrawTextA(dc, "Quorvix", -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(dc, font_);
    RECT sub = r;
    sub.top = r.bottom - (r.bottom - r.top) / 3;
    ::SetTextColor(dc, RGB(200, 230, 205));
    ::DrawTextA(dc, "the launcher for Zelnor", -1, &sub, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(dc, old);
    return;
  }
  // Picture buttons: a push button's face with a glyph drawn on it.
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  if (item.CtlID == ids::kDonate) {
    FillGradient(dc, r, RGB(255, 214, 92), RGB(240, 170, 30));
    ::FrameRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(20, 40, 100));
    ::DrawTextA(dc, "Donate", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &r);
    return;
  }
  ::DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  const int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0);
  const int cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
  const int u = Scale(1);
  HPEN pen = ::CreatePen(PS_SOLID, 2 * u, RGB(30, 60, 120));
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
  switch (item.CtlID) {
    case ids::kModsRefresh: {  // a circling arrow
      const int radius = 7 * u;
      ::Arc(dc, cx - radius, cy - radius, cx + radius, cy + radius, cx + radius, cy - 2 * u, cx + 2 * u, cy - radius);
      const POINT head[] = {{cx + 2 * u, cy - radius - 4 * u}, {cx + 6 * u, cy - radius}, {cx + 2 * u, cy - radius + 4 * u}};
      ::Polyline(dc, head, 3);
      break;
    }
    case ids::kZelnorPathOpen:
    case ids::kGRPathOpen:
    case ids::kModsPathOpen: {  // an open folder
      const POINT folder[] = {{cx - 8 * u, cy + 5 * u}, {cx - 8 * u, cy - 5 * u}, {cx - 3 * u, cy - 5 * u},
                              {cx - 1 * u, cy - 3 * u}, {cx + 7 * u, cy - 3 * u}, {cx + 7 * u, cy + 5 * u},
                              {cx - 8 * u, cy + 5 * u}};
      ::Polyline(dc, folder, 7);
      break;
    }
    default: {  // a magnifying glass: the Find buttons
      ::Ellipse(dc, cx - 7 * u, cy - 7 * u, cx + 3 * u, cy + 3 * u);
      ::MoveToEx(dc, cx + 2 * u, cy + 2 * u, nullptr);
      ::LineTo(dc, cx + 7 * u, cy + 7 * u);
      break;
    }
  }
  ::SelectObject(dc, oldBrush);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(pen);
  if (item.itemState & ODS_FOCUS) {
    RECT focus = r;
    ::InflateRect(&focus, -3 * u, -3 * u);
    ::DrawFocusRect(dc, &focus);
  }
}

bool MainWindow::HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      result = 0;
      return true;
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
      result = 0;
      return true;
    case WM_DRAWITEM:
      DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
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

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!self) return ::DefWindowProcA(window, message, wParam, lParam);
  try {
    return self->Handle(window, message, wParam, lParam);
  } catch (...) {
    // Nothing may cross back into the system's code.
    return 0;
  }
}

LRESULT CALLBACK MainWindow::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    ::SetWindowLongPtrA(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrA(page, GWLP_USERDATA));
  LRESULT result = 0;
  try {
    if (self && self->HandleControlMessage(message, wParam, lParam, result)) return result;
  } catch (...) {
    return 0;
  }
  return ::DefWindowProcA(page, message, wParam, lParam);
}

LRESULT MainWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleControlMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(window, &paint);
      for (RECT bevel : {RECT{Scale(6), Scale(6), Scale(291), Scale(91)}, RECT{Scale(297), Scale(6), Scale(584), Scale(91)}}) {
        ::DrawEdge(dc, &bevel, EDGE_ETCHED, BF_RECT);
      }
      ::EndPaint(window, &paint);
      return 0;
    }
    case WM_CLOSE:
      // The close box, the system menu's Close and Alt+F4: the log (if anything failed), then the end.
      Run([&] { form_.EndExecution(); });
      return 0;
    case WM_DESTROY:
      window_ = nullptr;
      return 0;
    default:
      return ::DefWindowProcA(window, message, wParam, lParam);
  }
}

int MainWindow::Run(bool quickLaunch) {
  const HRESULT ole = ::OleInitialize(nullptr);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                                     ICC_TREEVIEW_CLASSES | ICC_UPDOWN_CLASS};
  ::InitCommonControlsEx(&controls);
  Build();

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
  // The start-up runs on the hidden window; no half-built window is ever shown.
  form_.FormCreate(quickLaunch);
  Push();
  dialogs_.SetOwner(window_);
  ::ShowWindow(window_, SW_SHOW);
  ::SetFocus(Control(ids::kResolution));

  MSG message;
  int status = 0;
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages, as in a dialog with tabs.
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && (::GetKeyState(VK_CONTROL) & 0x8000)) {
      const int step = (::GetKeyState(VK_SHIFT) & 0x8000) ? ids::kPageCount - 1 : 1;
      Pull();
      form_.pct_Settings.activePage = (form_.pct_Settings.activePage + step) % ids::kPageCount;
      Push();
      continue;
    }
    if (window_ && ::IsDialogMessageA(window_, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  status = static_cast<int>(message.wParam);
  browser_.Close();
  if (SUCCEEDED(ole)) ::OleUninitialize();
  return status;
}

}  // namespace qv::launcher::win32ui
