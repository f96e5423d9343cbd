/*
 * Finds the game's top-level window by trying each render-driver class with the game title. It
 * then clears style bits, sizes the window to the screen, renames it and shows it maximised. Run
 * searches once after a one-second pause, then up to kMaxRetries more times, one second apart.
 */
#include "borderless/src/Borderless.h"

namespace qv::borderless {

platform::WindowHandle BorderlessProgram::Search() {
  for (const char* className : kGameClasses) {
    // The first class in kGameClasses with a matching window wins; a result of 0 means no window
    // was found.
    if (const auto window = platform_.windows.FindTopLevel(className, kGameTitle)) return window;
  }
  return 0;
}

int BorderlessProgram::Run() {
  platform_.clock.Sleep(1000);
  RETRIES = 0;
  HANDLE = Search();
  while (HANDLE == 0) {
    HANDLE = Search();
    platform_.clock.Sleep(1000);
    ++RETRIES;
    // A window that the last repeated search found is still changed.
    if (HANDLE == 0 && RETRIES >= kMaxRetries) return 1;
  }

  STYLE = platform_.windows.GetLong(HANDLE, platform::kGwlStyle);
  STYLEEX = platform_.windows.GetLong(HANDLE, platform::kGwlExStyle);
  // The masks are applied through unsigned values so the AND works bit for bit. The style is
  // written before the extended style, and both are written before the window is placed.
  NEWSTYLE = static_cast<std::int32_t>(static_cast<std::uint32_t>(STYLE) & kStyleMask);
  NEWSTYLEEX = static_cast<std::int32_t>(static_cast<std::uint32_t>(STYLEEX) & kExStyleMask);
  platform_.windows.SetLong(HANDLE, platform::kGwlStyle, NEWSTYLE);
  platform_.windows.SetLong(HANDLE, platform::kGwlExStyle, NEWSTYLEEX);
  platform_.windows.SetPosition(HANDLE, 0, 0, 0, platform_.screen.Width(), platform_.screen.Height(),
                                kPlacementFlags);
  platform_.windows.SetTitle(HANDLE, kNewTitle);
  platform_.windows.Show(HANDLE, kShowMaximized);
  return 0;
}

}  // namespace qv::borderless
