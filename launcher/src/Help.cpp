/*
 * Opens the About tab's links through the shell, but only when the address passes a web-scheme
 * check. Makes the advertisement panel the first time the About tab is shown. Creates the licence
 * window on its first request and shows it again on later ones.
 */
#include "launcher/src/Help.h"

#include "common/Text.h"
#include "launcher/src/BuildSettings.h"
#include "launcher/src/EmbeddedText.h"
#include "launcher/src/LauncherMain.h"

namespace qv::launcher {

bool IsWebAddress(const std::string& address) {
  // Lower-cased first, so the scheme test ignores case and a prefix written in capitals passes as
  // well.
  const std::string lower = text::ToLower(address);
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

void OpenWebAddress(platform::Shell& shell, const std::string& address) {
  if (IsWebAddress(address)) shell.OpenAddress(address);
}

Tfrm_MITSub::Tfrm_MITSub() : mem_MIT(text::SplitLines(MITLicenseText())) {}

void Tfrm_MITSub::Show() {
  visible = true;
  ++raised;
}

void Tfrm_LauncherMain::lbl_SubredditClick() { OpenWebAddress(platform_.shell, build_settings::kSubredditAddress); }
void Tfrm_LauncherMain::lbl_StroviaClick() { OpenWebAddress(platform_.shell, build_settings::kStroviaThreadAddress); }
void Tfrm_LauncherMain::lbl_RedditClick() { OpenWebAddress(platform_.shell, build_settings::kRedditProfileAddress); }
void Tfrm_LauncherMain::lbl_HFClick() { OpenWebAddress(platform_.shell, build_settings::kHFProfileAddress); }
void Tfrm_LauncherMain::lbl_SourceCodeClick() { OpenWebAddress(platform_.shell, build_settings::kSourceCodeAddress); }
void Tfrm_LauncherMain::btn_DonateClick() { OpenWebAddress(platform_.shell, build_settings::kDonateAddress); }
void Tfrm_LauncherMain::lbl_MoreModsClick() { OpenWebAddress(platform_.shell, build_settings::kMoreModsAddress); }

void Tfrm_LauncherMain::tab_AboutShow() {
  // The flag is set before the callback runs, so a callback that fails is not tried again on later
  // showings.
  if (advertisementMade_) return;
  advertisementMade_ = true;
  if (createAdvertisement) createAdvertisement();
}

void Tfrm_LauncherMain::img_LogoClick() {
  tab_About.visible = true;
  pct_Settings.activePage = pgAbout;
}

void Tfrm_LauncherMain::btn_ForceDrawHelpClick() { platform_.dialogs.ShowMessage(kForceDrawHelp); }

void Tfrm_LauncherMain::lbl_MITClick() {
  // The first click only creates the window, which is visible from its creation; Show serves later
  // clicks, after a close has hidden it.
  if (!frm_MITSub) {
    frm_MITSub = std::make_unique<Tfrm_MITSub>();
    return;
  }
  frm_MITSub->Show();
}

}  // namespace qv::launcher
