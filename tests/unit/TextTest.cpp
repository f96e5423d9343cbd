/*
 * Table-driven checks of the text helpers. Splitting accepts CRLF, LF and a lone CR. Joining ends
 * every line with CRLF, so a join followed by a split returns the same lines. Parsing takes only a
 * whole, in-range, signed decimal with no spaces.
 */
#include "common/Text.h"

#include <gtest/gtest.h>

namespace qv::text {
namespace {

TEST(Text, SplitLinesAcceptsEveryLineEnding) {
  // A trailing ending adds no empty last line, and only CR directly followed by LF counts as one
  // ending: "\n\r" gives two empty lines and "x\r\r\ny" gives x, an empty line, y.
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"last without ending", {"last without ending"}},
      {"\r\n\r\n", {"", ""}},
      {"\n\r", {"", ""}},
      {"x\r\r\ny", {"x", "", "y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.content), c.lines) << c.content;
}

TEST(Text, JoinEndsEveryLineWithCrLf) {
  EXPECT_EQ(JoinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
  EXPECT_EQ(JoinLinesCrLf({}), "");
  // The empty middle line survives the round trip because every line, the last included, gets its
  // own CRLF.
  EXPECT_EQ(SplitLines(JoinLinesCrLf({"1920x1080", "", "x y"})), (std::vector<std::string>{"1920x1080", "", "x y"}));
}

TEST(Text, ParseInt32TakesOnlyWholeDecimalNumbers) {
  struct Case {
    const char* text;
    // A plus sign and leading zeros are accepted; 2147483648 is one past the range, so it yields
    // no value instead of wrapping.
    std::optional<std::int32_t> value;
  } cases[] = {
      {"0", 0},           {"10", 10},          {"+7", 7},           {"-3", -3},
      {"007", 7},         {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"2147483648", {}}, {"99999999999999999999", {}}, {"", {}}, {"-", {}},
      {"abc", {}},        {"12a", {}},         {" 4", {}},          {"4 ", {}},
      {"1.5", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace qv::text
