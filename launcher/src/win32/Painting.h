#pragma once
// What the launcher's windows draw themselves: the fonts of a native dialog, the logo, the
// picture buttons and the bevelled frames of the main window's top row. Sizes are given in
// pixels at 96 dpi and scaled to the screen's `dpi`.

#include <windows.h>

#include "platform/win32/Handle.h"

namespace qv::launcher::win32ui {

struct Fonts {
  qv::win32::OwnedFont text;  // the system's message font
  qv::win32::OwnedFont link;  // the same, underlined
  qv::win32::OwnedFont logo;  // the logo's lettering
  qv::win32::OwnedFont memo;  // the licence window's memo, a little smaller

  static Fonts Make(int dpi);
};

// The owner-drawn controls: the logo, the donate button and the picture buttons (refresh,
// open, find).
void DrawOwnerDrawn(const DRAWITEMSTRUCT& item, const Fonts& fonts, int dpi);

// The two etched frames around the logo and around the three buttons.
void PaintTopBevels(HDC dc, int dpi);

}  // namespace qv::launcher::win32ui
