// Fuzz target for the archive reader and the install of an archive: any bytes as a
// downloaded .zip. Nothing may crash; every entry the reader accepts has a name that stays
// inside its folder and that Windows can hold, the whole fits the size limits, and what it
// reads back has the entry's size and CRC-32 (checked here with zlib itself). Installed over
// the fake file system, the archive writes nothing outside the mods folder, and leaves no
// work folder behind.
//   fuzz build:  cmake --preset fuzz && cmake --build --preset fuzz
//   longer run:  build/fuzz/bin/zip_archive_fuzz -max_total_time=600 build/fuzz/corpus-zip build/fuzz/test-archives

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "launcher/src/ModInstall.h"
#include "launcher/src/ZipArchive.h"
#include "platform/fakes/FakeFileSystem.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "zip archive: %s\n", what);
  std::abort();
}

void CheckReader(const std::string& bytes) {
  using namespace qv::launcher;
  std::string reason;
  const auto archive = ZipArchive::Open(bytes, reason);
  if (!archive) {
    if (reason.empty()) Fail("refused without a reason");
    return;
  }
  std::uint64_t total = 0;
  for (const ZipEntry& entry : archive->Entries()) {
    if (!SafeEntryName(entry.name) || *SafeEntryName(entry.name) != entry.name) Fail("an unsafe name accepted");
    if (!WindowsCanHoldName(entry.name)) Fail("a name Windows cannot hold accepted");
    total += entry.size;
    if (entry.isFolder) continue;
    const auto content = archive->Read(entry);
    if (!content) continue;
    if (content->size() != entry.size) Fail("content of another size than its entry");
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(content->data()), static_cast<uInt>(content->size()));
    if (crc != entry.crc) Fail("content that fails its CRC-32");
  }
  if (total > kMaxUnpackedBytes || total > kMaxUnpackRatio * bytes.size()) Fail("an archive over the size limits");
}

void CheckInstall(const std::string& bytes) {
  const std::string zelnor = "C:\\Users\\Player\\Documents\\Zelnor";
  const std::string download = "C:\\Users\\Player\\Downloads\\Mod.zip";
  qv::fakes::FakeFileSystem files;
  files.AddFolder(zelnor + "\\Plugins");
  files.AddFolder(zelnor + "\\Plugins_Disabled");
  files.AddFile(download, bytes);
  qv::launcher::OwnRightsSources sources(files);
  (void)qv::launcher::InstallMods(files, sources, {download}, zelnor + "\\Plugins", zelnor + "\\Plugins_Disabled");
  const auto everything = files.FilesBelow("C:\\");
  for (const auto& [path, content] : everything) {
    if (path.rfind("Users\\Player\\Documents\\Zelnor\\Plugins\\", 0) != 0 && path != "Users\\Player\\Downloads\\Mod.zip") {
      Fail("a file written outside the mods folder");
    }
  }
  if (files.ListU8(zelnor).size() != 2) Fail("something left beside the mods folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckReader(bytes);
  CheckInstall(bytes);
  return 0;
}
