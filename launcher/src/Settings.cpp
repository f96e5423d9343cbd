#include <algorithm>

#include "common/Text.h"
#include "launcher/src/Failure.h"
#include "launcher/src/LauncherMain.h"
#include "launcher/src/SettingsAndPaths.h"
#include "platform/AtomicWrite.h"

namespace qv::launcher {

namespace {

// The lines of the file, numbered from 1; reading one that is not there is a failure.
class SettingsLines {
 public:
  explicit SettingsLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::size_t Count() const { return lines_.size(); }
  const std::string& Line(std::size_t number) const {
    if (number > lines_.size() || !IsUsableLine(lines_[number - 1])) {
      throw Failure(error_class::kListError, "List index out of bounds (" + std::to_string(number - 1) + ")");
    }
    return lines_[number - 1];
  }
  // Only the first character of a coded line counts; an empty coded line is a failure.
  char Code(std::size_t number) const {
    // The line's existence is checked first, so a missing line reports a list error and an empty
    // one reports a range error.
    const std::string& line = Line(number);
    if (line.empty()) throw Failure(error_class::kRangeError, "Range check error");
    return line[0];
  }

 private:
  std::vector<std::string> lines_;
};

// Any code other than '0' or '1' leaves the box as it was.
void ApplyFlag(char code, ui::CheckBox& box) {
  if (code == '1') box.checked = true;
  if (code == '0') box.checked = false;
}

}  // namespace

void Tfrm_LauncherMain::LoadUserData() {
  // A missing file is not a failure: the controls keep their current values and nothing is logged.
  if (!platform::FileExists(platform_.files, kSettingsFileName)) return;
  RunGuarded([this](const Failure& f, const LogContext& c) { LogFailure(f, c); }, log_context::kLoadingUserData,
             [this] {
               const auto content = platform_.files.ReadWhole(kSettingsFileName, kMaxSavedFileBytes);
               // When ReadWhole gives no content, the file is reported as one that cannot be
               // opened.
               if (!content) {
                 throw Failure(error_class::kInOutError, std::string("Cannot open file \"") + kSettingsFileName + "\"");
               }
               const SettingsLines file(text::SplitLines(*content));
               // Each line takes effect at once: a failure keeps what came before it.
               lst_Resolution.text = file.Line(1);
               // An unknown code leaves the radio buttons untouched; SaveUserData writes "0" only
               // for 16-bit.
               switch (file.Code(2)) {
                 case '0': rdo_16Bit.SetChecked(true); break;
                 case '1': rdo_32Bit.SetChecked(true); break;
                 default: break;
               }
               const std::string& cores = file.Line(3);
               // The saved core count is kept only if it matches a list entry, ignoring case;
               // otherwise the last entry is chosen, e.g. "16" against a list ending in "8"
               // selects "8".
               const bool listed = std::any_of(lst_Cores.items.begin(), lst_Cores.items.end(),
                                               [&](const std::string& entry) { return text::EqualsIgnoreCase(entry, cores); });
               lst_Cores.text = listed ? cores : lst_Cores.LastItem();
               lst_Priority.text = file.Line(4);
               switch (file.Code(5)) {
                 case '0': rdo_FullScreen.SetChecked(true); break;
                 case '1': rdo_Windowed.SetChecked(true); break;
                 case '2':
                   rdo_Borderless.SetChecked(true);
                   lst_Resolution.text = ScreenSizeText(platform_.screen);
                   break;
                 default: break;
               }
               switch (file.Code(6)) {
                 case '0': rdo_DirectX.SetChecked(true); break;
                 case '1': rdo_Software.SetChecked(true); break;
                 case '2': rdo_OpenGL.SetChecked(true); break;
                 default: break;
               }
               switch (file.Code(7)) {  // "0" is the first button, "On"
                 case '0': rdo_AudioOn.SetChecked(true); break;
                 case '1': rdo_AudioOff.SetChecked(true); break;
                 default: break;
               }
               ApplyFlag(file.Code(8), tck_NoIntro);
               ApplyFlag(file.Code(9), tck_ForceDraw);
               // Files written before auto-save existed have nine lines.
               if (file.Count() > 9) {
                 ApplyFlag(file.Code(10), tck_TickwellEnabled);
                 // StrToInt throws on text that is not a whole number, so a bad interval is logged
                 // and the spin control stays unchanged.
                 spn_TickwellInterval.SetValue(StrToInt(file.Line(11)));
               }
             });
}

void Tfrm_LauncherMain::SaveUserData() {
  // All eleven lines are written every time, so a nine-line file that is loaded and then saved
  // gains the two auto-save lines.
  RunGuarded([this](const Failure& f, const LogContext& c) { LogFailure(f, c); }, log_context::kSavingUserData,
             [this] {
               // The buttons are tested with the same precedence as GetLaunchOptions.
               const std::vector<std::string> lines{
                   lst_Resolution.text,
                   rdo_16Bit.Checked() ? "0" : "1",
                   lst_Cores.text,
                   lst_Priority.text,
                   rdo_FullScreen.Checked() ? "0" : rdo_Windowed.Checked() ? "1" : "2",
                   rdo_DirectX.Checked() ? "0" : rdo_Software.Checked() ? "1" : "2",
                   rdo_AudioOn.Checked() ? "0" : "1",
                   tck_NoIntro.checked ? "1" : "0",
                   tck_ForceDraw.checked ? "1" : "0",
                   tck_TickwellEnabled.checked ? "1" : "0",
                   std::to_string(spn_TickwellInterval.Value())};
               // The whole text, joined with CR LF, replaces the file; a failing status becomes a
               // Failure that carries its code.
               const auto status =
                   platform::WriteFileReplacing(platform_.files, kSettingsFileName, text::JoinLinesCrLf(lines));
               if (!status.Ok()) {
                 throw Failure(error_class::kInOutError, std::string("Cannot create file \"") + kSettingsFileName +
                                                             "\" (error " + std::to_string(status.Code()) + ")");
               }
             });
}

}  // namespace qv::launcher
