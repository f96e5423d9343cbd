/*
 * Draws the launcher's own visuals with GDI: the fonts taken from the system's message font, the
 * owner-drawn logo, donate and picture buttons, and the two etched frames of the top row.
 * Fonts::Make builds the font set for one dpi. DrawOwnerDrawn takes the DRAWITEMSTRUCT of an
 * owner-drawn control and picks a drawer by the control's id. Every length is given at 96 dpi and
 * passes through Scaled, and the logo and donate button share FillGradient for their backgrounds.
 */
#include "launcher/src/win32/Painting.h"

#include <algorithm>
#include <vector>

#include "launcher/src/win32/ControlIds.h"

namespace qv::launcher::win32ui {

namespace {

using qv::win32::SelectedObject;

// MulDiv rounds to the nearest integer: 10 at 144 dpi gives 15, and 7 at 120 dpi gives 8.75, which
// becomes 9.
int Scaled(int value, int dpi) { return ::MulDiv(value, dpi, 96); }

// A vertical gradient, drawn as one block of pixels (one call, however tall).
void FillGradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom) {
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  // An empty or inverted rectangle draws nothing and allocates no buffer.
  if (width <= 0 || height <= 0) return;
  std::vector<DWORD> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // t runs from 0 on the top row to 255 on the bottom row. With height 5 the rows get 0, 63,
    // 127, 191 and 255. With height 1 there is no division by zero, and the single row takes the
    // top colour.
    const int t = height > 1 ? y * 255 / (height - 1) : 0;
    // Each channel is blended linearly, then packed as 0x00RRGGBB, the layout a 32-bit BI_RGB DIB
    // expects. A COLORREF holds its channels the other way round, so they are unpacked with
    // Get?Value and repacked.
    const DWORD c = (static_cast<DWORD>((GetRValue(top) * (255 - t) + GetRValue(bottom) * t) / 255) << 16) |
                    (static_cast<DWORD>((GetGValue(top) * (255 - t) + GetGValue(bottom) * t) / 255) << 8) |
                    static_cast<DWORD>((GetBValue(top) * (255 - t) + GetBValue(bottom) * t) / 255);
    // Row y starts at y * width in the buffer. Every pixel of the row gets the same colour.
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

void DrawLogo(HDC dc, const RECT& r, const Fonts& fonts) {
  // The logo has a dark-to-light green background, with its title and subtitle drawn over it in
  // transparent mode.
  FillGradient(dc, r, RGB(28, 74, 52), RGB(52, 140, 92));
  ::SetBkMode(dc, TRANSPARENT);
  {
    SelectedObject font(dc, fonts.logo.Get());
    ::SetTextColor(dc, RGB(240, 248, 236));
    RECT title = r;
    // The title is centred in the upper three quarters of the rectangle and the subtitle in the
    // lower third, so the two bands overlap. For a height of 80, the title ends 20 pixels above
    // the bottom and the subtitle starts 26 above it.
    title.bottom -= (r.bottom - r.top) / 4;
    ::DrawTextA(dc, "Quorvix", -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  SelectedObject font(dc, fonts.text.Get());
  RECT sub = r;
  sub.top = r.bottom - (r.bottom - r.top) / 3;
  ::SetTextColor(dc, RGB(200, 230, 205));
  ::DrawTextA(dc, "the launcher for Zelnor", -1, &sub, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void DrawDonateButton(HDC dc, const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  FillGradient(dc, r, RGB(255, 214, 92), RGB(240, 170, 30));
  ::FrameRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, RGB(20, 40, 100));
  ::DrawTextA(dc, "Donate", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The focus rectangle is drawn only while the button has keyboard focus.
  if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &r);
}

// A push button's face with a glyph drawn on it.
void DrawPictureButton(HDC dc, const DRAWITEMSTRUCT& item, int dpi) {
  RECT r = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  ::DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  // While pressed, the glyph's centre moves one pixel right and down, so the picture seems to sink
  // with the frame.
  const int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0);
  const int cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
  // u is one design pixel at this dpi. Every glyph coordinate is a multiple of it, and the pen is
  // 2u wide.
  const int u = Scaled(1, dpi);
  qv::win32::OwnedPen pen(::CreatePen(PS_SOLID, 2 * u, RGB(30, 60, 120)));
  {
    SelectedObject selectedPen(dc, pen.Get());
    SelectedObject hollow(dc, ::GetStockObject(NULL_BRUSH));
    // Any id not listed here falls to the magnifying glass. That covers each Find button, and also
    // any other owner-drawn control routed to this function.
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
        // The folder outline has seven points and its last point repeats its first, so the
        // polyline closes without a separate fill.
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
  }
  if (item.itemState & ODS_FOCUS) {
    // The focus rectangle is inset by 3u so it stays inside the pushed frame.
    RECT focus = r;
    ::InflateRect(&focus, -3 * u, -3 * u);
    ::DrawFocusRect(dc, &focus);
  }
}

}  // namespace

// The text font is the system's message font as it stands, and the link font is the same face
// underlined. The logo uses a negative lfHeight, which asks for a character height of 34 design
// pixels. The memo is nine tenths of the message font's height, so -12 becomes -10 because integer
// division truncates.
Fonts Fonts::Make(int dpi) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  Fonts fonts;
  LOGFONTA face = metrics.lfMessageFont;
  fonts.text.Reset(::CreateFontIndirectA(&face));
  face.lfUnderline = TRUE;
  fonts.link.Reset(::CreateFontIndirectA(&face));
  LOGFONTA logo = metrics.lfMessageFont;
  logo.lfHeight = -Scaled(34, dpi);
  logo.lfWeight = FW_BOLD;
  logo.lfItalic = TRUE;
  fonts.logo.Reset(::CreateFontIndirectA(&logo));
  LOGFONTA memo = metrics.lfMessageFont;
  memo.lfHeight = memo.lfHeight * 9 / 10;
  fonts.memo.Reset(::CreateFontIndirectA(&memo));
  return fonts;
}

// Only the logo and the donate button have their own drawers. Every other id goes to
// DrawPictureButton, which then chooses its glyph by id.
void DrawOwnerDrawn(const DRAWITEMSTRUCT& item, const Fonts& fonts, int dpi) {
  switch (item.CtlID) {
    case ids::kLogo: DrawLogo(item.hDC, item.rcItem, fonts); break;
    case ids::kDonate: DrawDonateButton(item.hDC, item); break;
    default: DrawPictureButton(item.hDC, item, dpi); break;
  }
}

void PaintTopBevels(HDC dc, int dpi) {
  // Two etched frames are drawn, at 6..291 and 297..584 across and 6..91 down at 96 dpi, with a
  // 6-pixel gap between them. At 144 dpi the first frame spans 9..437.
  for (RECT bevel : {RECT{Scaled(6, dpi), Scaled(6, dpi), Scaled(291, dpi), Scaled(91, dpi)},
                     RECT{Scaled(297, dpi), Scaled(6, dpi), Scaled(584, dpi), Scaled(91, dpi)}}) {
    ::DrawEdge(dc, &bevel, EDGE_ETCHED, BF_RECT);
  }
}

}  // namespace qv::launcher::win32ui
