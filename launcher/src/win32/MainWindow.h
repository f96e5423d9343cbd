#pragma once
// The launcher's main window on Win32: real controls bound to the window's behaviour
// (Tfrm_LauncherMain). The controls show the model; before a handler runs the model takes
// the controls' values, and afterwards the controls show the model again. The behaviour
// itself lives in the model; which control shows which model member and which handler it
// runs is one table (ControlTable.h).

#include <windows.h>

#include <shellapi.h>

#include <commctrl.h>

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "launcher/src/LauncherMain.h"
#include "launcher/src/win32/BrowserHost.h"
#include "launcher/src/win32/ControlTable.h"
#include "launcher/src/win32/LicenceWindow.h"
#include "launcher/src/win32/Painting.h"
#include "launcher/src/win32/SearchProgressWindow.h"
#include "launcher/src/win32/Win32LauncherPlatform.h"
#include "launcher/src/win32/WindowBase.h"
#include "platform/win32/Handle.h"
#include "platform/win32/Win32Platform.h"

namespace qv::launcher::win32ui {

class MainWindow;

// One page of the page control: a child window over the tab control's body; the messages of
// its controls go to the main window.
class PageWindow : public WindowBase<PageWindow> {
 public:
  PageWindow(FailureBarrier& barrier, MainWindow& main) noexcept : WindowBase(barrier), main_(main) {}
  static void Register(HINSTANCE instance);
  void Create(HWND parent, const RECT& body, HINSTANCE instance);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool built = false;

 private:
  MainWindow& main_;
};

class MainWindow : public WindowBase<MainWindow> {
 public:
  MainWindow(HINSTANCE instance, Tfrm_LauncherMain& form, Win32LauncherPlatform& windows, FailureBarrier& barrier);
  ~MainWindow();

  // Builds the window hidden, runs the start-up sequence (which may end the program), shows
  // the window and runs the event loop until Exit; returns the exit status.
  int RunUntilExit(bool quickLaunch);

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Messages of the controls, on the window itself and on its pages.
  bool HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Runs one action of the model between a Pull and a Push; a failure nothing caught goes
  // to the barrier.
  template <typename Action>
  void RunHandler(Action&& action) {
    Pull();
    Barrier().Guard(std::forward<Action>(action));
    Push();
  }

  Tfrm_LauncherMain& Form() const noexcept { return form_; }
  HINSTANCE Instance() const noexcept { return instance_; }
  int Scale(int value) const { return ::MulDiv(value, dpi_, 96); }
  const Fonts& WindowFonts() const noexcept { return fonts_; }

 private:
  // --- the frame, the tabs and the pages (MainWindow.cpp)
  void Build();
  void RegisterClasses() const;
  void ShowPage(int page);
  void Dispatch(MSG& message);
  void OnCommand(int id, int code);
  // The mods list's menu, at a point of the screen (or, from the keyboard, by its selection).
  void ShowModsMenu(HWND list, LPARAM position);
  // Installs what was dropped on the mods list.
  void InstallDropped(HDROP drop);
  // The mods list (ModsList.cpp): a virtual list whose rows come from the model.
  void BuildModsList(HWND list);
  void HandleModsNotify(const NMHDR& header, LRESULT& result);
  // Drops, clicks on boxes and the keys the list leaves to the window; whether it took them.
  bool HandleModsListInput(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
  void SetModsTicked(HWND list, const std::vector<int>& indices, bool ticked);
  void ToggleModBox(HWND list, int index);
  void ToggleFocusedMods(HWND list);
  static LRESULT CALLBACK ModsListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                            DWORD_PTR self) noexcept;

  // --- the pages' controls, made when a page is first shown (PageLayout.cpp)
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
  HWND Label(HWND parent, const char* text, int x, int y, int width, int height);
  // A link label: its caption comes from its row of the control table.
  HWND LinkLabel(HWND parent, int id, int x, int y, int width, int height, DWORD align = SS_LEFT);
  HWND Control(int id) const;
  bool IsLink(HWND control) const;

  // --- the model and the controls (ControlTable.cpp)
  // The model takes the controls' values / the controls show the model.
  void Pull();
  void Push();
  void PullRow(const ControlRow& row, HWND control);
  void PushRow(const ControlRow& row, HWND control);
  void PushMods(HWND list);
  void PullTree(HWND tree);
  void PushTree(HWND tree);

  HINSTANCE instance_;
  Tfrm_LauncherMain& form_;
  Win32LauncherPlatform& windows_;
  std::vector<ControlRow> rows_;
  HWND tabs_ = nullptr;
  std::vector<std::unique_ptr<PageWindow>> pages_;
  RECT pageArea_{};  // the tab control's body, where every page lies
  LicenceWindow licence_;
  std::map<int, HWND> controls_;
  // The tree view's items beside the model's nodes, in the same order.
  std::vector<std::pair<HTREEITEM, ui::TreeView::Node*>> treeItems_;
  Fonts fonts_;
  int dpi_ = 96;
  BrowserHost browser_;
};

}  // namespace qv::launcher::win32ui
