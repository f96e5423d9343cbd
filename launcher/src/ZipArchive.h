#pragma once
// A reader of .zip archives for installing mods: the archive's directory read here, each
// entry's data inflated by zlib and checked against its CRC-32 and size. Archives come from
// the internet and are handled with administrator rights, so whatever they hold is checked
// before anything is written: every name must stay inside the folder it is unpacked into,
// and the whole must not unpack to more than 1 GiB or at more than 200 times its size.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::launcher {

inline constexpr std::uint64_t kMaxUnpackedBytes = 1ull << 30;
inline constexpr std::uint64_t kMaxUnpackRatio = 200;

struct ZipEntry {
  std::string name;  // UTF-8, "/" between folders; a folder's name ends with "/"
  bool isFolder = false;
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
  std::uint64_t localHeaderOffset = 0;
};

class ZipArchive {
 public:
  // Reads the directory of `bytes` (the whole archive). Nothing when the archive cannot be
  // used; `reason` then says why (damaged, refused names, too large, an unsupported kind).
  static std::optional<ZipArchive> Open(const std::string& bytes, std::string& reason);

  const std::vector<ZipEntry>& Entries() const { return entries_; }
  // The entry's content, checked against its size and CRC-32; nothing when it is damaged.
  std::optional<std::string> Read(const ZipEntry& entry) const;

 private:
  ZipArchive(const std::string& bytes, std::vector<ZipEntry> entries) : bytes_(bytes), entries_(std::move(entries)) {}
  const std::string& bytes_;
  std::vector<ZipEntry> entries_;
};

// A name the archive may hold: relative, no drive, no ".." and no ":" anywhere; nothing
// otherwise, or the name with "\" turned to "/".
std::optional<std::string> SafeEntryName(const std::string& name);
// Whether every part of a safe name can be a file's or folder's name on Windows: no device
// name (CON, NUL, COM1...), none of <>"|?* or control characters, no trailing dot or blank.
bool WindowsCanHoldName(const std::string& path);

}  // namespace qv::launcher
