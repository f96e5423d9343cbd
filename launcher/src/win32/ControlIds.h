#pragma once
// Control ids of the launcher's main window: the window binds its controls by them, and the
// end-to-end tests find the controls by them.

namespace qv::launcher::ids {

enum : int {
  kLogo = 100,
  kLaunch = 101,
  kDefaults = 102,
  kExit = 103,
  kSettings = 104,  // the page control

  // Graphics
  kResolution = 200,
  kDirectX = 201,
  kSoftware = 202,
  kOpenGL = 203,
  k16Bit = 204,
  k32Bit = 205,
  kFullScreen = 206,
  kWindowed = 207,
  kBorderless = 208,

  // Hardware & Audio
  kCores = 300,
  kPriority = 301,
  kForceDraw = 302,
  kForceDrawHelp = 303,
  kAudioOn = 304,
  kAudioOff = 305,

  // Gameplay Tweaks
  kTickwellInterval = 400,
  kTickwellIntervalSpin = 401,
  kTickwellEnabled = 402,
  kNoIntro = 403,

  // Mods
  kMods = 500,
  kModsRefresh = 501,
  kMoreMods = 502,
  kInstallMods = 503,     // the list's menu: "Install Mods..."
  kOpenModsFolder = 504,  // the list's menu: "Open Mods Folder"

  // Paths
  kZelnorPath = 600,
  kZelnorPathOpen = 601,
  kZelnorPathFind = 602,
  kGraphicsRulesPath = 603,
  kGRPathOpen = 604,
  kGRPathFind = 605,
  kModsPath = 606,
  kModsPathOpen = 607,
  kModsPathFind = 608,
  kModsDisabledPath = 609,

  // What's New
  kUpdateLog = 700,

  // About
  kSubreddit = 800,
  kStrovia = 801,
  kReddit = 802,
  kHF = 803,
  kDonate = 804,
  kMIT = 805,
  kSourceCode = 806,
  kAdvert = 807,
};

}  // namespace qv::launcher::ids
