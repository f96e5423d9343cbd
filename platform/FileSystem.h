#pragma once
// Files and folders, addressed by Windows paths in the system's 8-bit code page.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/OsStatus.h"

namespace qv::platform {

// File attribute bits, as Windows defines them.
namespace attr {
inline constexpr std::uint32_t kReadOnly = 0x01;
inline constexpr std::uint32_t kHidden = 0x02;
inline constexpr std::uint32_t kSystem = 0x04;
inline constexpr std::uint32_t kVolumeLabel = 0x08;
inline constexpr std::uint32_t kDirectory = 0x10;
inline constexpr std::uint32_t kArchive = 0x20;
inline constexpr std::uint32_t kNormal = 0x80;
inline constexpr std::uint32_t kReparsePoint = 0x400;
}  // namespace attr

struct FolderEntry {
  std::string name;
  std::uint32_t attributes = 0;
  bool IsFolder() const { return (attributes & attr::kDirectory) != 0; }
};

// A file open for writing.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual OsStatus Write(const std::string& bytes) = 0;
  // Flushes the file to the disk and closes it.
  virtual OsStatus Close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // FindFirstFileA/FindNextFileA over folder + "\*": every entry with its attributes, in the
  // order the file system lists them, "." and ".." included where the system lists them.
  // A listing that cannot start gives nothing.
  virtual std::vector<FolderEntry> ListFolder(const std::string& folder) = 0;
  // GetFileAttributesA; nullopt when the path names nothing.
  virtual std::optional<std::uint32_t> Attributes(const std::string& path) = 0;
  virtual OsStatus SetAttributes(const std::string& path, std::uint32_t attributes) = 0;
  // The whole content of a file as bytes; nothing when it cannot be read or holds more than
  // `maxBytes` (which are then never all read).
  virtual std::optional<std::string> ReadWhole(const std::string& path, std::size_t maxBytes) = 0;
  std::optional<std::string> ReadWhole(const std::string& path) { return ReadWhole(path, SIZE_MAX); }
  // The full path that a relative path (a bare file name) stands for here and now.
  virtual std::string FullPath(const std::string& path) = 0;
  // Creates the file or empties an existing one, then writes the bytes.
  virtual OsStatus WriteWhole(const std::string& path, const std::string& bytes) = 0;
  // Creates the file (or empties an existing one) and opens it for writing; on failure
  // gives nothing and sets `status`.
  virtual std::unique_ptr<WritableFile> CreateForWriting(const std::string& path, OsStatus& status) = 0;
  // MoveFileExA with "replace existing": puts the file `from` in the place of `to`, in one
  // step, whether or not `to` exists.
  virtual OsStatus Replace(const std::string& from, const std::string& to) = 0;
  // MoveFileA: moves or renames one file or folder; fails, replacing nothing, when the new
  // path exists.
  virtual OsStatus Move(const std::string& from, const std::string& to) = 0;
  // CopyFileA with "fail if exists" false: replaces an existing target.
  virtual OsStatus Copy(const std::string& from, const std::string& to) = 0;
  // SHFileOperationA moving one folder with its content (FO_MOVE, FOF_FILESONLY, no owner
  // window, no other flag); its result, 0 on success. Like the shell, it moves the folder
  // into `to` when a folder of that name exists there.
  virtual int ShellMoveFolder(const std::string& from, const std::string& to) = 0;
  virtual OsStatus Remove(const std::string& path) = 0;      // DeleteFileA
  virtual OsStatus MakeFolder(const std::string& path) = 0;  // CreateDirectoryA

  // --- entries named in full: mods, whose names may hold any character. The folders are
  // named in the code page, as they are stored; the entries' names are UTF-8, so that each
  // keeps every character of its name whatever the code page.
  // The folder's entries as ListFolder gives them, names in UTF-8.
  virtual std::vector<FolderEntry> ListEntries(const std::string& folder) = 0;
  // Moves entry `name` of `fromFolder` into `toFolder` under the same name: a file as Move
  // does, a folder with its content through the shell's move (whose dialogs belong to the
  // program's window). Refuses with "already exists" (183), changing nothing, when the name
  // is taken in `toFolder`.
  virtual OsStatus MoveEntry(const std::string& fromFolder, const std::string& toFolder, const std::string& name,
                             bool isFolder) = 0;
  // An entry's UTF-8 name as text in the code page (for the log; what cannot be written
  // there shows as "?").
  virtual std::string NameAsText(const std::string& name) = 0;
  // The system's own words for one of its error numbers.
  virtual std::string ErrorText(std::uint32_t code) = 0;

  // --- paths in UTF-8, for installing mods: downloads and what archives hold may be named
  // with any character. Nothing here replaces anything that exists.
  // A path as stored (in the code page) in UTF-8.
  virtual std::string CodePageToUtf8(const std::string& path) = 0;
  virtual std::optional<std::uint32_t> AttributesU8(const std::string& path) = 0;
  virtual std::vector<FolderEntry> ListU8(const std::string& folder) = 0;  // "." and ".." left out
  virtual std::optional<std::string> ReadWholeU8(const std::string& path, std::size_t maxBytes) = 0;
  // Creates a new file (none may exist there) with the bytes, flushed to the disk.
  virtual OsStatus WriteNewU8(const std::string& path, const std::string& bytes) = 0;
  virtual OsStatus MakeFolderU8(const std::string& path) = 0;
  virtual OsStatus MoveU8(const std::string& from, const std::string& to) = 0;  // fails if `to` exists
  // Removes one file, or one empty folder; a link is removed itself, never what it points at.
  virtual OsStatus RemoveU8(const std::string& path) = 0;
};

// True when the path names a file (not a folder).
inline bool FileExists(FileSystem& fs, const std::string& path) {
  auto a = fs.Attributes(path);
  return a && (*a & attr::kDirectory) == 0;
}

// True when the path names a folder.
inline bool FolderExists(FileSystem& fs, const std::string& path) {
  auto a = fs.Attributes(path);
  return a && (*a & attr::kDirectory) != 0;
}

}  // namespace qv::platform
