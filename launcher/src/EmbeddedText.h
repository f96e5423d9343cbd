#pragma once
// Text files of the launcher compiled in as they are (LF line ends).

namespace qv::launcher {

// The graphics rules template, launcher/src/GraphicsRules.template.
const char* GraphicsRulesTemplateText();
// The release history shown on the "What's New" tab, launcher/src/WhatsNew.txt: one line
// per node, three blanks of indent per level.
const char* WhatsNewText();
// The MIT License as the licence window shows it, launcher/src/MITLicense.txt.
const char* MITLicenseText();

}  // namespace qv::launcher
