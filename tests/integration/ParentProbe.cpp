// A test program: writes the name of the program that started it to ParentRecord.txt beside
// itself, then ends.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>

int main() {
  const DWORD self = ::GetCurrentProcessId();
  DWORD parent = 0;
  std::string parentName = "?";
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  // Two passes over one snapshot are needed: the first finds this process's parent ID, and the
  // second finds the name under that ID. If no process in the snapshot has the parent's ID, the
  // name stays "?".
  for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry)) {
    if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
  }
  for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry)) {
    if (entry.th32ProcessID == parent) parentName = entry.szExeFile;
  }
  ::CloseHandle(snapshot);
  char path[MAX_PATH * 2] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
  std::string record(path, n);
  // The record goes beside the program, not in the current folder. Everything after the last
  // backslash is cut and the file name put in its place. If there were no backslash, npos + 1
  // would wrap to 0 and only the file name would remain.
  record = record.substr(0, record.find_last_of('\\') + 1) + "ParentRecord.txt";
  if (FILE* f = std::fopen(record.c_str(), "w")) {
    std::fputs(parentName.c_str(), f);
    std::fclose(f);
  }
  return 0;
}
