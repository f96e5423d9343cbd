// Tickwell's entry. The auto-save loop is not built yet; until then the program ends at once.

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
