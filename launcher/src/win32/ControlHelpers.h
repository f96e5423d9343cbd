#pragma once
// Typed helpers for the common controls the launcher's window uses: the list view's check
// boxes, a combo box's items, a tree view's items, a window's text. The window uses them,
// and so do the end-to-end tests on the launcher's controls from their own process: the
// helpers marked "any process" send only messages whose arguments hold no pointer, or whose
// pointers the system carries across processes.

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/win32/WideText.h"

namespace qv::launcher::win32ui::controls {

// --- any window
// Its text (WM_GETTEXT; any process).
inline std::string WindowText(HWND window) {
  const auto length = ::SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  const auto got = ::SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

// --- list view with check boxes: state image 1 is "unticked", 2 is "ticked"
inline int ListViewCount(HWND list) { return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

// Any process.
inline bool ListViewChecked(HWND list, int index) {
  const auto state = ::SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK);
  return ((static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

// Item texts are UTF-8 here, shown by the list in full whatever the code page.
inline std::wstring WideFromUtf8(const std::string& text) { return qv::win32::WideOf(text, CP_UTF8); }
inline std::string Utf8FromWide(const std::wstring& wide) { return qv::win32::NarrowOf(wide, CP_UTF8); }

inline std::string ListViewText(HWND list, int index) {
  wchar_t text[MAX_PATH] = {};
  LVITEMW item{};
  item.pszText = text;
  item.cchTextMax = MAX_PATH;
  ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return Utf8FromWide(text);
}

// --- combo box (any process: the system carries CB_GETLBTEXT's text across)
inline std::vector<std::string> ComboItems(HWND box) {
  std::vector<std::string> items;
  const auto count = ::SendMessageA(box, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const auto length = ::SendMessageA(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    std::string item(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    ::SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    items.push_back(item);
  }
  return items;
}

inline void SetComboItems(HWND box, const std::vector<std::string>& items) {
  ::SendMessageA(box, CB_RESETCONTENT, 0, 0);
  for (const auto& item : items) ::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

// --- tree view (any process: items are handles, states are numbers)
// The first child of `parent` (TVI_ROOT: the first root), or null.
inline HTREEITEM TreeFirstChild(HWND tree, HTREEITEM parent) {
  const auto code = parent == TVI_ROOT ? TVGN_ROOT : TVGN_CHILD;
  return reinterpret_cast<HTREEITEM>(
      ::SendMessageA(tree, TVM_GETNEXTITEM, code, parent == TVI_ROOT ? 0 : reinterpret_cast<LPARAM>(parent)));
}

inline HTREEITEM TreeNextSibling(HWND tree, HTREEITEM item) {
  return reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
}

inline bool TreeExpanded(HWND tree, HTREEITEM item) {
  return (::SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

inline void SetTreeExpanded(HWND tree, HTREEITEM item, bool expanded) {
  ::SendMessageA(tree, TVM_EXPAND, expanded ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
}

inline HTREEITEM TreeAppend(HWND tree, HTREEITEM parent, const std::string& text) {
  std::string copy = text;
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = copy.data();
  return reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

}  // namespace qv::launcher::win32ui::controls
