// Zelnor.exe stand-in: a real top-level window titled "Zelnor" whose class follows the
// render driver switch, as the real game's does, and a record of what happened to it.

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/standin-game/StandInProtocol.h"

namespace {

// The record file is opened for appending at start, so runs accumulate; if opening fails it stays
// null and Record writes nothing.
FILE* g_record = nullptr;
// The Ctrl+S presses counted so far, shown in the window and in each save line.
int g_saves = 0;

void Record(const std::string& line) {
  if (!g_record) return;
  std::fputs((line + "\n").c_str(), g_record);
  std::fflush(g_record);
}

void RecordState(HWND window) {
  // Titles longer than 255 characters are cut to fit the buffer.
  char title[256] = {};
  ::GetWindowTextA(window, title, sizeof title);
  RECT r{};
  ::GetWindowRect(window, &r);
  char line[512];
  std::snprintf(line, sizeof line, "state: style=0x%08lX exstyle=0x%08lX rect=%ld,%ld,%ld,%ld title=%s",
                static_cast<unsigned long>(::GetWindowLongA(window, GWL_STYLE)),
                static_cast<unsigned long>(::GetWindowLongA(window, GWL_EXSTYLE)), r.left, r.top, r.right,
                r.bottom, title);
  Record(line);
}

const char* DriverClass() {
  // Checks every argument after the program name; the first exact, case-sensitive -d:Software or
  // -d:OpenGL decides, and anything else gives the DirectX class.
  for (int i = 1; i < __argc; ++i) {
    if (std::strcmp(__argv[i], "-d:Software") == 0) return "GDriverClass--Software";
    if (std::strcmp(__argv[i], "-d:OpenGL") == 0) return "GDriverClass--OpenGL";
  }
  return "GDriverClass--DirectX";
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN: {
      // Bit 30 of lParam holds the key's previous state and is set on auto-repeat, so holding
      // Ctrl+S counts as one save.
      const bool repeat = (lParam & (1L << 30)) != 0;
      if (wParam == 'S' && !repeat && (::GetKeyState(VK_CONTROL) & 0x8000)) {
        ++g_saves;
        Record("save: " + std::to_string(g_saves));
        ::InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(window, &ps);
      RECT client;
      ::GetClientRect(window, &client);
      // The brush is made for each paint and deleted once used, so repeated repaints hold no GDI
      // objects.
      HBRUSH brush = ::CreateSolidBrush(RGB(34, 102, 68));
      ::FillRect(dc, &client, brush);
      ::DeleteObject(brush);
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, RGB(255, 255, 255));
      std::string text = "Zelnor (stand-in game)\nsaves: " + std::to_string(g_saves);
      ::DrawTextA(dc, text.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
      ::EndPaint(window, &ps);
      return 0;
    }
    case WM_CLOSE:
      // Recorded before DestroyWindow, while the window still has its style, rect and title.
      RecordState(window);
      ::DestroyWindow(window);
      return 0;
    // Posting WM_QUIT makes GetMessageA return 0, which ends the loop in WinMain and leads to the
    // closed line.
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      if (message == zelnor_standin::kReportStateMessage) {
        RecordState(window);
        // Returns 1, so a caller that sends the message gets a nonzero reply.
        return 1;
      }
      return ::DefWindowProcA(window, message, wParam, lParam);
  }
}

std::string RecordPath() {
  char path[MAX_PATH * 2] = {};
  DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
  std::string p(path, n);
  // Keeps the folder with its trailing backslash; with no backslash, npos + 1 wraps to 0 and the
  // file name stands alone.
  return p.substr(0, p.find_last_of('\\') + 1) + zelnor_standin::kRecordFileName;
}

// The game loads every file and folder of its plug-in folder at start: the stand-in records
// their names (UTF-8), so tests see which mods a launched game found.
void RecordPlugins() {
  wchar_t documents[MAX_PATH] = {};
  // If the Documents folder or the plug-in folder cannot be found, no plugin lines are written.
  if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents))) return;
  WIN32_FIND_DATAW found{};
  HANDLE find = ::FindFirstFileW((std::wstring(documents) + L"\\Zelnor\\Plugins\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    // MAX_PATH * 4 bytes holds the UTF-8 form of a name of up to MAX_PATH UTF-16 units.
    char text[MAX_PATH * 4] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, name.c_str(), -1, text, sizeof text, nullptr, nullptr);
    Record(std::string("plugin: ") + text);
  } while (::FindNextFileW(find, &found));
  ::FindClose(find);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // Opened first, so the start lines are written before the window exists.
  g_record = std::fopen(RecordPath().c_str(), "a");
  Record(std::string("commandline: ") + ::GetCommandLineA());
  char cwd[MAX_PATH * 2] = {};
  ::GetCurrentDirectoryA(sizeof cwd, cwd);
  Record(std::string("cwd: ") + cwd);
  Record("pid: " + std::to_string(::GetCurrentProcessId()));
  RecordPlugins();

  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;  // repainted whole when restyled or resized
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = DriverClass();
  ::RegisterClassA(&wc);
  HWND window = ::CreateWindowExA(0, wc.lpszClassName, "Zelnor", WS_OVERLAPPEDWINDOW, 40, 40, 640, 480,
                                  nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  Record("window: " + std::to_string(static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window))));
  ::ShowWindow(window, SW_SHOW);
  ::SetForegroundWindow(window);

  MSG message;
  // The loop stops on WM_QUIT, where GetMessageA returns 0, and on its error return of -1.
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  Record("closed");
  if (g_record) std::fclose(g_record);
  return 0;
}
