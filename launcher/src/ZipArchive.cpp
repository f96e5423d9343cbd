/*
 * Checks a zip archive held in memory and extracts single entries from it. Open scans backwards
 * for the end-of-directory record and walks every central directory entry. It refuses the whole
 * archive at the first entry that is encrypted, zip64, packed in an unsupported way or badly
 * named, or once the declared sizes pass the caps. Names pass through SafeEntryName and then
 * WindowsCanHoldName, after CP437 names are turned into UTF-8. Read later finds an entry's local
 * header in the same bytes, copies or inflates its data, and accepts it only when both length and
 * CRC-32 match the directory.
 */
#include "launcher/src/ZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

namespace qv::launcher {

namespace {

constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint16_t kEncrypted = 0x0001;
constexpr std::uint16_t kUtf8Names = 0x0800;

// The upper half of code page 437, which zip names use unless they say they are UTF-8.
constexpr char16_t kCp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
    0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0};

// Encodes one 16-bit code unit as UTF-8 in one to three bytes, e.g. 0x00E9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, char16_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Bytes below 0x80 pass through unchanged; any byte above is looked up by its distance from 0x80,
// so byte 0x80 uses the table's first slot.
std::string Cp437ToUtf8(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      AppendUtf8(out, kCp437[c - 0x80]);
    }
  }
  return out;
}

// Little-endian reads within the archive; false past its end.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  // The subtraction happens only after at is known to lie within the bytes, so at + size is never
  // formed: for 100 bytes, Has(98, 4) is false and Has(100, 0) is true. U16 and U32 do no
  // checking, so callers test Has first.
  bool Has(std::uint64_t at, std::uint64_t size) const { return at <= bytes_.size() && size <= bytes_.size() - at; }
  std::uint32_t U16(std::uint64_t at) const {
    return static_cast<unsigned char>(bytes_[at]) | (static_cast<unsigned char>(bytes_[at + 1]) << 8);
  }
  std::uint32_t U32(std::uint64_t at) const { return U16(at) | (U16(at + 2) << 16); }

 private:
  const std::string& bytes_;
};

}  // namespace

std::optional<std::string> SafeEntryName(const std::string& name) {
  std::string path = name;
  // Backslashes become slashes before any test, so "..\x" is caught as a ".." part.
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty() || path[0] == '/' || path.find(':') != std::string::npos) return std::nullopt;
  std::size_t start = 0;
  // The loop runs once past the last slash, so "a/" ends in an empty final part and is allowed as
  // a folder name, while an empty part in the middle is refused.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    if (part == ".." || part == "." || part.find('\0') != std::string::npos) return std::nullopt;
    if (part.empty() && end != path.size()) return std::nullopt;  // "a//b"
    start = end + 1;
  }
  return path;
}

bool WindowsCanHoldName(const std::string& path) {
  std::size_t start = 0;
  while (start < path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;  // the end of a folder's name
    // Bytes of 0x80 and above are allowed, so UTF-8 names pass.
    for (unsigned char c : part) {
      if (c < 0x20 || std::strchr("<>\"|?*", c)) return false;
    }
    // Windows drops a trailing dot or blank, which would make it another name than the one
    // checked here.
    if (part.back() == '.' || part.back() == ' ') return false;
    // Device names, with or without an extension, open the device rather than a file.
    std::string stem = part.substr(0, part.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    // The stem runs up to the first dot, loses trailing blanks and is compared in upper case, so
    // "nul .txt" and "Com1.log" are refused, while a five-character stem such as "COM10" is not.
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$") {
      return false;
    }
    if (stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) && stem[3] >= '0' &&
        stem[3] <= '9') {
      return false;
    }
  }
  return true;
}

std::optional<ZipArchive> ZipArchive::Open(const std::string& bytes, std::string& reason) {
  const Reader read(bytes);
  // The end-of-directory record lies in the last 64 KiB + 22 bytes (its comment may be long).
  if (bytes.size() < 22) {
    reason = "not a zip archive, or a damaged one";
    return std::nullopt;
  }
  std::uint64_t end = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t earliest = bytes.size() > 22 + 0xFFFF ? bytes.size() - 22 - 0xFFFF : 0;
  // The scan starts at the last position where a 22-byte record fits and goes down to earliest
  // inclusive, nearest the end first: for 1000 bytes it tests 978 down to 0. Since end is at most
  // size minus 22, the fixed fields read below lie within the bytes.
  for (std::uint64_t at = bytes.size() - 22 + 1; at-- > earliest;) {
    if (read.U32(at) == kEndOfDirectory) {
      end = at;
      break;
    }
  }
  if (end == std::numeric_limits<std::uint64_t>::max()) {
    reason = "not a zip archive, or a damaged one";
    return std::nullopt;
  }
  const std::uint32_t count = read.U16(end + 10);
  const std::uint64_t directorySize = read.U32(end + 12);
  const std::uint64_t directory = read.U32(end + 16);
  // An all-ones count or offset marks a zip64 archive; otherwise the directory's stated span must
  // lie inside the bytes.
  if (count == 0xFFFF || directory == 0xFFFFFFFF || !read.Has(directory, directorySize)) {
    reason = count == 0xFFFF || directory == 0xFFFFFFFF ? "a zip64 archive, which is not supported"
                                                         : "a damaged archive (its directory is cut short)";
    return std::nullopt;
  }

  std::vector<ZipEntry> entries;
  std::uint64_t unpacked = 0;
  std::uint64_t at = directory;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Each entry starts with a 46-byte fixed part, followed by its name, extra field and comment;
    // their combined length is checked before the next entry's position is taken.
    if (!read.Has(at, 46) || read.U32(at) != kDirectoryEntry) {
      reason = "a damaged archive (its directory is broken)";
      return std::nullopt;
    }
    const std::uint32_t flags = read.U16(at + 8);
    ZipEntry entry;
    entry.method = static_cast<std::uint16_t>(read.U16(at + 10));
    entry.crc = read.U32(at + 16);
    entry.compressedSize = read.U32(at + 20);
    entry.size = read.U32(at + 24);
    const std::uint32_t nameLength = read.U16(at + 28);
    const std::uint32_t extraLength = read.U16(at + 30);
    const std::uint32_t commentLength = read.U16(at + 32);
    entry.localHeaderOffset = read.U32(at + 42);
    if (!read.Has(at + 46, std::uint64_t{nameLength} + extraLength + commentLength)) {
      reason = "a damaged archive (its directory is broken)";
      return std::nullopt;
    }
    const std::string raw = bytes.substr(at + 46, nameLength);
    // at moves on before the remaining checks, but any refusal ends the whole Open, so no partial
    // archive is ever returned.
    at += 46 + std::uint64_t{nameLength} + extraLength + commentLength;
    if (flags & kEncrypted) {
      reason = "it holds encrypted entries";
      return std::nullopt;
    }
    if (entry.compressedSize == 0xFFFFFFFF || entry.size == 0xFFFFFFFF || entry.localHeaderOffset == 0xFFFFFFFF) {
      reason = "a zip64 archive, which is not supported";
      return std::nullopt;
    }
    // Flag bit 11 marks UTF-8 names; any other name is converted from CP437 first, so both checks
    // and the stored name work on UTF-8.
    const std::string name = (flags & kUtf8Names) ? raw : Cp437ToUtf8(raw);
    const auto safe = SafeEntryName(name);
    if (!safe) {
      reason = "the entry \"" + name + "\" would be unpacked outside its folder";
      return std::nullopt;
    }
    if (!WindowsCanHoldName(*safe)) {
      reason = "the entry \"" + name + "\" has a name that Windows does not allow for a file";
      return std::nullopt;
    }
    entry.name = *safe;
    // SafeEntryName never returns an empty name, so back() is valid; a trailing slash makes the
    // entry a folder, and folders skip the method check.
    entry.isFolder = entry.name.back() == '/';
    if (!entry.isFolder && entry.method != 0 && entry.method != 8) {
      reason = "the entry \"" + entry.name + "\" is packed in a way that is not supported";
      return std::nullopt;
    }
    // Declared sizes are summed and checked against 1 GiB after each entry; Read refuses data that
    // does not come out at exactly the declared size, so the caps also bound what Read returns.
    unpacked += entry.size;
    if (unpacked > kMaxUnpackedBytes) {
      reason = "it would unpack to more than 1 GiB";
      return std::nullopt;
    }
    entries.push_back(std::move(entry));
  }
  // The ratio is judged on the whole archive: a 1 MiB archive may declare up to 200 MiB.
  if (unpacked > kMaxUnpackRatio * bytes.size()) {
    reason = "it would unpack to more than 200 times its size";
    return std::nullopt;
  }
  return ZipArchive(bytes, std::move(entries));
}

std::optional<std::string> ZipArchive::Read(const ZipEntry& entry) const {
  // bytes_ refers to the string given to Open, so that string must outlive the archive.
  const Reader read(bytes_);
  const std::uint64_t header = entry.localHeaderOffset;
  if (!read.Has(header, 30) || read.U32(header) != kLocalHeader) return std::nullopt;
  // The data starts after the local header's 30 fixed bytes plus its own name and extra lengths,
  // which may differ from the directory's.
  const std::uint64_t data = header + 30 + read.U16(header + 26) + read.U16(header + 28);
  if (!read.Has(data, entry.compressedSize)) return std::nullopt;
  std::string content;
  if (entry.method == 0) {
    // Stored data must be exactly as long as the size it declares.
    if (entry.compressedSize != entry.size) return std::nullopt;
    content = bytes_.substr(data, entry.size);
  } else {
    content.resize(entry.size + 1);  // one byte more than it may give: a longer entry is damaged
    z_stream stream{};
    // Negative window bits select raw deflate data, with no zlib header or trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes_.data() + data));
    stream.avail_in = static_cast<uInt>(entry.compressedSize);
    stream.next_out = reinterpret_cast<Bytef*>(content.data());
    stream.avail_out = static_cast<uInt>(entry.size + 1);
    // A single call with Z_FINISH must end the stream; any other result, including one from a
    // buffer filled by an overlong entry, refuses the entry.
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.total_out == entry.size;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    content.resize(entry.size);
  }
  // The CRC-32 is taken over the final content, stored or inflated, starting from zlib's initial
  // value.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(content.data()),
                          static_cast<uInt>(content.size()));
  if (crc != entry.crc) return std::nullopt;
  return content;
}

}  // namespace qv::launcher
