// The pages' controls: where each sits, made the first time its page is shown.
#include "launcher/src/win32/MainWindow.h"

#include "launcher/src/win32/ControlIds.h"

namespace qv::launcher::win32ui {

// Returns the control that Add recorded under this id. It returns null for an id that was never
// added, including the controls of a page that EnsurePage has not built yet.
HWND MainWindow::Control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

// Positions and sizes are design pixels at 96 dpi, scaled by Scale. The id is passed as the
// child's menu handle, so WM_COMMAND and notifications from the control carry it. Every control
// gets the text font unless the caller replaces it afterwards.
HWND MainWindow::Add(HWND parent, const char* className, const char* text, DWORD style, int x, int y, int width,
                     int height, int id, DWORD exStyle) {
  HWND control = ::CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, Scale(x), Scale(y),
                                   Scale(width), Scale(height), parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.text.Get()), FALSE);
  // Only a nonzero id is recorded. A second control added with the same id replaces the earlier
  // entry in controls_.
  if (id) controls_[id] = control;
  return control;
}

HWND MainWindow::Group(HWND parent, const char* caption, int x, int y, int width, int height) {
  return Add(parent, WC_BUTTONA, caption, BS_GROUPBOX, x, y, width, height);
}

HWND MainWindow::Label(HWND parent, const char* text, int x, int y, int width, int height) {
  return Add(parent, WC_STATICA, text, SS_LEFT, x, y, width, height);
}

// The caption is looked up in rows_ by id. If several rows share the id the last one wins, and if
// none match the caption is empty. SS_NOTIFY makes the static send click notifications, and the
// link font then replaces the text font that Add set.
HWND MainWindow::LinkLabel(HWND parent, int id, int x, int y, int width, int height, DWORD align) {
  std::string caption;
  for (const auto& row : rows_) {
    if (row.id == id) caption = row.caption;
  }
  HWND link = Add(parent, WC_STATICA, caption.c_str(), align | SS_NOTIFY, x, y, width, height, id);
  ::SendMessageA(link, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.link.Get()), FALSE);
  return link;
}

// Builds a page's controls lazily, on its first request. A page out of range, or one already
// built, returns at once.
void MainWindow::EnsurePage(int page) {
  if (page < 0 || page >= kSettingsPageCount || pages_[static_cast<std::size_t>(page)]->built) return;
  PageWindow& window = *pages_[static_cast<std::size_t>(page)];
  // Marking the page built before creating it means that a re-entrant call made during creation
  // returns immediately rather than building the page twice.
  window.built = true;
  // The page window is created inside pageArea_ of the main window. All of the page's controls are
  // then created as its children.
  window.Create(Handle(), pageArea_, instance_);
  HWND parent = window.Handle();
  switch (static_cast<TSettingsPage>(page)) {
    case pgGraphics: BuildGraphicsPage(parent); break;
    case pgHardwareAudio: BuildHardwareAudioPage(parent); break;
    case pgGameplayTweaks: BuildGameplayTweaksPage(parent); break;
    case pgMods: BuildModsPage(parent); break;
    case pgPaths: BuildPathsPage(parent); break;
    case pgWhatsNew: BuildWhatsNewPage(parent); break;
    case pgAbout: BuildAboutPage(parent); break;
    // This case only completes the switch. The range check above keeps it from ever being reached.
    case kSettingsPageCount: break;
  }
}

// The groups form a two-by-two grid of 88-pixel-high boxes, with rows at 4 and 100. WS_GROUP on
// the first radio button of each set starts a new group, so the arrow keys move within one set and
// an auto radio button clears only its own siblings.
void MainWindow::BuildGraphicsPage(HWND page) {
  Group(page, "Resolution", 6, 4, 272, 88);
  // A drop-down combo box's height includes its dropped-down list. The 300 is therefore the list's
  // extent, not the height of the edit field.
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
  // The CPU group spans both rows: 4 + 184 = 188, which matches the bottom of the right-hand
  // groups (100 + 88).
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
  // ES_NUMBER lets the edit accept digits only. It starts at 10 until the settings are loaded into
  // it.
  HWND interval = Add(page, WC_EDITA, "10", ES_NUMBER | ES_RIGHT | WS_TABSTOP | WS_GROUP, 140, 34, 64, 22,
                      ids::kTickwellInterval, WS_EX_CLIENTEDGE);
  // The up-down is created with zero size. UDM_SETBUDDY together with UDS_ALIGNRIGHT then sizes it
  // and places it at the edit's right edge, and UDS_SETBUDDYINT keeps the edit's text equal to its
  // position.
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
  // A virtual list (its rows come from the model when painted), several mods selectable at once.
  HWND list = Add(page, WC_LISTVIEWA, "",
                  LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_TABSTOP | WS_GROUP, 4, 4,
                  560, 156, ids::kMods, WS_EX_CLIENTEDGE);
  BuildModsList(list);
  // The bottom strip: the link to more mods, and the refresh button.
  LinkLabel(page, ids::kMoreMods, 11, 170, 508, 18, SS_CENTER);
  // The refresh button has no caption. DrawPictureButton paints its circling arrow when it
  // receives the kModsRefresh id.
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
  // Each row takes 47 design pixels: a 16-high label, then a 22-high edit. The rows start at y =
  // 2, 49, 96 and 143, and the last edit ends at 181.
  int y = 2;
  for (const auto& row : rows) {
    Label(page, row.label, 8, y, 300, 16);
    Add(page, WC_EDITA, "", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, 8, y + 16, 482, 22, row.edit,
        WS_EX_CLIENTEDGE);
    // A row with zero button ids, the disabled-mods folder, gets only a read-only edit.
    if (row.open) {
      // At y+15 and 24 high, the buttons reach one pixel past the edit's top and bottom. The Open
      // buttons draw a folder and the Find buttons a magnifier.
      Add(page, WC_BUTTONA, "", BS_OWNERDRAW | WS_TABSTOP, 496, y + 15, 30, 24, row.open);
      Add(page, WC_BUTTONA, "", BS_OWNERDRAW | WS_TABSTOP, 530, y + 15, 30, 24, row.find);
    }
    y += 47;
  }
}

void MainWindow::BuildWhatsNewPage(HWND page) {
  // TVS_INFOTIP makes the tree ask its parent for item tooltips through a notification.
  HWND tree = Add(page, WC_TREEVIEWA, "",
                  TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_INFOTIP | WS_TABSTOP | WS_GROUP | WS_VSCROLL, 5,
                  5, 558, 186, ids::kUpdateLog, WS_EX_CLIENTEDGE);
  ::SendMessageA(tree, TVM_SETINDENT, static_cast<WPARAM>(Scale(10)), 0);
}

void MainWindow::BuildAboutPage(HWND page) {
  // Left: the group "About", 198 wide with a 10-pixel margin; its controls sit below its
  // caption at the positions the design gives.
  constexpr int gx = 10;
  constexpr int gy = 4;
  constexpr int inside = 14;  // the caption's height
  // The link rows sit at y = 26, 50, 72 and 96. The donate button and the licence link sit at 130,
  // and the source link at 145.
  Group(page, "About", gx, gy, 198, 184);
  LinkLabel(page, ids::kSubreddit, gx + 16, gy + inside + 8, 170, 18);
  LinkLabel(page, ids::kStrovia, gx + 16, gy + inside + 32, 170, 18);
  LinkLabel(page, ids::kReddit, gx + 16, gy + inside + 54, 170, 18);
  LinkLabel(page, ids::kHF, gx + 16, gy + inside + 78, 170, 18);
  Add(page, WC_BUTTONA, "", BS_OWNERDRAW | WS_TABSTOP, gx + 16, gy + inside + 112, 64, 30, ids::kDonate);
  LinkLabel(page, ids::kMIT, gx + 104, gy + inside + 112, 88, 16);
  LinkLabel(page, ids::kSourceCode, gx + 104, gy + inside + 127, 88, 16);
  // Right: the advertisement, filling the rest of the tab, around the browser's container
  // (the browser comes into it when the tab is shown).
  Group(page, "Advertisement", gx + 198 + 10, gy, 564 - (gx + 198 + 10) - 4, 184);
  Add(page, WC_STATICA, "", SS_BLACKFRAME, 228, 28, 326, 146, ids::kAdvert);
  ::SetWindowPos(Control(ids::kAdvert), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace qv::launcher::win32ui
