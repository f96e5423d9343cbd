#pragma once
// Replacing a file only with a complete new text.

#include <string>

#include "platform/FileSystem.h"

namespace qv::platform {

// Writes the bytes beside the file ("<path>.tmp"), flushes them to the disk and only then
// puts them in the file's place, so a crash or a full disk never leaves a half or empty
// file: the old file stays as it was until the new text is complete. On failure nothing of
// the new text is left behind.
inline OsStatus WriteFileReplacing(FileSystem& files, const std::string& path, const std::string& bytes) {
  const std::string newPath = path + ".tmp";
  OsStatus status = OsStatus::Success();
  auto file = files.CreateForWriting(newPath, status);
  if (file) {
    status = file->Write(bytes);
    const OsStatus closed = file->Close();
    if (status.Ok()) status = closed;
    if (status.Ok()) status = files.Replace(newPath, path);
  }
  if (!status.Ok() && FileExists(files, newPath)) IgnoreResult(files.Remove(newPath));
  return status;
}

}  // namespace qv::platform
