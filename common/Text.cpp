/*
 * Small text helpers: strict decimal parsing, case folding one byte at a time with std::tolower,
 * and splitting and joining lines for CR LF files.
 */
#include "common/Text.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace qv::text {

std::optional<std::int32_t> ParseInt32(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // An empty text or a lone sign is rejected here.
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isdigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // The running value may reach 2147483648 so that "-2147483648" parses; any larger value stops
    // the loop before more digits are added.
    if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  // This rejects "2147483648" and "+2147483648", which pass the loop limit but exceed the positive
  // range.
  if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::string ToLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  // Sizes are compared first, so texts that cannot match are never lowered.
  return a.size() == b.size() && ToLower(a) == ToLower(b);
}

std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] == '\r' || content[i] == '\n') {
      lines.push_back(content.substr(start, i - start));
      // CR LF counts as one ending because its LF is skipped, so "a\r\nb" gives two lines, not
      // three.
      if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Content that ends with a line break adds no empty last line.
  if (start < content.size()) lines.push_back(content.substr(start));
  return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string content;
  for (const auto& line : lines) {
    content += line;
    content += "\r\n";
  }
  return content;
}

}  // namespace qv::text
