#pragma once
// Help, links and licence: the About tab's links, the help message and the licence window.

#include <string>
#include <vector>

#include "platform/Shell.h"

namespace qv::launcher {

inline constexpr const char* kForceDrawHelp =
    "This Option Improves compatibility with some AMD/ATI cards.\rUse this if you lose detail when edge scrolling!";

// Only web pages are handed to the shell: an address of any other kind could run a program.
bool IsWebAddress(const std::string& address);
void OpenWebAddress(platform::Shell& shell, const std::string& address);

// The licence window, created at most once per run: closing it only hides it.
class Tfrm_MITSub {
 public:
  Tfrm_MITSub();  // visible from its creation on
  static constexpr const char* kCaption = "MIT License";
  static constexpr int kClientWidth = 158;
  static constexpr int kClientHeight = 285;

  // Shows it again and brings it to the front.
  void Show();
  // The close event: the window is hidden, not destroyed.
  void FormClose() { visible = false; }

  bool visible = true;
  int raised = 0;  // how often it has been asked to come to the front
  std::vector<std::string> mem_MIT;  // the licence, in lines of at most 24 characters
};

}  // namespace qv::launcher
