#pragma once
// What the stand-in game offers to the tests that watch it.
//
// It appends one line per event to the record file "ZelnorRecord.txt" beside its own
// executable (flushed at once, so a test may read it while the game runs):
//   commandline: <the whole command line, as the process received it>
//   cwd: <its current directory at start>
//   pid: <its process id>
//   window: <its window handle, decimal>
//   save: <count>                      every Ctrl+S received by its window
//   state: style=0x........ exstyle=0x........ rect=<left>,<top>,<right>,<bottom> title=<title>
//   closed
// The state line is written when the game is asked (kReportStateMessage posted or sent to
// its window) and when its window closes.

namespace zelnor_standin {

inline constexpr const char* kRecordFileName = "ZelnorRecord.txt";
inline constexpr unsigned kReportStateMessage = 0x8000 + 0x5A;  // WM_APP + 0x5A

}  // namespace zelnor_standin
