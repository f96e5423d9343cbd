#include "platform/win32/SystemLibrary.h"

#include <string>

namespace qv::win32 {

FARPROC SystemProcedure(const char* library, const char* name) noexcept {
  char folder[MAX_PATH] = {};
  const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  // Loaded for the rest of the process's life: the function stays valid for every caller.
  HMODULE module = ::LoadLibraryA((std::string(folder, length) + "\\" + library).c_str());
  return module ? ::GetProcAddress(module, name) : nullptr;
}

}  // namespace qv::win32
