#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trov {

/// `Ui::wrap` kept to at most `most` lines: when the text needs more, the last line holds the rest
/// of it, shortened at the end to the width. Footers and status lines have room for a fixed count.
std::vector<std::string> wrap_lines(std::string_view content, float max_width, std::size_t most);

/// `wrap_lines` of a text that is shown frame after frame, laid out again only when the text, the
/// width or the count changes. Owned by the screen that shows it; main thread.
class FittedLines {
public:
    const std::vector<std::string>& fit(std::string_view content, float max_width,
                                        std::size_t most);

private:
    std::string content_;
    float width_ = -1;
    std::size_t most_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace trov
