// borderless's entry. The window restyling is not built yet; until then the program ends
// with "window not found".

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 1; }
