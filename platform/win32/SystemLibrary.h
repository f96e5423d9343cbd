#pragma once
// Functions of system DLLs that a program needs only for some of its actions (the shell's
// folder move and dialogs, COM for the browser control): loaded when first used, from the
// system folder by its full path, so that they cost the program's start nothing and no copy
// of the DLL elsewhere can stand in for it.

#include <windows.h>

namespace qv::win32 {

// The address of `name` in the system DLL `library`, or null when either is missing.
FARPROC SystemProcedure(const char* library, const char* name) noexcept;

template <typename Function>
Function SystemFunction(const char* library, const char* name) noexcept {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(SystemProcedure(library, name)));
}

}  // namespace qv::win32
