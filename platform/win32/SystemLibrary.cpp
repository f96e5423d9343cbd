#include "platform/win32/SystemLibrary.h"

#include <string>

namespace qv::win32 {

void RestrictDllSearchToSystemFolder() noexcept {
  HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
  if (!kernel) return;
  using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
  using SetDllDirectoryWFn = BOOL(WINAPI*)(LPCWSTR);
  // Looked up: the oldest systems have neither function.
  if (auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(
          reinterpret_cast<void*>(::GetProcAddress(kernel, "SetDefaultDllDirectories")))) {
    setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  if (auto setDirectory =
          reinterpret_cast<SetDllDirectoryWFn>(reinterpret_cast<void*>(::GetProcAddress(kernel, "SetDllDirectoryW")))) {
    setDirectory(L"");
  }
}

FARPROC SystemProcedure(const char* library, const char* name) noexcept {
  char folder[MAX_PATH] = {};
  const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  // Loaded for the rest of the process's life: the function stays valid for every caller.
  HMODULE module = ::LoadLibraryA((std::string(folder, length) + "\\" + library).c_str());
  return module ? ::GetProcAddress(module, name) : nullptr;
}

}  // namespace qv::win32
