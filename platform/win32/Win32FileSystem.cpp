/*
 * Carries out the file-system interface with Win32 calls, in three styles of naming. Whole paths
 * can be in the code page through the A functions. A folder can be in the code page with an entry
 * name in UTF-8. Whole paths can also be in UTF-8, converted by WideOf for the W functions.
 * FileHandle and FindHandle close their handles on every early return; where a close result
 * matters, the handle is released and closed explicitly so its error is reported. Failures come
 * back as OsStatus holding GetLastError, read right after the failing call. Shell moves are looked
 * up in shell32 on first use.
 */
#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Handle.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/WideText.h"

namespace qv::win32 {

using platform::OsStatus;

namespace {

// GetLastError is read at once, before another call can overwrite it.
OsStatus StatusOf(BOOL ok) { return ok ? OsStatus::Success() : OsStatus::Failure(::GetLastError()); }

OsStatus WriteAll(HANDLE file, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // At most 1 MiB per WriteFile, since it takes a DWORD count; 3.5 MiB goes out as 1, 1, 1 and
    // 0.5 MiB.
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return OsStatus::Failure(::GetLastError());
    // Advances by what was actually written, so a short write is continued by the next pass.
    done += written;
  }
  return OsStatus::Success();
}

class Win32WritableFile final : public platform::WritableFile {
 public:
  explicit Win32WritableFile(FileHandle file) : file_(std::move(file)) {}
  OsStatus Write(const std::string& bytes) override {
    // After Close the handle is released, so later Write or Close calls fail with
    // ERROR_INVALID_HANDLE.
    if (!file_) return OsStatus::Failure(ERROR_INVALID_HANDLE);
    return WriteAll(file_.Get(), bytes);
  }
  OsStatus Close() override {
    if (!file_) return OsStatus::Failure(ERROR_INVALID_HANDLE);
    const BOOL flushed = ::FlushFileBuffers(file_.Get());
    // The flush error is saved before CloseHandle can replace it. The handle is closed either way,
    // and a flush failure is reported in place of the close result.
    const DWORD flushError = flushed ? 0 : ::GetLastError();
    const BOOL closed = ::CloseHandle(file_.Release());
    if (!flushed) return OsStatus::Failure(flushError);
    return StatusOf(closed);
  }

 private:
  FileHandle file_;
};

}  // namespace

std::vector<platform::FolderEntry> Win32FileSystem::ListFolder(const std::string& folder) {
  std::vector<platform::FolderEntry> entries;
  WIN32_FIND_DATAA data{};
  // The "\*" pattern lists every entry, "." and ".." included; a folder that cannot be opened
  // gives an empty list.
  FindHandle find(::FindFirstFileA((folder + "\\*").c_str(), &data));
  if (!find) return entries;
  do {
    entries.push_back({data.cFileName, data.dwFileAttributes});
  } while (::FindNextFileA(find.Get(), &data));
  return entries;
}

std::optional<std::uint32_t> Win32FileSystem::Attributes(const std::string& path) {
  DWORD a = ::GetFileAttributesA(path.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return a;
}

OsStatus Win32FileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  return StatusOf(::SetFileAttributesA(path.c_str(), attributes));
}

std::string Win32FileSystem::FullPath(const std::string& path) {
  std::string full(MAX_PATH, '\0');
  DWORD length = ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  // When the buffer is too small, the returned length is the size needed including the NUL, so one
  // resize and retry suffices unless the answer changes in between.
  if (length >= full.size()) {
    full.resize(length);
    length = ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  // On failure the input path comes back unchanged.
  if (length == 0 || length >= full.size()) return path;
  // Success gives the length without the NUL, which is trimmed off here.
  full.resize(length);
  return full;
}

std::optional<std::string> Win32FileSystem::ReadWhole(const std::string& path, std::size_t maxBytes) {
  // Sharing read and write lets files that other processes hold open still be read.
  FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    // bytes.size() never exceeds maxBytes, so the subtraction cannot wrap. With maxBytes 100000,
    // reads of 65536 and 34464 succeed, and any further byte gives nullopt. A file of exactly
    // maxBytes is read whole.
    if (got > maxBytes - bytes.size()) return std::nullopt;  // more than asked for: not read on
    bytes.append(buffer, got);
  }
  return bytes;
}

OsStatus Win32FileSystem::WriteWhole(const std::string& path, const std::string& bytes) {
  // CREATE_ALWAYS truncates an existing file; no sharing is allowed while it is open.
  FileHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return OsStatus::Failure(::GetLastError());
  const OsStatus written = WriteAll(file.Get(), bytes);
  // On a failed write the destructor closes the handle, and the partly written file is left in
  // place.
  if (!written.Ok()) return written;
  // Closed explicitly so a close failure is reported.
  return StatusOf(::CloseHandle(file.Release()));
}

std::unique_ptr<platform::WritableFile> Win32FileSystem::CreateForWriting(const std::string& path, OsStatus& status) {
  FileHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    status = OsStatus::Failure(::GetLastError());
    return nullptr;
  }
  // status is set on both paths, so the caller can always read it.
  status = OsStatus::Success();
  return std::make_unique<Win32WritableFile>(std::move(file));
}

OsStatus Win32FileSystem::Replace(const std::string& from, const std::string& to) {
  // Replaces an existing target, and WRITE_THROUGH returns only once the move has reached the
  // disk.
  return StatusOf(::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

OsStatus Win32FileSystem::Move(const std::string& from, const std::string& to) {
  // Without flags, MoveFileA fails when the target exists.
  return StatusOf(::MoveFileA(from.c_str(), to.c_str()));
}

OsStatus Win32FileSystem::Copy(const std::string& from, const std::string& to) {
  // FALSE lets an existing target be overwritten.
  return StatusOf(::CopyFileA(from.c_str(), to.c_str(), FALSE));
}

// Returns the shell's own result code rather than an OsStatus, with ERROR_MOD_NOT_FOUND when
// SHFileOperationA cannot be loaded.
int Win32FileSystem::ShellMoveFolder(const std::string& from, const std::string& to) {
  // Each path is a list of one, ended by two NUL characters.
  const std::string source = from + std::string(2, '\0');
  const std::string target = to + std::string(2, '\0');
  SHFILEOPSTRUCTA operation;
  ZeroMemory(&operation, sizeof operation);
  operation.hwnd = nullptr;
  operation.wFunc = FO_MOVE;
  operation.pFrom = source.c_str();
  operation.pTo = target.c_str();
  operation.fFlags = FOF_FILESONLY;
  static const auto shellMove = SystemFunction<decltype(&::SHFileOperationA)>("shell32.dll", "SHFileOperationA");
  return shellMove ? shellMove(&operation) : static_cast<int>(ERROR_MOD_NOT_FOUND);
}

OsStatus Win32FileSystem::Remove(const std::string& path) {
  return StatusOf(::DeleteFileA(path.c_str()));
}

OsStatus Win32FileSystem::MakeFolder(const std::string& path) {
  return StatusOf(::CreateDirectoryA(path.c_str(), nullptr));
}

// --- entries named in full ------------------------------------------------------------------

namespace {

// A folder named in the code page, and an entry in it named in UTF-8.
std::wstring EntryPath(const std::string& folder, const std::string& name) {
  // One path can mix encodings because each part is converted to UTF-16 separately before joining.
  return WideOf(folder, CP_ACP) + L"\\" + WideOf(name, CP_UTF8);
}

// The shell's own codes for a failed move, as the system's error numbers.
DWORD ShellMoveError(int result) {
  switch (result) {
    case 0x71: return ERROR_ALREADY_EXISTS;      // DE_SAMEFILE
    case 0x75: return ERROR_CANCELLED;           // DE_OPCANCELLED
    case 0x78: return ERROR_ACCESS_DENIED;       // DE_ACCESSDENIEDSRC
    case 0x79: return ERROR_FILENAME_EXCED_RANGE;  // DE_PATHTOODEEP
    case 0x7C: return ERROR_FILE_NOT_FOUND;      // DE_INVALIDFILES
    case 0x402: return ERROR_PATH_NOT_FOUND;     // an unknown error, most often a missing path
    // Codes not listed pass through unchanged as error numbers.
    default: return static_cast<DWORD>(result);
  }
}

}  // namespace

std::vector<platform::FolderEntry> Win32FileSystem::ListEntries(const std::string& folder) {
  std::vector<platform::FolderEntry> entries;
  WIN32_FIND_DATAW data{};
  // Unlike ListU8, "." and ".." are kept.
  FindHandle find(::FindFirstFileW((WideOf(folder, CP_ACP) + L"\\*").c_str(), &data));
  if (!find) return entries;
  do {
    // Names are returned in UTF-8, while the folder was given in the code page.
    entries.push_back({NarrowOf(data.cFileName, CP_UTF8), data.dwFileAttributes});
  } while (::FindNextFileW(find.Get(), &data));
  return entries;
}

OsStatus Win32FileSystem::MoveEntry(const std::string& fromFolder, const std::string& toFolder, const std::string& name,
                                    bool isFolder) {
  const std::wstring from = EntryPath(fromFolder, name);
  const std::wstring to = EntryPath(toFolder, name);
  // Checked before either kind of move, so both report an existing target as ERROR_ALREADY_EXISTS.
  if (::GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES) return OsStatus::Failure(ERROR_ALREADY_EXISTS);
  if (!isFolder) return StatusOf(::MoveFileW(from.c_str(), to.c_str()));
  static const auto shellMove = SystemFunction<decltype(&::SHFileOperationW)>("shell32.dll", "SHFileOperationW");
  if (!shellMove) return OsStatus::Failure(ERROR_MOD_NOT_FOUND);
  // Each path is a list of one, ended by two NUL characters.
  const std::wstring source = from + std::wstring(2, L'\0');
  const std::wstring target = to + std::wstring(2, L'\0');
  SHFILEOPSTRUCTW operation{};
  // The owner window parents any dialog the shell shows during the move.
  operation.hwnd = static_cast<HWND>(owner_);
  operation.wFunc = FO_MOVE;
  operation.pFrom = source.c_str();
  operation.pTo = target.c_str();
  operation.fFlags = FOF_FILESONLY;
  const int result = shellMove(&operation);
  if (result != 0) return OsStatus::Failure(ShellMoveError(result));
  // A move the user cancels can return 0 with fAnyOperationsAborted set, so that flag is checked
  // as well.
  if (operation.fAnyOperationsAborted) return OsStatus::Failure(ERROR_CANCELLED);
  return OsStatus::Success();
}

// Converts UTF-8 to the code page; characters the code page lacks are replaced by its default
// character.
std::string Win32FileSystem::NameAsText(const std::string& name) { return NarrowOf(WideOf(name, CP_UTF8), CP_ACP); }

std::string Win32FileSystem::ErrorText(std::uint32_t code) {
  char text[512] = {};
  // Language 0 lets the system choose the language. For a code it cannot describe, n is 0.
  const DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                   sizeof text, nullptr);
  std::string words(text, n);
  // Strips the trailing line break and full stop, e.g. "Access is denied.\r\n" becomes "Access is
  // denied".
  while (!words.empty() && (words.back() == '\r' || words.back() == '\n' || words.back() == ' ' || words.back() == '.')) {
    words.pop_back();
  }
  // For a code with no message, the number is given as "system error " followed by the code.
  return words.empty() ? "system error " + std::to_string(code) : words;
}

// --- paths in UTF-8 ---------------------------------------------------------------------------

std::string Win32FileSystem::CodePageToUtf8(const std::string& path) { return NarrowOf(WideOf(path, CP_ACP), CP_UTF8); }

std::optional<std::uint32_t> Win32FileSystem::AttributesU8(const std::string& path) {
  const DWORD a = ::GetFileAttributesW(WideOf(path, CP_UTF8).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return a;
}

std::vector<platform::FolderEntry> Win32FileSystem::ListU8(const std::string& folder) {
  std::vector<platform::FolderEntry> entries;
  WIN32_FIND_DATAW data{};
  FindHandle find(::FindFirstFileW((WideOf(folder, CP_UTF8) + L"\\*").c_str(), &data));
  if (!find) return entries;
  do {
    const std::wstring name = data.cFileName;
    // "." and ".." are left out, so an empty folder gives an empty list.
    if (name != L"." && name != L"..") entries.push_back({NarrowOf(name, CP_UTF8), data.dwFileAttributes});
  } while (::FindNextFileW(find.Get(), &data));
  return entries;
}

std::optional<std::string> Win32FileSystem::ReadWholeU8(const std::string& path, std::size_t maxBytes) {
  FileHandle file(::CreateFileW(WideOf(path, CP_UTF8).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  // The size is checked before anything is allocated, so a file larger than maxBytes fails without
  // being read.
  if (!::GetFileSizeEx(file.Get(), &size) || static_cast<unsigned long long>(size.QuadPart) > maxBytes) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    // A zero-byte read before the buffer is full means the file shrank; this gives nullopt rather
    // than looping forever.
    if (!::ReadFile(file.Get(), bytes.data() + done, chunk, &got, nullptr) || got == 0) return std::nullopt;
    done += got;
  }
  return bytes;
}

OsStatus Win32FileSystem::WriteNewU8(const std::string& path, const std::string& bytes) {
  // CREATE_NEW fails when the path exists, so no existing file is overwritten.
  FileHandle file(::CreateFileW(WideOf(path, CP_UTF8).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return OsStatus::Failure(::GetLastError());
  const OsStatus written = WriteAll(file.Get(), bytes);
  if (!written.Ok()) return written;
  // The flush result is returned, and the destructor then closes the handle without reporting how
  // the close went.
  return StatusOf(::FlushFileBuffers(file.Get()));
}

OsStatus Win32FileSystem::MakeFolderU8(const std::string& path) {
  return StatusOf(::CreateDirectoryW(WideOf(path, CP_UTF8).c_str(), nullptr));
}

OsStatus Win32FileSystem::MoveU8(const std::string& from, const std::string& to) {
  return StatusOf(::MoveFileW(WideOf(from, CP_UTF8).c_str(), WideOf(to, CP_UTF8).c_str()));
}

OsStatus Win32FileSystem::RemoveU8(const std::string& path) {
  const std::wstring wide = WideOf(path, CP_UTF8);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  // A missing path reports the error left by GetFileAttributesW.
  if (attributes == INVALID_FILE_ATTRIBUTES) return OsStatus::Failure(::GetLastError());
  // RemoveDirectory takes an empty folder, or a link to a folder without touching its target.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return StatusOf(::RemoveDirectoryW(wide.c_str()));
  // Read-only files cannot be deleted, so the flag is cleared first; if DeleteFileW then fails,
  // the flag stays cleared.
  if (attributes & FILE_ATTRIBUTE_READONLY) ::SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  return StatusOf(::DeleteFileW(wide.c_str()));
}

}  // namespace qv::win32
