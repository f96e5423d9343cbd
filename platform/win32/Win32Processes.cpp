#include <windows.h>
#include <tlhelp32.h>

#include <vector>

#include "platform/win32/Handle.h"
#include "platform/win32/Win32Platform.h"

namespace qv::win32 {

using platform::OsStatus;

OsStatus Win32Processes::Start(const std::string& commandLine) {
  // CreateProcessA may write into the command line buffer, so it gets its own copy.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // No handle is inherited: the launcher runs with administrator rights and its children
  // need none of its handles.
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                        nullptr, nullptr, &startup, &info)) {
    return OsStatus::Failure(::GetLastError());
  }
  KernelHandle process(info.hProcess);
  KernelHandle thread(info.hThread);
  return OsStatus::Success();
}

void Win32Processes::ExitCurrentProcess(std::uint32_t exitCode) { ::ExitProcess(exitCode); }

platform::ProcessSnapshot Win32Processes::Snapshot() {
  platform::ProcessSnapshot result;
  FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return result;
  result.handle = HandleNumber(snapshot.Get());
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32First(snapshot.Get(), &entry); more;
       more = ::Process32Next(snapshot.Get(), &entry)) {
    result.entries.push_back({entry.szExeFile, entry.th32ProcessID});
  }
  return result;
}

}  // namespace qv::win32
