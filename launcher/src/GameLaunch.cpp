/*
 * Turns the launch options into the game's command line: one switch per option in a fixed order,
 * each option text copied as it is, with no checking or quoting.
 */
#include "launcher/src/GameLaunch.h"

namespace qv::launcher {

std::string BuildGameCommandLine(const TLaunchOptions& o, const std::string& gamePath) {
  std::string line = "\"" + gamePath + "\" -CustomResolution:Enabled ";
  // The colour depth rides on the resolution switch: resolution "1024x768" at 32 bits gives
  // "-r1024x768x32 ".
  line += "-r" + o.Resolution + (o.ColorDepth == TColorDepth::cd16Bit ? "x16 " : "x32 ");
  line += "-CPUCount:" + o.Cores + " ";
  line += "-CPUPriority:" + o.Priority + " ";
  // Borderless asks the game for a window; the borderless companion restyles it later.
  line += o.WindowMode == TWindowMode::wmFullScreen ? "-f " : "-w ";
  switch (o.RenderMode) {
    case TRenderMode::rmDirectX: line += "-d:DirectX "; break;
    case TRenderMode::rmSoftware: line += "-d:Software "; break;
    case TRenderMode::rmOpenGL: line += "-d:OpenGL "; break;
  }
  line += o.AudioOn ? "-audio:on " : "-audio:off ";
  if (o.NoIntro) line += "-Intro:off ";
  return line;
}

}  // namespace qv::launcher
