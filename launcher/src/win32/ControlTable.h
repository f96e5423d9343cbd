#pragma once
// Each control of the main window described once: its id, the model member it shows and
// what it does when the player uses it. The window's Pull, Push and command dispatch all
// work from this table, so a new control is one row here (and its place on its page).

#include <windows.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "launcher/src/LauncherMain.h"

namespace qv::launcher::win32ui {

// The model member a control shows. A spin edit's row names the edit; its up-down control
// is `upDown`. Read-only edits show their model and never change it.
using Shows = std::variant<std::monostate, ui::CheckBox*, ui::RadioButton*, ui::ComboBox*, ui::SpinEdit*,
                           const ui::Edit*, ui::CheckListBox*, ui::TreeView*>;

struct ControlRow {
  int id = 0;
  Shows shows;
  // The notification that runs `handler` (BN_CLICKED for buttons, STN_CLICKED for link
  // labels and the logo, EN_KILLFOCUS for the edit the player leaves); 0: none.
  WORD notification = 0;
  std::function<void()> handler;
  // Link labels: blue, underlined, with a hand over them; `caption` is their text.
  bool link = false;
  std::string caption;
  int upDown = 0;
};

// The table for a window on `form`; `exit` ends the event loop (the Exit button).
std::vector<ControlRow> ControlTable(Tfrm_LauncherMain& form, std::function<void()> exit);

}  // namespace qv::launcher::win32ui
