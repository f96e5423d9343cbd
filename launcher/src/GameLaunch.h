#pragma once
// Game launch: the game's command line and its graphics rules file.

#include <string>
#include <vector>

#include "launcher/src/Diagnostics.h"
#include "launcher/src/StartUp.h"
#include "platform/FileSystem.h"

namespace qv::launcher {

// The game's complete command line: the quoted executable path, then one switch per option,
// each with its own trailing blank. Texts are copied as they are, never checked or quoted.
std::string BuildGameCommandLine(const TLaunchOptions& options, const std::string& gamePath);

// --- Graphics rules ---------------------------------------------------------------------------

inline constexpr std::size_t kMaxRulesPathLength = 255;

// The rules template as lines.
std::vector<std::string> GraphicsRulesTemplateLines();

// Rewrites the template's three Force Draw edit points, the statements of the partial rule
// "SlowSubrectDepthCopy": commented out ("#" after the nine blanks) when Force Draw is on,
// active when it is off. No other line changes.
void ApplyForceDrawEdit(std::vector<std::string>& templateLines, bool ForceDraw);

// Applies the edit, backs the rules file up as "<rules path>.backup" and replaces the rules
// file with the template, every line followed by CR LF. Each step is guarded on its own
// (back up 8; open 4; write 5; close 5) and reports to `log`; nothing reaches the caller.
// The new text is written beside the rules file first and takes its place only once it is
// complete, so a failure never leaves the game without its old rules file.
void WriteGraphicsRules(std::vector<std::string>& templateLines, bool ForceDraw, const std::string& rulesPath,
                        platform::FileSystem& files, const FailureLog& log);

}  // namespace qv::launcher
