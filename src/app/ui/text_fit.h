#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trov {

/// `Ui::wrap` kept to at most `most` lines: when the text needs more, the last line holds the rest
/// of it, shortened at the end to the width. Footers and status lines have room for a fixed count.
std::vector<std::string> wrap_lines(std::string_view content, float max_width, std::size_t most);

}  // namespace trov
