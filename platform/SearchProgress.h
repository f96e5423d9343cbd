#pragma once
// A long search shown to the player: what is being looked for, where the search is, how far
// it got, and a way to skip the rest of it.

#include <cstdint>
#include <memory>
#include <string>

namespace qv::platform {

class SearchProgress {
 public:
  virtual ~SearchProgress() = default;
  // The search has reached `folder` after `foldersSearched` folders. False once the player
  // has asked to skip the rest.
  virtual bool Searching(const std::string& folder, std::uint64_t foldersSearched) = 0;
};

class SearchProgressDisplay {
 public:
  virtual ~SearchProgressDisplay() = default;
  // The progress of one search for `lookingFor`, shown only once the search has taken long
  // enough to be worth showing, and gone with the returned object.
  virtual std::unique_ptr<SearchProgress> Begin(const std::string& lookingFor) = 0;
};

}  // namespace qv::platform
