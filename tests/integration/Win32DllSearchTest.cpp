// The programs' first step, which keeps the DLL search to the system folder: a DLL planted
// beside the program (qvplanted.dll, built beside this test program) is found by its bare
// name without it, and not with it. Each test runs in a process of its own.

#include <gtest/gtest.h>

#include "platform/win32/SystemLibrary.h"

namespace qv {
namespace {

TEST(DllSearch, WithoutTheFirstStepAPlantedDllBesideTheProgramIsLoaded) {
  HMODULE planted = ::LoadLibraryA("qvplanted.dll");
  EXPECT_NE(planted, nullptr) << "the test's own plant must be found, or the next test proves nothing";
  if (planted) ::FreeLibrary(planted);
}

TEST(DllSearch, AfterTheFirstStepAPlantedDllBesideTheProgramIsNotLoaded) {
  win32::RestrictDllSearchToSystemFolder();
  HMODULE planted = ::LoadLibraryA("qvplanted.dll");
  EXPECT_EQ(planted, nullptr);
  if (planted) ::FreeLibrary(planted);
  // The system's own DLLs are still found by name.
  HMODULE system = ::LoadLibraryA("version.dll");
  EXPECT_NE(system, nullptr);
  if (system) ::FreeLibrary(system);
}

}  // namespace
}  // namespace qv
