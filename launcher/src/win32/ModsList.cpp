// The mods list: a virtual list view over the model's check list. The list holds no copy of
// the mods; it asks for the names and ticks of the rows it paints, so a folder of fifty
// thousand plug-ins shows as fast as one of five. A virtual list keeps no check states of its
// own either, so the ticks are changed here, in the model, as a player expects of check
// boxes: a click on a box, Space on the focused mod or on every selected one.
#include <cwchar>

#include "launcher/src/win32/ControlHelpers.h"
#include "launcher/src/win32/ControlIds.h"
#include "launcher/src/win32/MainWindow.h"
#include "launcher/src/win32/ModDrop.h"

namespace qv::launcher::win32ui {

namespace {

bool KeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// Whether `text` begins with (or, whole, is) `wanted`, letter case aside.
bool Matches(const std::wstring& text, const wchar_t* wanted, bool partial) {
  const int length = static_cast<int>(std::wcslen(wanted));
  if (length == 0 || static_cast<int>(text.size()) < length) return false;
  if (!partial && static_cast<int>(text.size()) != length) return false;
  return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.c_str(), length, wanted, length) == CSTR_EQUAL;
}

}  // namespace

void MainWindow::BuildModsList(HWND list) {
  // Notifications in UTF-16, so that names outside the code page reach the list whole.
  ::SendMessageW(list, CCM_SETUNICODEFORMAT, TRUE, 0);
  ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  // The ticks are asked for with the names.
  ::SendMessageW(list, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = Scale(530);
  ::SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  // The list's own procedure knows neither the drop's message nor the model's ticks.
  ::SetWindowSubclass(list, ModsListProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
  AcceptDroppedFiles(list);
}

void MainWindow::PushMods(HWND list) {
  const int count = form_.cls_Mods.Count();
  if (controls::ListViewCount(list) != count) {
    ::SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(count), 0);
  }
  // The rows on screen ask again; the others ask when they are scrolled to.
  ::InvalidateRect(list, nullptr, FALSE);
}

void MainWindow::HandleModsNotify(const NMHDR& header, LRESULT& result) {
  const ui::CheckListBox& mods = form_.cls_Mods;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header)).item;
      // A row the model no longer has (while the list learns the new count) shows nothing.
      const bool known = item.iItem >= 0 && item.iItem < mods.Count();
      if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const std::wstring text = known ? controls::WideFromUtf8(mods.Text(item.iItem)) : std::wstring();
        std::wcsncpy(item.pszText, text.c_str(), static_cast<std::size_t>(item.cchTextMax) - 1);
        item.pszText[item.cchTextMax - 1] = L'\0';
      }
      if (item.mask & LVIF_STATE) {
        item.state = (item.state & ~LVIS_STATEIMAGEMASK) |
                     INDEXTOSTATEIMAGEMASK(known && mods.Checked(item.iItem) ? 2 : 1);
      }
      break;
    }
    case LVN_ODFINDITEMW: {
      // Typing a mod's first letters goes to it, as in any list.
      const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
      result = -1;
      if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz || mods.Count() == 0) return;
      const bool partial = (find.lvfi.flags & LVFI_PARTIAL) != 0;
      const int start = find.iStart >= 0 && find.iStart < mods.Count() ? find.iStart : 0;
      const int steps = (find.lvfi.flags & LVFI_WRAP) ? mods.Count() : mods.Count() - start;
      for (int step = 0; step < steps; ++step) {
        const int index = (start + step) % mods.Count();
        if (Matches(controls::WideFromUtf8(mods.Text(index)), find.lvfi.psz, partial)) {
          result = index;
          return;
        }
      }
      break;
    }
    default:
      break;
  }
}

void MainWindow::SetModsTicked(HWND list, const std::vector<int>& indices, bool ticked) {
  ui::CheckListBox& mods = form_.cls_Mods;
  int changed = 0;
  int first = -1;
  for (int index : indices) {
    if (index < 0 || index >= mods.Count() || mods.Checked(index) == ticked) continue;
    mods.SetChecked(index, ticked);
    if (changed++ == 0) first = index;
  }
  // One row is painted again; for more, the rows on screen (the others ask when shown).
  if (changed == 1) {
    ::SendMessageW(list, LVM_REDRAWITEMS, static_cast<WPARAM>(first), first);
  } else if (changed > 1) {
    ::InvalidateRect(list, nullptr, FALSE);
  }
  // The player sees the tick before the next key or click is taken.
  ::UpdateWindow(list);
}

void MainWindow::ToggleModBox(HWND list, int index) {
  if (index < 0 || index >= form_.cls_Mods.Count()) return;
  SetModsTicked(list, {index}, !form_.cls_Mods.Checked(index));
  // Space goes on from the mod whose box was clicked.
  LVITEMW focus{};
  focus.stateMask = LVIS_FOCUSED;
  focus.state = LVIS_FOCUSED;
  ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&focus));
}

void MainWindow::ToggleFocusedMods(HWND list) {
  const int count = form_.cls_Mods.Count();
  const int focused = static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  if (focused < 0 || focused >= count) return;
  // The focused mod turns over; a selection it belongs to follows it, each selected mod
  // ending as it does (not each turned over on its own).
  const bool ticked = !form_.cls_Mods.Checked(focused);
  const bool selected = (::SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(focused), LVIS_SELECTED) & LVIS_SELECTED) != 0;
  std::vector<int> indices;
  if (!selected) {
    indices.push_back(focused);
  } else if (::SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) >= count) {
    // Every mod (Ctrl+A): no need to ask the list for each selected row.
    for (int i = 0; i < count; ++i) indices.push_back(i);
  } else {
    for (int i = static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); i >= 0;
         i = static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) {
      indices.push_back(i);
    }
  }
  SetModsTicked(list, indices, ticked);
}

bool MainWindow::HandleModsListInput(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DROPFILES:
      InstallDropped(reinterpret_cast<HDROP>(wParam));
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      LVHITTESTINFO hit{};
      hit.pt = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const int index = static_cast<int>(::SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      if (index < 0 || !(hit.flags & LVHT_ONITEMSTATEICON)) return false;
      // A click on a box ticks or unticks that mod alone and leaves the selection as it is.
      ::SetFocus(list);
      ToggleModBox(list, index);
      return true;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && !KeyDown(VK_CONTROL) && !KeyDown(VK_MENU)) {
        ToggleFocusedMods(list);
        return true;
      }
      if (wParam == 'A' && KeyDown(VK_CONTROL) && !KeyDown(VK_MENU)) {
        LVITEMW all{};
        all.stateMask = LVIS_SELECTED;
        all.state = LVIS_SELECTED;
        ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&all));
        return true;
      }
      return false;
    case WM_CHAR:
      // Space ticks; it is not the start of a name to look for.
      return wParam == L' ' && !KeyDown(VK_CONTROL);
    default:
      return false;
  }
}

LRESULT CALLBACK MainWindow::ModsListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                               DWORD_PTR self) noexcept {
  auto& window = *reinterpret_cast<MainWindow*>(self);
  bool handled = false;
  window.Barrier().Guard([&] { handled = window.HandleModsListInput(list, message, wParam, lParam); });
  if (handled) return 0;
  if (message == WM_NCDESTROY) ::RemoveWindowSubclass(list, ModsListProcedure, id);
  return ::DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace qv::launcher::win32ui
