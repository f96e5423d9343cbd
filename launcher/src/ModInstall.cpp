/*
 * Installs mods handed to the launcher and describes the outcome for the player. InstallMods
 * builds one Installer per call: Prepare makes sure the mods folder exists and makes a fresh work
 * folder beside it, then each item is copied or unpacked into its own numbered subfolder of the
 * work folder, and each finished mod is moved into the mods folder by one rename. Every file and
 * folder the installer makes is recorded, and CleanUp removes what was left behind once all items
 * are done. ModInstallReport turns the collected results into the Installed and Skipped groups
 * shown afterwards.
 */
#include "launcher/src/ModInstall.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "launcher/src/ZipArchive.h"

namespace qv::launcher {

namespace {

namespace attr = platform::attr;
using platform::OsStatus;

constexpr std::size_t kMostLinesPerGroup = 20;  // a longer report would not fit on the screen

// Drops trailing slashes or backslashes but keeps at least one character, so "C:\\Mods\\" becomes
// "C:\\Mods" while "\\" stays as it is.
std::string TrimSeparators(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

// The last component after either separator, e.g. "C:\\Drop\\a.zip" gives "a.zip"; a path with no
// separator is returned whole.
std::string LeafOf(const std::string& path) {
  const std::string trimmed = TrimSeparators(path);
  const auto slash = trimmed.find_last_of("\\/");
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// Everything before the last separator, e.g. "W\\3\\a\\b" gives "W\\3\\a"; with no separator the
// result is empty.
std::string ParentOf(const std::string& path) {
  const std::string trimmed = TrimSeparators(path);
  const auto slash = trimmed.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : trimmed.substr(0, slash);
}

// Compares byte by byte through tolower, so only letters differ in case and still match; every
// other byte must be equal.
bool SameAsciiName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The name must be longer than ".zip" itself, so a file named just ".zip" is copied as a plain
// file, while "MOD.ZIP" counts as an archive.
bool IsArchive(const std::string& name) {
  return name.size() > 4 && SameAsciiName(name.substr(name.size() - 4), ".zip");
}

// work_, items_, made_ and results_ are not reset between calls, so one instance serves one Run.
class Installer {
 public:
  Installer(platform::FileSystem& files, ModSources& sources, const std::string& active, const std::string& disabled)
      : files_(files), sources_(sources), active_(TrimSeparators(active)), disabled_(TrimSeparators(disabled)) {}

  // If Prepare fails, every item gets the same reason and CleanUp is not called. A memory failure
  // while handling one item skips only that item; whatever it had made stays in made_ for CleanUp.
  std::vector<ModInstallResult> Run(const std::vector<std::string>& items) {
    std::string reason;
    if (!Prepare(reason)) {
      for (const auto& item : items) Skip(LeafOf(item), "", reason);
      return results_;
    }
    for (const auto& item : items) {
      const std::string name = LeafOf(item);
      try {
        InstallItem(item, name);
      } catch (const std::bad_alloc&) {
        Skip(name, "", "there is not enough memory to read it");
      }
    }
    CleanUp();
    return results_;
  }

 private:
  // The mods folder (made when the game has not made it yet) and a new work folder beside it,
  // on the same drive, so that a finished mod moves in by a rename.
  bool Prepare(std::string& reason) {
    if (active_.empty()) {
      reason = "no mods folder is set on the Paths tab";
      return false;
    }
    // Missing attributes mean nothing is at that path, so the folder is made; a file standing
    // there is not touched and is caught by the check below.
    if (!files_.AttributesU8(active_)) {
      const OsStatus made = files_.MakeFolderU8(active_);
      if (!made.Ok()) {
        reason = "the mods folder \"" + active_ + "\" cannot be made: " + Words(made);
        return false;
      }
    }
    const auto attributes = files_.AttributesU8(active_);
    if (!attributes || !(*attributes & attr::kDirectory)) {
      reason = "the mods folder \"" + active_ + "\" is not a folder";
      return false;
    }
    // Example: active "D:\\Docs\\Zelnor\\Plugins" gives base
    // "D:\\Docs\\Zelnor\\Plugins.installing", in the same parent as the mods folder.
    const std::string base = ParentOf(active_) + "\\" + LeafOf(active_) + ".installing";
    // Seeded as "already exists" so the loop below runs at least once.
    OsStatus made = OsStatus::Failure(platform::os_error::kAlreadyExists);
    // A new folder each time: one that is already there (left over, or put there by someone
    // else) is never used.
    for (int n = 1; n <= 20 && made.Code() == platform::os_error::kAlreadyExists; ++n) {
      // The names tried are base, then base + " 2" up to base + " 20"; any failure other than
      // already-exists ends the loop at once.
      work_ = n == 1 ? base : base + " " + std::to_string(n);
      made = files_.MakeFolderU8(work_);
    }
    if (!made.Ok()) {
      reason = "no work folder can be made beside the mods folder: " + Words(made);
      return false;
    }
    return true;
  }

  void InstallItem(const std::string& item, const std::string& name) {
    // Read through sources_, which may carry other rights than files_; everything written goes
    // through files_.
    const auto attributes = sources_.Attributes(item);
    if (!attributes) return Skip(name, "", "it cannot be found or read");
    if (*attributes & attr::kReparsePoint) return Skip(name, "", "it is a link to another place, which is not followed");
    // A folder whose name ends in .zip is copied as a folder, not unpacked.
    const bool archive = !(*attributes & attr::kDirectory) && IsArchive(name);
    if (!archive) {
      // A plain file or folder keeps its own name as the mod name, so a taken name is refused
      // before anything is copied; an archive's names are known only after unpacking and are
      // checked in MoveIn.
      if (const auto taken = Taken(name)) return Skip(name, "", *taken);
    }
    std::string reason;
    // Each item gets its own numbered subfolder, "work\\1", "work\\2" and so on, so two items of
    // the same name do not meet in the work folder.
    const std::string folder = work_ + "\\" + std::to_string(++items_);
    if (!MakeFolder(folder, reason)) return Skip(name, "", reason);
    if (archive) return InstallArchive(item, name, folder);
    const std::string copy = folder + "\\" + name;
    const bool copied =
        (*attributes & attr::kDirectory) ? CopyFolder(item, copy, name, reason) : CopyFile(item, copy, name, reason);
    if (!copied) return Skip(name, "", reason);
    MoveIn(folder, name, "");
  }

  void InstallArchive(const std::string& item, const std::string& name, const std::string& folder) {
    // The whole archive is held in memory, up to kMaxModBytes.
    const auto bytes = sources_.ReadWhole(item, kMaxModBytes);
    if (!bytes) return Skip(name, "", "it cannot be read, or it is larger than 1 GiB");
    std::string reason;
    const auto archive = ZipArchive::Open(*bytes, reason);
    if (!archive) return Skip(name, "", reason);
    // Everything is unpacked and checked before any of it moves in: a damaged archive
    // installs nothing.
    for (const ZipEntry& entry : archive->Entries()) {
      std::string path = entry.name;
      // Entry names use forward slashes; they become backslashes and trailing separators are
      // dropped, so "Mod/sub/" becomes folder + "\\Mod\\sub".
      std::replace(path.begin(), path.end(), '/', '\\');
      path = folder + "\\" + TrimSeparators(path);
      // Parent folders are made first because an archive need not list a folder entry before the
      // files in it.
      if (!MakeFolders(folder, ParentOf(path), reason)) return Skip(name, "", reason);
      if (entry.isFolder) {
        if (!MakeFolders(folder, path, reason)) return Skip(name, "", reason);
        continue;
      }
      const auto content = archive->Read(entry);
      if (!content) {
        return Skip(name, "", "a damaged archive: the entry \"" + entry.name + "\" is cut short or fails its check");
      }
      if (!WriteNew(path, *content, entry.name, reason)) return Skip(name, "", reason);
    }
    std::string from = folder;
    auto mods = files_.ListU8(from);
    // When the archive holds only a "Plugins" folder (any case), its content becomes the mods, so
    // "Plugins/A.dll" installs as "A.dll".
    if (mods.size() == 1 && mods[0].IsFolder() && SameAsciiName(mods[0].name, "Plugins")) {
      from += "\\" + mods[0].name;
      mods = files_.ListU8(from);
    }
    // An archive holding only an empty Plugins folder also ends here.
    if (mods.empty()) return Skip(name, "", "the archive holds no files");
    // Each top-level entry moves on its own, so some mods of one archive can install while others
    // are skipped for a taken name.
    for (const auto& mod : mods) MoveIn(from, mod.name, name);
  }

  // `shown` is the path relative to the item and appears only in messages, e.g.
  // "MyMod\\sub\\a.dll"; the first link found anywhere inside refuses the whole item.
  bool CopyFolder(const std::string& from, const std::string& to, const std::string& shown, std::string& reason) {
    if (!MakeFolder(to, reason)) return false;
    for (const auto& entry : sources_.List(from)) {
      const std::string inner = shown + "\\" + entry.name;
      if (entry.attributes & attr::kReparsePoint) {
        reason = "it holds a link to another place (\"" + inner + "\"), which is not followed";
        return false;
      }
      const bool copied = entry.IsFolder()
                              ? CopyFolder(from + "\\" + entry.name, to + "\\" + entry.name, inner, reason)
                              : CopyFile(from + "\\" + entry.name, to + "\\" + entry.name, inner, reason);
      if (!copied) return false;
    }
    return true;
  }

  bool CopyFile(const std::string& from, const std::string& to, const std::string& shown, std::string& reason) {
    // Files are read whole, so each file of a copied folder is limited to kMaxModBytes on its own.
    const auto bytes = sources_.ReadWhole(from, kMaxModBytes);
    if (!bytes) {
      reason = "\"" + shown + "\" cannot be read, or it is larger than 1 GiB";
      return false;
    }
    return WriteNew(to, *bytes, shown, reason);
  }

  bool WriteNew(const std::string& path, const std::string& bytes, const std::string& shown, std::string& reason) {
    // Recorded before the write, so CleanUp also removes whatever a failed write left.
    made_.push_back(path);
    const OsStatus written = files_.WriteNewU8(path, bytes);
    if (!written.Ok()) reason = "\"" + shown + "\" cannot be written: " + Words(written);
    return written.Ok();
  }

  bool MakeFolder(const std::string& path, std::string& reason) {
    const OsStatus made = files_.MakeFolderU8(path);
    // Only folders actually made are recorded, so CleanUp never removes a folder that was there
    // before.
    if (made.Ok()) made_.push_back(path);
    if (!made.Ok()) reason = "a folder cannot be made for it: " + Words(made);
    return made.Ok();
  }

  // Makes `path` and the folders above it up to `root` (which exists), keeping those there.
  bool MakeFolders(const std::string& root, const std::string& path, std::string& reason) {
    // Stops at root, which exists. Example: root "W\\3", path "W\\3\\a\\b" with nothing below
    // root: the recursion reaches "W\\3" and returns true, then "W\\3\\a" and "W\\3\\a\\b" are
    // made in that order.
    if (path.size() <= root.size()) return true;
    if (const auto attributes = files_.AttributesU8(path)) {
      if (*attributes & attr::kDirectory) return true;
      // The substr drops root and its separator, so the message shows the path as the archive
      // names it.
      reason = "the archive holds \"" + path.substr(root.size() + 1) + "\" both as a file and as a folder";
      return false;
    }
    return MakeFolders(root, ParentOf(path), reason) && MakeFolder(path, reason);
  }

  std::optional<std::string> Taken(const std::string& name) {
    // Any attributes at all mean the name is taken, whether by a file or a folder.
    if (files_.AttributesU8(active_ + "\\" + name)) return "a mod of that name is already in the mods folder";
    if (!disabled_.empty() && files_.AttributesU8(disabled_ + "\\" + name)) {
      return "a mod of that name is already in the disabled mods folder";
    }
    return std::nullopt;
  }

  void MoveIn(const std::string& folder, const std::string& name, const std::string& archive) {
    // Checked again here because an archive's mods are named only now, and a mod installed earlier
    // in this run may have taken the name.
    if (const auto taken = Taken(name)) return Skip(name, archive, *taken);
    // The work folder and the mods folder share a parent, so this is a rename on one drive.
    const OsStatus moved = files_.MoveU8(folder + "\\" + name, active_ + "\\" + name);
    if (!moved.Ok()) return Skip(name, archive, "it cannot be moved into the mods folder: " + Words(moved));
    // A moved entry is no longer under the work folder, so its records in made_ name nothing by
    // the time CleanUp runs.
    results_.push_back({name, archive, true, ""});
  }

  void Skip(const std::string& name, const std::string& archive, const std::string& reason) {
    results_.push_back({name, archive, false, reason});
  }

  // What was made and not moved in is removed, deepest first, by the names made: nothing
  // else is touched. The work folder goes last, when it is empty.
  void CleanUp() {
    // Reverse order removes children before the folders made to hold them; results are ignored
    // because moved or already removed paths are expected.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) platform::IgnoreResult(files_.RemoveU8(*it));
    platform::IgnoreResult(files_.RemoveU8(work_));
  }

  // Error text comes in the system code page and is converted so every reason is UTF-8 like the
  // names.
  std::string Words(const OsStatus& status) { return files_.CodePageToUtf8(files_.ErrorText(status.Code())); }

  platform::FileSystem& files_;
  ModSources& sources_;
  const std::string active_;
  const std::string disabled_;
  std::string work_;
  // Counts items to number their subfolders; it also grows for an item skipped after its number is
  // taken.
  int items_ = 0;
  std::vector<std::string> made_;  // in the order made
  std::vector<ModInstallResult> results_;
};

// Adds nothing for an empty group, and a second group is set off by a blank line. With 25 lines,
// 20 are shown, followed by "... and 5 more".
void AppendGroup(std::string& text, const char* heading, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  if (!text.empty()) text += "\n\n";
  text += heading;
  for (std::size_t i = 0; i < lines.size() && i < kMostLinesPerGroup; ++i) text += "\n    " + lines[i];
  if (lines.size() > kMostLinesPerGroup) {
    text += "\n    ... and " + std::to_string(lines.size() - kMostLinesPerGroup) + " more";
  }
}

}  // namespace

std::vector<ModInstallResult> InstallMods(platform::FileSystem& files, ModSources& sources,
                                          const std::vector<std::string>& items, const std::string& activeFolder,
                                          const std::string& disabledFolder) {
  // With nothing to install, neither the mods folder nor a work folder is made.
  if (items.empty()) return {};
  return Installer(files, sources, activeFolder, disabledFolder).Run(items);
}

// Each line is the name, then " (from a.zip)" when it came from an archive, and for a skipped one
// ": " and the reason; empty results give "Nothing was installed.".
std::string ModInstallReport(const std::vector<ModInstallResult>& results) {
  std::vector<std::string> installed;
  std::vector<std::string> skipped;
  for (const auto& result : results) {
    const std::string line = result.name + (result.archive.empty() ? "" : " (from " + result.archive + ")");
    if (result.installed) {
      installed.push_back(line);
    } else {
      skipped.push_back(line + ": " + result.reason);
    }
  }
  std::string text;
  AppendGroup(text, "Installed:", installed);
  AppendGroup(text, "Skipped:", skipped);
  return text.empty() ? "Nothing was installed." : text;
}

}  // namespace qv::launcher
