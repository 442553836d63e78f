#pragma once

// How a mod car file writes numbers and lists.

#include <optional>
#include <string_view>
#include <vector>

namespace trov::data {

/// No number in a mod car file is larger.
constexpr double kLargestModNumber = 1'000'000'000;

/// A decimal number, or an unsigned hexadecimal one after "0x", that takes up the whole trimmed
/// text, is finite and is at most `kLargestModNumber` in size.
std::optional<double> mod_number(std::string_view text);

/// The pieces between spaces, tabs and commas; empty ones are dropped.
std::vector<std::string_view> mod_words(std::string_view text);

}  // namespace trov::data
