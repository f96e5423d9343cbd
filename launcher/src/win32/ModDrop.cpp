/*
 * Turns a shell drop on the mods list into UTF-8 paths and reads the dropped files with the
 * player's rights rather than the launcher's. AcceptDroppedFiles opens the window to the drop
 * messages; TakeDroppedPaths gets the names and finishes the drop. PlayerRightsSources chooses,
 * once at construction, between reading directly and impersonating a token taken from the shell's
 * process or the linked token; each of its reads then goes through AsPlayer.
 */
#include "launcher/src/win32/ModDrop.h"

#include <shellapi.h>

#include "platform/win32/SystemLibrary.h"
#include "platform/win32/WideText.h"

namespace qv::launcher::win32ui {

using qv::win32::KernelHandle;
using qv::win32::SystemFunction;

namespace {

// The message Explorer sends before a drop, with the names' memory.
constexpr UINT kCopyGlobalData = 0x0049;

bool Elevated() {
  KernelHandle token;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.Receive())) return true;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  if (!::GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof elevation, &size)) return false;
  return elevation.TokenIsElevated != 0;
}

// The token of the process that runs the desktop's shell, ready for impersonation.
KernelHandle ShellToken() {
  KernelHandle token;
  HWND shell = ::GetShellWindow();
  DWORD processId = 0;
  // With no shell window or no owning process, the empty token is returned and the constructor
  // falls back to LinkedToken.
  if (!shell || !::GetWindowThreadProcessId(shell, &processId) || processId == 0) return token;
  KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  KernelHandle primary;
  if (!process || !::OpenProcessToken(process.Get(), TOKEN_DUPLICATE | TOKEN_QUERY, primary.Receive())) return token;
  // Duplicated as an impersonation token, since ImpersonateLoggedOnUser is given this handle
  // later.
  if (!::DuplicateTokenEx(primary.Get(), TOKEN_IMPERSONATE | TOKEN_QUERY, nullptr, SecurityImpersonation,
                          TokenImpersonation, token.Receive())) {
    // A failed duplicate leaves no handle behind, so the caller sees an empty token and tries
    // LinkedToken.
    token.Reset();
  }
  return token;
}

// The unelevated token Windows keeps beside the launcher's elevated one.
KernelHandle LinkedToken() {
  KernelHandle own;
  TOKEN_LINKED_TOKEN linked{};
  DWORD size = 0;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, own.Receive()) ||
      !::GetTokenInformation(own.Get(), TokenLinkedToken, &linked, sizeof linked, &size)) {
    return KernelHandle();
  }
  return KernelHandle(linked.LinkedToken);
}

}  // namespace

void AcceptDroppedFiles(HWND window) {
  using Filter = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
  // Looked up once by name; without the function the filter step is skipped and only
  // DragAcceptFiles runs.
  static const auto filter = SystemFunction<Filter>("user32.dll", "ChangeWindowMessageFilterEx");
  if (filter) {
    for (UINT message : {static_cast<UINT>(WM_DROPFILES), static_cast<UINT>(WM_COPYDATA), kCopyGlobalData}) {
      filter(window, message, 1 /* MSGFLT_ALLOW */, nullptr);
    }
  }
  static const auto accept = SystemFunction<decltype(&::DragAcceptFiles)>("shell32.dll", "DragAcceptFiles");
  if (accept) accept(window, TRUE);
}

std::vector<std::string> TakeDroppedPaths(HDROP drop) {
  static const auto query = SystemFunction<decltype(&::DragQueryFileW)>("shell32.dll", "DragQueryFileW");
  static const auto finish = SystemFunction<decltype(&::DragFinish)>("shell32.dll", "DragFinish");
  std::vector<std::string> paths;
  if (!query || !finish) return paths;
  // Index 0xFFFFFFFF asks DragQueryFileW for the number of names in the drop.
  const UINT count = query(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = query(drop, i, nullptr, 0);
    // One more character for the terminator the call writes; a length that differs on the second
    // call drops that name.
    std::wstring path(length + 1, L'\0');
    if (query(drop, i, path.data(), length + 1) != length) continue;
    path.resize(length);
    paths.push_back(qv::win32::NarrowOf(path, CP_UTF8));
  }
  finish(drop);
  return paths;
}

PlayerRightsSources::PlayerRightsSources(platform::FileSystem& files) : files_(files) {
  ownRights_ = !Elevated();
  // Not elevated: reads use the launcher's own rights and no token is sought.
  if (ownRights_) return;
  token_ = ShellToken();
  if (!token_) token_ = LinkedToken();
}

template <typename Read>
auto PlayerRightsSources::AsPlayer(Read&& read) -> decltype(read()) {
  if (ownRights_) return read();
  // With no token, or a failed impersonation, the read returns an empty value (nullopt or an empty
  // list).
  if (!token_ || !::ImpersonateLoggedOnUser(token_.Get())) return {};
  // The destructor reverts the thread to its own token even when the read throws.
  struct Revert {
    ~Revert() { ::RevertToSelf(); }
  } revert;
  return read();
}

std::optional<std::uint32_t> PlayerRightsSources::Attributes(const std::string& path) {
  return AsPlayer([&] { return files_.AttributesU8(path); });
}

std::vector<platform::FolderEntry> PlayerRightsSources::List(const std::string& folder) {
  return AsPlayer([&] { return files_.ListU8(folder); });
}

std::optional<std::string> PlayerRightsSources::ReadWhole(const std::string& path, std::size_t maxBytes) {
  return AsPlayer([&] { return files_.ReadWholeU8(path, maxBytes); });
}

}  // namespace qv::launcher::win32ui
