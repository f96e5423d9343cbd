// The control table, and the window's Pull and Push that walk it.
#include "launcher/src/win32/ControlTable.h"

#include "launcher/src/BuildSettings.h"
#include "launcher/src/win32/ControlHelpers.h"
#include "launcher/src/win32/ControlIds.h"
#include "launcher/src/win32/MainWindow.h"

namespace qv::launcher::win32ui {

namespace {

// Merges several lambdas into one visitor whose call operators overload on each alternative of
// Shows.
template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// The deduction guide lets Overloaded{...} take its base types from the lambdas given.
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Only BST_CHECKED counts; an indeterminate state reads as unchecked.
bool IsChecked(HWND button) { return ::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void SetChecked(HWND button, bool on) { ::SendMessageA(button, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
// Compares with the control's current text first, so a Push that changes nothing sends no text to
// the control.
void SetTextIfChanged(HWND control, const std::string& text) {
  if (controls::WindowText(control) != text) ::SetWindowTextA(control, text.c_str());
}

}  // namespace

// Every handler captures f by reference, so the rows must not outlive the form they were built
// for.
std::vector<ControlRow> ControlTable(Tfrm_LauncherMain& f, std::function<void()> exit) {
  using T = Tfrm_LauncherMain;
  auto handler = [&f](void (T::*member)()) -> std::function<void()> { return [&f, member] { (f.*member)(); }; };
  // A control that shows a model member and may run a handler.
  auto row = [](int id, Shows shows, WORD notification = 0, std::function<void()> run = {}) {
    ControlRow r;
    r.id = id;
    r.shows = shows;
    r.notification = notification;
    r.handler = std::move(run);
    return r;
  };
  auto button = [&](int id, void (T::*member)()) { return row(id, {}, BN_CLICKED, handler(member)); };
  auto link = [&](int id, void (T::*member)(), std::string caption) {
    ControlRow r = row(id, {}, STN_CLICKED, handler(member));
    r.link = true;
    r.caption = std::move(caption);
    return r;
  };
  // The empty handler does nothing itself. Its presence is what lets OnCommand match EN_KILLFOCUS,
  // because rows without a handler are skipped.
  ControlRow interval = row(ids::kTickwellInterval, &f.spn_TickwellInterval, EN_KILLFOCUS, [] {});
  interval.upDown = ids::kTickwellIntervalSpin;  // leaving the edit shows the value it keeps

  // OnCommand takes the first matching row, so each id needs at most one row per notification.
  return {
      button(ids::kLaunch, &T::btn_LaunchClick),
      button(ids::kDefaults, &T::btn_DefaultsClick),
      // The application is told to end: neither the settings nor the log are written.
      row(ids::kExit, {}, BN_CLICKED, std::move(exit)),
      row(ids::kLogo, {}, STN_CLICKED, handler(&T::img_LogoClick)),
      // Graphics
      row(ids::kResolution, &f.lst_Resolution),
      row(ids::kDirectX, &f.rdo_DirectX),
      row(ids::kSoftware, &f.rdo_Software),
      row(ids::kOpenGL, &f.rdo_OpenGL),
      row(ids::k16Bit, &f.rdo_16Bit),
      row(ids::k32Bit, &f.rdo_32Bit),
      row(ids::kFullScreen, &f.rdo_FullScreen),
      row(ids::kWindowed, &f.rdo_Windowed),
      row(ids::kBorderless, &f.rdo_Borderless, BN_CLICKED, handler(&T::rdo_BorderlessChange)),
      // Hardware & Audio
      row(ids::kCores, &f.lst_Cores),
      row(ids::kPriority, &f.lst_Priority),
      row(ids::kForceDraw, &f.tck_ForceDraw),
      button(ids::kForceDrawHelp, &T::btn_ForceDrawHelpClick),
      row(ids::kAudioOn, &f.rdo_AudioOn),
      row(ids::kAudioOff, &f.rdo_AudioOff),
      // Gameplay Tweaks
      interval,
      row(ids::kTickwellEnabled, &f.tck_TickwellEnabled),
      row(ids::kNoIntro, &f.tck_NoIntro),
      // Mods
      row(ids::kMods, &f.cls_Mods),
      button(ids::kModsRefresh, &T::btn_ModsRefreshClick),
      link(ids::kMoreMods, &T::lbl_MoreModsClick, "Download more mods from the Plexa"),
      button(ids::kInstallMods, &T::mnu_InstallModsClick),
      button(ids::kOpenModsFolder, &T::mnu_OpenModsFolderClick),
      // Paths
      row(ids::kZelnorPath, &f.edt_ZelnorPath),
      button(ids::kZelnorPathOpen, &T::sbt_ZelnorPathOpenClick),
      button(ids::kZelnorPathFind, &T::sbt_ZelnorPathFindClick),
      row(ids::kGraphicsRulesPath, &f.edt_GraphicsRulesPath),
      button(ids::kGRPathOpen, &T::sbt_GRPathOpenClick),
      button(ids::kGRPathFind, &T::sbt_GRPathFindClick),
      row(ids::kModsPath, &f.edt_ModsPath),
      button(ids::kModsPathOpen, &T::sbt_ModsPathOpenClick),
      button(ids::kModsPathFind, &T::sbt_ModsPathFindClick),
      row(ids::kModsDisabledPath, &f.edt_ModsDiabledPath),
      // What's New
      row(ids::kUpdateLog, &f.tv_UpdateLog),
      // About
      link(ids::kSubreddit, &T::lbl_SubredditClick, "Quorvix Subreddit"),
      link(ids::kStrovia, &T::lbl_StroviaClick, std::string("Strovia/Plexa: ") + build_settings::kStroviaUserName),
      link(ids::kReddit, &T::lbl_RedditClick, std::string("Reddit: ") + build_settings::kRedditUserName),
      link(ids::kHF, &T::lbl_HFClick, std::string("HF: ") + build_settings::kHFUserName),
      button(ids::kDonate, &T::btn_DonateClick),
      link(ids::kMIT, &T::lbl_MITClick, "MIT Licence"),
      link(ids::kSourceCode, &T::lbl_SourceCodeClick, "Source Code"),
  };
}

// --- walking the table -----------------------------------------------------------------------

void MainWindow::Pull() {
  // Only controls already built hold anything of the player's.
  for (const auto& row : rows_) {
    // Control returns null for controls not yet built, and those rows are skipped.
    if (HWND control = Control(row.id)) PullRow(row, control);
  }
  // The model's active page is read from the tab control's current selection.
  form_.pct_Settings.activePage = static_cast<int>(::SendMessageA(tabs_, TCM_GETCURSEL, 0, 0));
}

// Rows are written first, then the licence window is synced, and the active page is shown last.
void MainWindow::Push() {
  for (const auto& row : rows_) {
    if (HWND control = Control(row.id)) PushRow(row, control);
  }
  licence_.Show(form_.frm_MITSub.get());
  ShowPage(form_.pct_Settings.activePage);
}

void MainWindow::PullRow(const ControlRow& row, HWND control) {
  std::visit(Overloaded{
                 [](std::monostate) {},
                 [&](ui::CheckBox* box) { box->checked = IsChecked(control); },
                 // A group's checked button is the one the player left checked.
                 [&](ui::RadioButton* radio) {
                   // Unchecked buttons write nothing, so the checked button of a group is what the
                   // model sees.
                   if (IsChecked(control)) radio->SetChecked(true);
                 },
                 [&](ui::ComboBox* combo) { combo->text = controls::WindowText(control); },
                 // Text that is no number (pasted, or set from outside) leaves the value.
                 [&](ui::SpinEdit* spin) { spin->SetText(controls::WindowText(control)); },
                 [](const ui::Edit*) {},
                 // The mods list shows the model's ticks and changes them there itself.
                 [](ui::CheckListBox*) {},
                 [&](ui::TreeView*) { PullTree(control); },
             },
             row.shows);
}

void MainWindow::PushRow(const ControlRow& row, HWND control) {
  std::visit(Overloaded{
                 [](std::monostate) {},
                 [&](ui::CheckBox* box) { SetChecked(control, box->checked); },
                 [&](ui::RadioButton* radio) { SetChecked(control, radio->Checked()); },
                 [&](ui::ComboBox* combo) {
                   // The item lists are compared whole, and the box is refilled only when they
                   // differ. The text is set afterwards, so a refill cannot leave it out of date.
                   if (controls::ComboItems(control) != combo->items) controls::SetComboItems(control, combo->items);
                   SetTextIfChanged(control, combo->text);
                 },
                 [&](ui::SpinEdit* spin) {
                   ::SendMessageA(Control(row.upDown), UDM_SETPOS32, 0, spin->Value());
                   SetTextIfChanged(control, std::to_string(spin->Value()));
                 },
                 [&](const ui::Edit* edit) { SetTextIfChanged(control, edit->text); },
                 [&](ui::CheckListBox*) { PushMods(control); },
                 [&](ui::TreeView*) { PushTree(control); },
             },
             row.shows);
}

void MainWindow::PullTree(HWND tree) {
  // Only items recorded by PushTree are read, so a Pull before the first Push reads nothing.
  for (auto& [item, node] : treeItems_) node->expanded = controls::TreeExpanded(tree, item);
}

void MainWindow::PushTree(HWND tree) {
  // The tree is built only once, on the first Push, in depth-first order: each node is appended,
  // then its children under it. The stored pointers point into the model's node vectors, so those
  // vectors must keep their shape while treeItems_ holds them.
  if (treeItems_.empty()) {
    struct Builder {
      HWND tree;
      std::vector<std::pair<HTREEITEM, ui::TreeView::Node*>>& items;
      void Add(std::vector<ui::TreeView::Node>& nodes, HTREEITEM parent) {
        for (auto& node : nodes) {
          HTREEITEM item = controls::TreeAppend(tree, parent, node.text);
          items.emplace_back(item, &node);
          Add(node.children, item);
        }
      }
    } builder{tree, treeItems_};
    builder.Add(form_.tv_UpdateLog.roots, TVI_ROOT);
  }
  for (auto& [item, node] : treeItems_) {
    // Leaves are skipped, and only items whose state differs from the model are expanded or
    // collapsed.
    if (!node->children.empty() && controls::TreeExpanded(tree, item) != node->expanded) {
      controls::SetTreeExpanded(tree, item, node->expanded);
    }
  }
}

void MainWindow::OnCommand(int id, int code) {
  for (const auto& row : rows_) {
    // BN_CLICKED is 0, the same value as a row with no notification, so the handler check is what
    // tells the two apart. A command that matches no row is ignored.
    if (row.id == id && row.handler && row.notification == code) {
      RunHandler(row.handler);
      return;
    }
  }
}

bool MainWindow::IsLink(HWND control) const {
  const int id = ::GetDlgCtrlID(control);
  for (const auto& row : rows_) {
    // The handle must also be the one this window holds for that id, so a window elsewhere with
    // the same id is not treated as a link.
    if (row.id == id && row.link) return Control(id) == control;
  }
  return false;
}

}  // namespace qv::launcher::win32ui
