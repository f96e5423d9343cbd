#pragma once
// Installing mods the player hands the launcher (dropped on the Mods tab or chosen in a
// dialog): plug-in files and folders are copied, .zip archives unpacked, into the active
// mods folder. Nothing there is ever replaced, and each mod appears whole or not at all: it
// is made complete in a work folder beside the mods folder and then moved in by one rename.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace qv::launcher {

// The largest plug-in file or archive read, and the most an archive may unpack to.
inline constexpr std::size_t kMaxModBytes = std::size_t{1} << 30;

// Reads of what the player handed over. Dropped files arrive from other programs, which may
// run with fewer rights than the launcher: the window reads those with the player's own
// rights, so that a drop cannot make the launcher copy what the player could not read.
class ModSources {
 public:
  virtual ~ModSources() = default;
  virtual std::optional<std::uint32_t> Attributes(const std::string& path) = 0;
  virtual std::vector<platform::FolderEntry> List(const std::string& folder) = 0;
  virtual std::optional<std::string> ReadWhole(const std::string& path, std::size_t maxBytes) = 0;
};

// Reads with the launcher's own rights: for what the player chose in the launcher's dialog.
class OwnRightsSources final : public ModSources {
 public:
  explicit OwnRightsSources(platform::FileSystem& files) : files_(files) {}
  std::optional<std::uint32_t> Attributes(const std::string& path) override { return files_.AttributesU8(path); }
  std::vector<platform::FolderEntry> List(const std::string& folder) override { return files_.ListU8(folder); }
  std::optional<std::string> ReadWhole(const std::string& path, std::size_t maxBytes) override {
    return files_.ReadWholeU8(path, maxBytes);
  }

 private:
  platform::FileSystem& files_;
};

// What became of one mod, or of a whole item that installed nothing.
struct ModInstallResult {
  std::string name;     // the mod's name in the mods folder, or the item's own name
  std::string archive;  // the archive it came from; empty for a file or folder copied as it is
  bool installed = false;
  std::string reason;  // why it was skipped

  bool operator==(const ModInstallResult& o) const {
    return name == o.name && archive == o.archive && installed == o.installed && reason == o.reason;
  }
};

// Installs each item (a full path, UTF-8) into `activeFolder`, in order: a folder or a
// non-archive file is copied as it is; a ".zip" file is unpacked, each of its top-level
// entries becoming a mod (the content of a sole top-level "Plugins" folder, when that is all
// it holds). A name already taken in either mods folder is skipped; an archive with an unsafe
// name, too large, or damaged installs nothing. The folders are UTF-8 too.
std::vector<ModInstallResult> InstallMods(platform::FileSystem& files, ModSources& sources,
                                          const std::vector<std::string>& items, const std::string& activeFolder,
                                          const std::string& disabledFolder);

// The message shown afterwards: what was installed, then what was skipped with its reason.
std::string ModInstallReport(const std::vector<ModInstallResult>& results);

}  // namespace qv::launcher
