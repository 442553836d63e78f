#include <algorithm>

#include "app/ui/text_fit.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"

namespace trov {
namespace {

constexpr std::string_view kEllipsis = "...";

/// The largest n in 0..most that fits, or 0, for a test that holds up to some n and fails beyond.
/// The search gallops up from 1 before it halves, so its cost follows the answer, not `most`: a
/// line's worth of a 60,000-letter word is found by measuring a few pieces of about a line.
template <typename Fits>
std::size_t largest_fitting(std::size_t most, Fits fits) {
    std::size_t low = 0;
    std::size_t high = 1;
    while (high <= most && fits(high)) {
        low = high;
        high *= 2;
    }
    high = std::min(high - 1, most);
    while (low < high) {
        const std::size_t middle = low + (high - low + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

/// Fills lines word by word. `cut` gives the longest start of a word that makes one line (at
/// least one letter), which is the whole word when it fits.
template <typename Fits, typename Cut>
std::vector<std::string> wrap_words(std::string_view text, Fits fits, Cut cut) {
    std::vector<std::string> lines;
    std::string line;
    for (std::string_view word : split(text, ' ')) {
        if (word.empty()) {
            continue;
        }
        if (!line.empty()) {
            std::string joined = line + ' ' + std::string(word);
            if (fits(joined)) {
                line = std::move(joined);
                continue;
            }
            lines.push_back(std::move(line));
        }
        // An overlong word is measured whole once, then a line at a time.
        if (!fits(word)) {
            for (std::string_view piece = cut(word); piece.size() < word.size();
                 piece = cut(word)) {
                lines.emplace_back(piece);
                word.remove_prefix(piece.size());
            }
        }
        line = word;
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

std::vector<std::string> Ui::wrap(std::string_view content, float max_width) {
    const auto fits = [&](std::string_view part) { return text_width(part) <= max_width; };
    const auto cut = [&](std::string_view word) {
        // A word has no more letters than bytes, and a longer prefix is the whole word.
        const std::size_t count = largest_fitting(
            word.size(), [&](std::size_t n) { return fits(utf8::prefix(word, n)); });
        return utf8::prefix(word, std::max<std::size_t>(count, 1));
    };
    return wrap_words(expand_prompts(content), fits, cut);
}

std::vector<std::string> wrap_lines(std::string_view content, float max_width, std::size_t most) {
    std::vector<std::string> lines = Ui::wrap(content, max_width);
    if (lines.size() <= most) {
        return lines;
    }
    if (most == 0) {
        return {};
    }
    std::string rest = lines[most - 1];
    for (std::size_t i = most; i < lines.size(); ++i) {
        rest += " " + lines[i];
    }
    lines.resize(most);
    lines.back() = Ui::clip(rest, max_width);
    return lines;
}

const std::vector<std::string>& FittedLines::fit(std::string_view content, float max_width,
                                                 std::size_t most) {
    if (content != content_ || max_width != width_ || most != most_) {
        content_ = content;
        width_ = max_width;
        most_ = most;
        lines_ = wrap_lines(content, max_width, most);
    }
    return lines_;
}

std::vector<std::string> wrap_text(std::string_view text, std::size_t columns) {
    columns = std::max<std::size_t>(columns, 1);
    return wrap_words(
        text, [&](std::string_view part) { return part.size() <= columns; },
        [&](std::string_view word) { return word.substr(0, columns); });
}

std::string elide_middle(std::string_view content, std::size_t max_code_points) {
    const std::size_t length = utf8::length(content);
    if (max_code_points >= length) {
        return std::string(content);
    }
    if (max_code_points <= kEllipsis.size()) {
        return std::string(kEllipsis.substr(0, max_code_points));
    }
    const std::size_t room = max_code_points - kEllipsis.size();
    const std::size_t head = room / 3;
    const std::size_t tail_start = utf8::prefix(content, length - (room - head)).size();
    return std::string(utf8::prefix(content, head))
        .append(kEllipsis)
        .append(content.substr(tail_start));
}

std::string Ui::elide(std::string_view content, float max_width) {
    const std::string shown = expand_prompts(content);
    if (text_width(shown) <= max_width) {
        return shown;
    }
    const auto fits = [&](std::size_t n) {
        return text_width(elide_middle(shown, n)) <= max_width;
    };
    return elide_middle(shown, largest_fitting(utf8::length(shown), fits));
}

std::string Ui::clip(std::string_view content, float max_width) {
    const std::string shown = expand_prompts(content);
    if (text_width(shown) <= max_width) {
        return shown;
    }
    const auto fits = [&](std::size_t n) {
        return text_width(std::string(utf8::prefix(shown, n)).append(kEllipsis)) <= max_width;
    };
    const std::string_view kept = utf8::prefix(shown, largest_fitting(utf8::length(shown), fits));
    return std::string(kept.substr(0, kept.find_last_not_of(' ') + 1)).append(kEllipsis);
}

}  // namespace trov
