#pragma once
// The progress of a long search for the game's files: a small window owned by the launcher's
// main window, captioned "Quorvix", that shows what is looked for, the folder being searched
// now and how many folders were searched, with a "Skip" button. It appears only once the
// search has taken 0.3 s, which with the launcher's own start puts it
// on screen about half a second after the player started the launcher. While it shows, the search lets the window system
// work every few dozen milliseconds, so the window repaints and Skip answers; the main window
// is disabled meanwhile, as under any modal window.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "launcher/src/win32/WindowBase.h"
#include "platform/SearchProgress.h"
#include "platform/win32/Handle.h"

namespace qv::launcher::win32ui {

class SearchProgressWindows final : public platform::SearchProgressDisplay {
 public:
  static constexpr const char* kClassName = "QuorvixSearchProgress";
  static constexpr std::uint64_t kShowAfterMs = 300;
  static constexpr std::uint64_t kPumpEveryMs = 30;

  // The window the progress windows belong to, and the barrier their messages go through.
  // Until then a search shows nothing.
  void Attach(HWND owner, FailureBarrier& barrier);
  std::unique_ptr<platform::SearchProgress> Begin(const std::string& lookingFor) override;

 private:
  HWND owner_ = nullptr;
  FailureBarrier* barrier_ = nullptr;
};

class SearchProgressWindow final : public WindowBase<SearchProgressWindow>, public platform::SearchProgress {
 public:
  SearchProgressWindow(FailureBarrier& barrier, HWND owner, std::string lookingFor);
  ~SearchProgressWindow() override;

  bool Searching(const std::string& folder, std::uint64_t foldersSearched) override;
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  enum : int { kLookingForId = 100, kFolderId, kCountId };

 private:
  void Show();
  void LetTheWindowSystemWork();

  HWND owner_;
  std::string lookingFor_;
  std::uint64_t started_;
  std::uint64_t nextLook_;
  bool skipped_ = false;
  bool ownerWasEnabled_ = false;
  qv::win32::OwnedFont font_;
};

}  // namespace qv::launcher::win32ui
