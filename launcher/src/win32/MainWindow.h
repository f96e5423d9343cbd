#pragma once
// The launcher's main window on Win32: real controls bound to the window's behaviour
// (Tfrm_LauncherMain). The controls show the model; before a handler runs the model takes
// the controls' values, and afterwards the controls show the model again. The behaviour
// itself lives in the model.

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <vector>
#include <string>

#include "launcher/src/LauncherMain.h"
#include "launcher/src/win32/BrowserHost.h"
#include "platform/win32/Win32Platform.h"

namespace qv::launcher::win32ui {

class MainWindow {
 public:
  MainWindow(HINSTANCE instance, Tfrm_LauncherMain& form, qv::win32::Win32Dialogs& dialogs);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Builds the window hidden, runs the start-up sequence (which may end the program), shows
  // the window and runs the event loop until Exit; returns the exit status.
  int Run(bool quickLaunch);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK LicenceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Messages of the pages' controls, which reach the main window through their page.
  bool HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  void Build();
  // Builds a page's controls the first time it is needed.
  void EnsurePage(int page);
  void BuildGraphicsPage(HWND page);
  void BuildHardwareAudioPage(HWND page);
  void BuildGameplayTweaksPage(HWND page);
  void BuildModsPage(HWND page);
  void BuildPathsPage(HWND page);
  void BuildWhatsNewPage(HWND page);
  void BuildAboutPage(HWND page);
  HWND Add(HWND parent, const char* className, const char* text, DWORD style, int x, int y, int width, int height,
           int id = 0, DWORD exStyle = 0);
  HWND Group(HWND parent, const char* caption, int x, int y, int width, int height);
  HWND Label(HWND parent, const char* text, int x, int y, int width, int height, int id = 0);
  HWND LinkLabel(HWND parent, const char* text, int x, int y, int width, int height, int id, DWORD align = SS_LEFT);
  HWND Control(int id) const;
  int Scale(int value) const { return MulDiv(value, dpi_, 96); }

  // The model takes the controls' values / the controls show the model.
  void Pull();
  void Push();
  void PushCombo(int id, const ui::ComboBox& combo);
  void PushModsList();
  void PushTree();
  // Creates, shows, hides or raises the licence window as the model has it.
  void PushLicenceWindow();
  void ShowPage(int page);
  // Runs one handler of the model between a Pull and a Push; a failure nothing caught goes
  // to the default error box, as the window toolkit would report it.
  template <typename Action>
  void Run(Action action);
  void OnCommand(int id, int code);
  void OnNotify(const NMHDR& header);
  void DrawItem(const DRAWITEMSTRUCT& item);
  bool IsLink(HWND control) const;

  HINSTANCE instance_;
  Tfrm_LauncherMain& form_;
  qv::win32::Win32Dialogs& dialogs_;
  HWND window_ = nullptr;
  HWND tabs_ = nullptr;
  HWND licence_ = nullptr;
  int licenceRaised_ = 0;
  HWND pages_[7] = {};
  bool built_[7] = {};
  std::map<int, HWND> controls_;
  // The tree view's items beside the model's nodes, in the same order.
  std::vector<std::pair<HTREEITEM, ui::TreeView::Node*>> treeItems_;
  HFONT font_ = nullptr;
  HFONT linkFont_ = nullptr;
  HFONT logoFont_ = nullptr;
  HFONT memoFont_ = nullptr;
  int dpi_ = 96;
  BrowserHost browser_;
};

}  // namespace qv::launcher::win32ui
