#pragma once
// Functions of system DLLs that a program needs only for some of its actions (the shell's
// folder move and dialogs, COM for the browser control): loaded when first used, from the
// system folder by its full path, so that they cost the program's start nothing and no copy
// of the DLL elsewhere can stand in for it.

#include <windows.h>

namespace qv::win32 {

// The first thing every program does: DLLs that are not named with a full path are looked
// for in the system folder alone, never beside the program or in the current folder, where
// someone with fewer rights could put a copy (the programs run with administrator rights
// from folders ordinary users can write to). On a system without SetDefaultDllDirectories
// the program still starts, with the current folder taken out of the search.
void RestrictDllSearchToSystemFolder() noexcept;

// The address of `name` in the system DLL `library`, or null when either is missing.
FARPROC SystemProcedure(const char* library, const char* name) noexcept;

template <typename Function>
Function SystemFunction(const char* library, const char* name) noexcept {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(SystemProcedure(library, name)));
}

}  // namespace qv::win32
