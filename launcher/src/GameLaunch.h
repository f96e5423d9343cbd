#pragma once
// Game launch: the game's command line.

#include <string>

#include "launcher/src/StartUp.h"

namespace qv::launcher {

// The game's complete command line: the quoted executable path, then one switch per option,
// each with its own trailing blank. Texts are copied as they are, never checked or quoted.
std::string BuildGameCommandLine(const TLaunchOptions& options, const std::string& gamePath);

}  // namespace qv::launcher
