#pragma once
// Files and folders dropped on the mods list from Explorer.
//
// The launcher runs with administrator rights and Explorer does not: Windows keeps the
// messages of a drop away from a window of higher rights unless the window lets them
// through. Once it does, any program of the player's could send it a drop, naming files the
// player could not read; so what was dropped is read with the player's own rights.

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "launcher/src/ModInstall.h"
#include "platform/FileSystem.h"
#include "platform/win32/Handle.h"

namespace qv::launcher::win32ui {

// Lets `window` take files dropped from programs that run with fewer rights.
void AcceptDroppedFiles(HWND window);

// The full paths (UTF-8) a drop names; the drop is finished.
std::vector<std::string> TakeDroppedPaths(HDROP drop);

// Reads as the player: with the rights of the desktop's shell (or, where there is none, of
// the player's unelevated token), or with the launcher's own when it is not elevated. A read
// that cannot be made with those rights fails.
class PlayerRightsSources final : public ModSources {
 public:
  explicit PlayerRightsSources(platform::FileSystem& files);
  std::optional<std::uint32_t> Attributes(const std::string& path) override;
  std::vector<platform::FolderEntry> List(const std::string& folder) override;
  std::optional<std::string> ReadWhole(const std::string& path, std::size_t maxBytes) override;

 private:
  template <typename Read>
  auto AsPlayer(Read&& read) -> decltype(read());

  platform::FileSystem& files_;
  bool ownRights_ = false;
  qv::win32::KernelHandle token_;  // for impersonation; none: reads fail unless ownRights_
};

}  // namespace qv::launcher::win32ui
