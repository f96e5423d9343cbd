// A DLL that someone with fewer rights could put beside an elevated program: the DLL search
// test asks for it by bare name.
#include <windows.h>

extern "C" __declspec(dllexport) int QuorvixPlanted() { return 42; }

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
