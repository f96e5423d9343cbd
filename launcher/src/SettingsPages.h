#pragma once
// The tabs of the main window's page control (pct_Settings), in their order.

namespace qv::launcher {

enum TSettingsPage : int {
  pgGraphics,        // "Graphics"
  pgHardwareAudio,   // "Hardware && Audio "
  pgGameplayTweaks,  // "Gameplay Tweaks"
  pgMods,            // "Mods"
  pgPaths,           // "Paths"
  pgWhatsNew,        // "What's New"
  pgAbout,           // "About"
  kSettingsPageCount
};

}  // namespace qv::launcher
