#pragma once

#include <string>
#include <string_view>

namespace trov::text {
class JisTable;
}

namespace trov {

/// A car database text in plain ASCII for the database screen: dashes, the ideographic space and
/// the full-width forms become their ASCII look-alikes, anything else outside ASCII a '?', and
/// trailing spaces go. `jis` may be null or empty.
std::string database_ascii(std::string_view text, const text::JisTable* jis);

}  // namespace trov

namespace trov {

/// The longest start of the text that fits the width, cut without an ellipsis.
std::string cut_to_width(std::string_view text, float width);

}  // namespace trov
