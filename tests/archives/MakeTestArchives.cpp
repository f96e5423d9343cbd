// Writes the .zip archives the mod-install tests unpack, into the folder named by the first
// argument: each a small case of what archives from the internet hold, well-made or not.
// Made at build time, so that no binary archive is kept in the source tree.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string name;
  std::string content;
  bool deflate = false;
  bool wrongCrc = false;
};

void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::string Deflated(const std::string& content) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, static_cast<uLong>(content.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
  stream.avail_in = static_cast<uInt>(content.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string Archive(const std::vector<Entry>& entries) {
  std::string out;
  std::string directory;
  for (const Entry& e : entries) {
    const bool folder = !e.name.empty() && e.name.back() == '/';
    const std::string data = e.deflate ? Deflated(e.content) : e.content;
    std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(e.content.data()), static_cast<uInt>(e.content.size())));
    if (e.wrongCrc) crc ^= 0x5A5A5A5A;
    const std::uint32_t method = e.deflate ? 8 : 0;
    const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
    std::string common;  // version needed .. name length, shared by both headers
    Put16(common, 20);
    Put16(common, 0x0800);  // names in UTF-8
    Put16(common, method);
    Put16(common, 0);       // time
    Put16(common, 0x5A21);  // date
    Put32(common, crc);
    Put32(common, static_cast<std::uint32_t>(data.size()));
    Put32(common, static_cast<std::uint32_t>(e.content.size()));
    Put16(common, static_cast<std::uint32_t>(e.name.size()));
    Put16(common, 0);  // extra length

    Put32(out, 0x04034b50);
    out += common;
    out += e.name;
    out += data;

    Put32(directory, 0x02014b50);
    Put16(directory, 20);  // made by
    directory += common;
    Put16(directory, 0);  // comment length
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, folder ? 0x10 : 0x20);
    Put32(directory, offset);
    directory += e.name;
  }
  const std::uint32_t directoryAt = static_cast<std::uint32_t>(out.size());
  out += directory;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put32(out, static_cast<std::uint32_t>(directory.size()));
  Put32(out, directoryAt);
  Put16(out, 0);
  return out;
}

bool Write(const std::string& folder, const std::string& name, const std::string& bytes) {
  std::ofstream file(folder + "/" + name, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_test_archives <folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  const std::string lamps = Repeated("lamp post, ", 400);
  const std::vector<std::pair<std::string, std::string>> archives = {
      // Stored entries, a folder with its own entry.
      {"Stored.zip", Archive({{"Parks.dat", "parks"}, {"Night Lights/", ""}, {"Night Lights/lamps.dat", "lamps"}})},
      // Deflated entries, a nested folder named only by the files in it, a name in UTF-8.
      {"Deflated.zip", Archive({{"Bridges.dat", lamps, true},
                                {"Roads/Signs/stop.dat", Repeated("stop ", 300), true},
                                {"Caf\xC3\xA9 Terraces.dat", "caf\xC3\xA9", true}})},
      // Everything inside a sole "Plugins" folder.
      {"Wrapped.zip", Archive({{"Plugins/", ""}, {"Plugins/Trees.dat", "trees", true}, {"Plugins/Forest/oak.dat", "oak"}})},
      // A name that climbs out of the folder it is unpacked into.
      {"Escaping.zip", Archive({{"Good.dat", "good"}, {"../Evil.dat", "evil"}})},
      // 4 MiB of zeros in a few kilobytes.
      {"Bomb.zip", Archive({{"Zeros.dat", std::string(4u << 20, '\0'), true}})},
      // The second entry's checksum does not match its content.
      {"BadCrc.zip", Archive({{"Good.dat", "good"}, {"Broken.dat", lamps, true, true}})},
      // Shares a name with a mod that is already there.
      {"Overlap.zip", Archive({{"Parks.dat", "other parks"}, {"Fresh.dat", "fresh"}})},
  };
  for (const auto& [name, bytes] : archives) {
    if (!Write(folder, name, bytes)) return 1;
  }
  // A download cut short: the first two thirds of a good archive.
  const std::string whole = Archive({{"Bridges.dat", lamps, true}, {"Parks.dat", "parks"}});
  if (!Write(folder, "Truncated.zip", whole.substr(0, whole.size() * 2 / 3))) return 1;
  return 0;
}
