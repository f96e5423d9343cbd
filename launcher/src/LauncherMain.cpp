/*
 * Holds the main window's behaviour over its control models. The constructor sets the controls to
 * the window's defaults, and the start-up fills the option lists. GetLaunchOptions and
 * SetLaunchOptions move the options between the controls and a TLaunchOptions value. Failures from
 * guarded actions reach the diagnostic log through LogFailure; CreateExceptionHandler makes that
 * log, and EndExecution writes and frees it before ending the process. Until the log exists,
 * LogFailure falls back to the error box and EndExecution just exits.
 */
#include "launcher/src/LauncherMain.h"

#include "common/Text.h"
#include "launcher/src/EmbeddedText.h"

namespace qv::launcher {

Tfrm_LauncherMain::Tfrm_LauncherMain(LauncherPlatform& platform)
    : platform_(platform),
      diagnostics_{platform.registry, platform.environment, platform.system,
                   platform.clock,    platform.files,       platform.dialogs} {
  // The controls as the window defines them, before the start-up fills the lists.
  lst_Resolution.text = "1024x768";
  lst_Cores.text = "1";
  lst_Priority.text = "High";
  rdo_32Bit.SetChecked(true);
  rdo_FullScreen.SetChecked(true);
  rdo_DirectX.SetChecked(true);
  rdo_AudioOn.SetChecked(true);
  tck_NoIntro.checked = true;
  // Only the Borderless button gets a handler here: choosing it resets the resolution to the
  // screen's size.
  rdo_Borderless.onClick = [this] { rdo_BorderlessChange(); };
  // The template is kept as lines that each launch edits in place. The Force Draw edit strips an
  // existing "#" before rewriting, so repeated launches switch it either way.
  mmo_GraphicsRules.lines = GraphicsRulesTemplateLines();
  tv_UpdateLog.roots = ui::TreeView::FromIndentedLines(text::SplitLines(WhatsNewText()));
}

void Tfrm_LauncherMain::LogFailure(const Failure& failure, const LogContext& context) {
  if (ExceptionHandler) {
    ExceptionHandler->LogException(failure, context);
  } else {
    // The start-up stopped before the log existed: the failure is not dropped unseen.
    ShowUnhandledFailure(failure);
  }
}

void Tfrm_LauncherMain::WriteGraphicsRules(bool ForceDraw, const std::string& rulesPath) {
  launcher::WriteGraphicsRules(mmo_GraphicsRules.lines, ForceDraw, rulesPath, platform_.files,
                               [this](const Failure& failure, const LogContext& context) { LogFailure(failure, context); });
}

TLaunchOptions Tfrm_LauncherMain::GetLaunchOptions() const {
  TLaunchOptions o;
  o.Resolution = lst_Resolution.text;
  o.ColorDepth = rdo_16Bit.Checked() ? TColorDepth::cd16Bit : TColorDepth::cd32Bit;
  o.Cores = lst_Cores.text;
  o.Priority = lst_Priority.text;
  // When neither Full-Screen nor Windowed is checked the mode is Borderless; in the same way,
  // OpenGL is the render mode left over.
  o.WindowMode = rdo_FullScreen.Checked() ? TWindowMode::wmFullScreen
                 : rdo_Windowed.Checked() ? TWindowMode::wmWindowed
                                          : TWindowMode::wmBorderless;
  o.RenderMode = rdo_DirectX.Checked() ? TRenderMode::rmDirectX
                 : rdo_Software.Checked() ? TRenderMode::rmSoftware
                                          : TRenderMode::rmOpenGL;
  // Audio counts as on only when the On button is checked.
  o.AudioOn = rdo_AudioOn.Checked();
  o.NoIntro = tck_NoIntro.checked;
  o.ForceDraw = tck_ForceDraw.checked;
  o.TickwellEnabled = tck_TickwellEnabled.checked;
  o.TickwellInterval = spn_TickwellInterval.Value();
  return o;
}

void Tfrm_LauncherMain::SetLaunchOptions(const TLaunchOptions& o) {
  lst_Resolution.text = o.Resolution;
  (o.ColorDepth == TColorDepth::cd16Bit ? rdo_16Bit : rdo_32Bit).SetChecked(true);
  lst_Cores.text = o.Cores;
  lst_Priority.text = o.Priority;
  switch (o.WindowMode) {
    case TWindowMode::wmFullScreen: rdo_FullScreen.SetChecked(true); break;
    case TWindowMode::wmWindowed: rdo_Windowed.SetChecked(true); break;
    case TWindowMode::wmBorderless: rdo_Borderless.SetChecked(true); break;
  }
  switch (o.RenderMode) {
    case TRenderMode::rmDirectX: rdo_DirectX.SetChecked(true); break;
    case TRenderMode::rmSoftware: rdo_Software.SetChecked(true); break;
    case TRenderMode::rmOpenGL: rdo_OpenGL.SetChecked(true); break;
  }
  (o.AudioOn ? rdo_AudioOn : rdo_AudioOff).SetChecked(true);
  tck_NoIntro.checked = o.NoIntro;
  tck_ForceDraw.checked = o.ForceDraw;
  tck_TickwellEnabled.checked = o.TickwellEnabled;
  spn_TickwellInterval.SetValue(o.TickwellInterval);
}

void Tfrm_LauncherMain::ResetLaunchOptions() {
  // In this order: a failure at the cores step (an empty list) leaves the later ones as
  // they were.
  lst_Resolution.text = ScreenSizeText(platform_.screen);
  rdo_32Bit.SetChecked(true);
  rdo_DirectX.SetChecked(true);
  rdo_FullScreen.SetChecked(true);
  lst_Cores.text = lst_Cores.LastItem();
  lst_Priority.text = "High";
  rdo_AudioOn.SetChecked(true);
  spn_TickwellInterval.SetValue(10);
  tck_NoIntro.checked = true;
}

void Tfrm_LauncherMain::FillResolutionList() {
  const std::string screen = ScreenSizeText(platform_.screen);
  lst_Resolution.items = FixedResolutions();
  bool listed = false;
  // Compared without case, so a screen size that matches a fixed entry is not added twice; a size
  // not yet listed goes to the end of the list.
  for (const auto& entry : lst_Resolution.items) listed = listed || text::EqualsIgnoreCase(entry, screen);
  if (!listed) lst_Resolution.items.push_back(screen);
  lst_Resolution.text = screen;
}

void Tfrm_LauncherMain::FillCoresList(int processorCount) {
  lst_Cores.items.clear();
  // A count of 4 gives "1" to "4" and selects "4"; a count below 1 leaves the list empty for
  // LastItem.
  for (int i = 1; i <= processorCount; ++i) lst_Cores.items.push_back(std::to_string(i));
  lst_Cores.text = lst_Cores.LastItem();
}

void Tfrm_LauncherMain::FillPriorityList() {
  lst_Priority.items = {"Low", "Normal", "High"};
  // Selects "High", the last of the three.
  lst_Priority.text = lst_Priority.LastItem();
}

void Tfrm_LauncherMain::CreateExceptionHandler(const std::string& gamePath, const std::string& rulesPath) {
  // The log is given the game and rules paths as they stand at this point of the start-up.
  ExceptionHandler = std::make_unique<TExceptionHandler>(diagnostics_, gamePath, rulesPath);
}

void Tfrm_LauncherMain::EndExecution() {
  // When the start-up stopped before the log existed there is nothing to write.
  if (ExceptionHandler) {
    ExceptionHandler->SaveLogAndFree(kLogFileName);
    ExceptionHandler.reset();
  }
  // The exit code is 0 whether or not failures were logged.
  platform_.processes.ExitCurrentProcess(0);
}

void Tfrm_LauncherMain::rdo_BorderlessChange() {
  if (rdo_Borderless.Checked()) lst_Resolution.text = ScreenSizeText(platform_.screen);
}

}  // namespace qv::launcher
