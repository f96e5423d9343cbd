// The game's command line, byte for byte.

#include <gtest/gtest.h>

#include "launcher/src/GameLaunch.h"

namespace qv::launcher {
namespace {

// Leaves ForceDraw and the Tickwell fields at their defaults.
TLaunchOptions Options(std::string resolution, TColorDepth depth, std::string cores, std::string priority,
                       TWindowMode window, TRenderMode render, bool audio, bool noIntro) {
  TLaunchOptions o;
  o.Resolution = std::move(resolution);
  o.ColorDepth = depth;
  o.Cores = std::move(cores);
  o.Priority = std::move(priority);
  o.WindowMode = window;
  o.RenderMode = render;
  o.AudioOn = audio;
  o.NoIntro = noIntro;
  return o;
}

TEST(BuildGameCommandLine, TheWorkedExamples) {
  // The layout is: the quoted exe path, -CustomResolution:Enabled, -r followed by the resolution,
  // x and the depth in bits, CPU count and priority, -f or -w, the renderer, audio on or off, and
  // -Intro:off only when NoIntro is set. Every switch is followed by a space.
  EXPECT_EQ(BuildGameCommandLine(Options("1024x768", TColorDepth::cd32Bit, "4", "High", TWindowMode::wmFullScreen,
                                         TRenderMode::rmDirectX, true, true),
                                 "C:\\Games\\Zelnor\\Apps\\Zelnor.exe"),
            "\"C:\\Games\\Zelnor\\Apps\\Zelnor.exe\" -CustomResolution:Enabled -r1024x768x32 -CPUCount:4 "
            "-CPUPriority:High -f -d:DirectX -audio:on -Intro:off ");
  EXPECT_EQ(BuildGameCommandLine(Options("1920x1080", TColorDepth::cd16Bit, "2", "Normal", TWindowMode::wmBorderless,
                                         TRenderMode::rmSoftware, false, false),
                                 "D:\\Zelnor\\Apps\\Zelnor.exe"),
            "\"D:\\Zelnor\\Apps\\Zelnor.exe\" -CustomResolution:Enabled -r1920x1080x16 -CPUCount:2 "
            "-CPUPriority:Normal -w -d:Software -audio:off ");
  EXPECT_EQ(BuildGameCommandLine(Options("1280x1024", TColorDepth::cd32Bit, "1", "Low", TWindowMode::wmWindowed,
                                         TRenderMode::rmOpenGL, true, true),
                                 "D:\\Zelnor\\Apps\\Zelnor.exe"),
            "\"D:\\Zelnor\\Apps\\Zelnor.exe\" -CustomResolution:Enabled -r1280x1024x32 -CPUCount:1 "
            "-CPUPriority:Low -w -d:OpenGL -audio:on -Intro:off ");
}

TEST(BuildGameCommandLine, TextsAreCopiedAsTheyAreEmptyOrWithBlanks) {
  auto o = Options("", TColorDepth::cd16Bit, "", "", TWindowMode::wmFullScreen, TRenderMode::rmDirectX, true, false);
  // Empty texts leave bare prefixes such as -rx16 and -CPUCount:. Texts with blanks are not
  // quoted.
  EXPECT_EQ(BuildGameCommandLine(o, "C:\\Z.exe"),
            "\"C:\\Z.exe\" -CustomResolution:Enabled -rx16 -CPUCount: -CPUPriority: -f -d:DirectX -audio:on ");
  o.Resolution = "1024 x 768";
  o.Priority = "Above Normal";
  EXPECT_EQ(BuildGameCommandLine(o, "C:\\Program Files\\Zelnor\\Zelnor.exe"),
            "\"C:\\Program Files\\Zelnor\\Zelnor.exe\" -CustomResolution:Enabled -r1024 x 768x16 -CPUCount: "
            "-CPUPriority:Above Normal -f -d:DirectX -audio:on ");
  // An empty exe path still gets its pair of quotes.
  EXPECT_EQ(BuildGameCommandLine(o, ""), "\"\" -CustomResolution:Enabled -r1024 x 768x16 -CPUCount: "
                                         "-CPUPriority:Above Normal -f -d:DirectX -audio:on ");
}

TEST(BuildGameCommandLine, WindowedAndBorderlessAreTheSameAndForceDrawAndAutoSaveNeverShow) {
  auto windowed = Options("1600x900", TColorDepth::cd32Bit, "8", "High", TWindowMode::wmWindowed,
                          TRenderMode::rmSoftware, false, true);
  auto borderless = windowed;
  borderless.WindowMode = TWindowMode::wmBorderless;
  const std::string line = BuildGameCommandLine(windowed, "C:\\G\\Zelnor.exe");
  // Borderless produces the same -w line as windowed.
  EXPECT_EQ(BuildGameCommandLine(borderless, "C:\\G\\Zelnor.exe"), line);

  auto extras = windowed;
  extras.ForceDraw = true;
  extras.TickwellEnabled = true;
  extras.TickwellInterval = 120;
  // ForceDraw and the Tickwell fields add nothing to the line, which always ends in a space.
  EXPECT_EQ(BuildGameCommandLine(extras, "C:\\G\\Zelnor.exe"), line);
  EXPECT_EQ(line.back(), ' ');
}

}  // namespace
}  // namespace qv::launcher
