#pragma once
// Small text helpers shared by the programs: whole-number conversion, letter case, and the
// line rules of the 8-bit text files the programs read and write.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::text {

// Ordinary decimal conversion of a whole text: an optional sign and decimal digits, within
// the signed 32-bit range; anything else (blanks included) is not a number.
std::optional<std::int32_t> ParseInt32(const std::string& text);

std::string ToLower(std::string text);
bool EqualsIgnoreCase(const std::string& a, const std::string& b);

// Splits file content into lines: CR LF, a lone LF or a lone CR ends a line; a last line
// without an ending still counts; empty content has no lines.
std::vector<std::string> SplitLines(const std::string& content);
// Joins lines into file content, every line (the last one included) followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace qv::text
