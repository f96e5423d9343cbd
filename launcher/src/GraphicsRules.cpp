#include <algorithm>
#include <memory>

#include "common/Text.h"
#include "launcher/src/EmbeddedText.h"
#include "launcher/src/GameLaunch.h"

namespace qv::launcher {

namespace {

const char* const kEditStatements[] = {"property noPartialBackingStoreCopies true", "property dirtyRectMergeFrames 8",
                                       "option $Cursor $CursorBW"};
const char* const kEditRule = "partialRule \"SlowSubrectDepthCopy\"";
constexpr const char* kNineBlanks = "         ";

// Pascal's I/O error numbers for a file that is not open.
constexpr std::uint32_t kFileNotOpen = 103;

std::string TrimLeft(const std::string& line) {
  const auto start = line.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : line.substr(start);
}

// The statement's first word opens a block ("rule", "partialRule", "optionGroup") or
// closes one ("end"); comments do neither.
int BlockDepthChange(const std::string& line) {
  const std::string text = TrimLeft(line);
  const std::string word = text.substr(0, text.find(' '));
  if (word == "rule" || word == "partialRule" || word == "optionGroup") return 1;
  if (word == "end") return -1;
  return 0;
}

Failure InOutError(std::uint32_t code) {
  return Failure(error_class::kInOutError, "I/O error " + std::to_string(code));
}

}  // namespace

std::vector<std::string> GraphicsRulesTemplateLines() { return text::SplitLines(GraphicsRulesTemplateText()); }

void ApplyForceDrawEdit(std::vector<std::string>& lines, bool ForceDraw) {
  const auto rule = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return TrimLeft(l).rfind(kEditRule, 0) == 0; });
  if (rule == lines.end()) return;
  int depth = 1;
  for (auto it = rule + 1; it != lines.end() && depth > 0; ++it) {
    depth += BlockDepthChange(*it);
    std::string statement = TrimLeft(*it);
    if (!statement.empty() && statement[0] == '#') statement.erase(0, 1);
    for (const char* edit : kEditStatements) {
      if (statement == edit) *it = std::string(kNineBlanks) + (ForceDraw ? "#" : "") + edit;
    }
  }
}

void WriteGraphicsRules(std::vector<std::string>& lines, bool ForceDraw, const std::string& rulesPath,
                        platform::FileSystem& files, const FailureLog& log) {
  ApplyForceDrawEdit(lines, ForceDraw);
  const std::string backupPath = rulesPath + ".backup";
  const std::string originalPath = rulesPath + ".original";
  const std::string newPath = rulesPath + ".tmp";

  // The game's own file, kept once and for good, and one backup generation: the rules file
  // as it was just before this launch. When either copy fails while a rules file exists, the
  // rules file is left as it is rather than replacing the only copy of its text.
  bool keepRulesFile = false;
  RunGuarded(log, log_context::kBackingUpRulesFile, [&] {
    if (rulesPath.empty()) return;  // nothing names a file: nothing here is touched
    if (platform::FileExists(files, backupPath)) platform::IgnoreResult(files.Remove(backupPath));
    if (!platform::FileExists(files, rulesPath)) return;
    keepRulesFile = true;
    // Cleared first, so a read-only rules file is copied, and later replaced, all the same.
    platform::IgnoreResult(files.SetAttributes(rulesPath, 0));
    if (!platform::FileExists(files, originalPath)) {
      const auto original = files.ReadWhole(rulesPath);
      if (!original) throw InOutError(platform::os_error::kAccessDenied);
      platform::OsStatus status = platform::OsStatus::Success();
      auto copy = files.CreateForWriting(originalPath, status);
      if (!copy) throw InOutError(status.Code());
      status = copy->Write(*original);
      const platform::OsStatus closed = copy->Close();  // written through to the disk
      if (!status.Ok() || !closed.Ok()) {
        copy.reset();
        platform::IgnoreResult(files.Remove(originalPath));
        throw InOutError(status.Ok() ? closed.Code() : status.Code());
      }
    }
    const platform::OsStatus copied = files.Copy(rulesPath, backupPath);
    if (!copied.Ok()) throw InOutError(copied.Code());
    keepRulesFile = false;
  });
  if (keepRulesFile) return;

  std::unique_ptr<platform::WritableFile> file;
  RunGuarded(log, log_context::kAssigningRulesFile, [&] {
    if (rulesPath.empty()) throw InOutError(platform::os_error::kPathNotFound);
    if (rulesPath.size() > kMaxRulesPathLength) {
      throw Failure(error_class::kInOutError, "The rules file path is longer than " +
                                                  std::to_string(kMaxRulesPathLength) + " characters: " + rulesPath);
    }
    if (platform::FolderExists(files, rulesPath)) throw InOutError(platform::os_error::kAccessDenied);
    platform::OsStatus status = platform::OsStatus::Success();
    file = files.CreateForWriting(newPath, status);
    if (!file) throw InOutError(status.Code());
  });

  bool written = false;
  RunGuarded(log, log_context::kWritingRulesFile, [&] {
    if (!file) throw InOutError(kFileNotOpen);
    for (const auto& line : lines) {
      const platform::OsStatus status = file->Write(line + "\r\n");
      if (!status.Ok()) throw InOutError(status.Code());
    }
    written = true;
  });

  bool replaced = false;
  RunGuarded(log, log_context::kClosingRulesFile, [&] {
    if (!file) throw InOutError(kFileNotOpen);
    const platform::OsStatus closed = file->Close();
    file.reset();
    if (!closed.Ok()) throw InOutError(closed.Code());
    if (written) {
      const platform::OsStatus status = files.Replace(newPath, rulesPath);
      if (!status.Ok()) throw InOutError(status.Code());
      replaced = true;
    }
  });
  if (!replaced && platform::FileExists(files, newPath)) platform::IgnoreResult(files.Remove(newPath));
}

}  // namespace qv::launcher
