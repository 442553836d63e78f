/*
 * Turns a placement written as words into its fields and back again. Parsing lowers the case,
 * treats tabs and commas as spaces, and takes keywords in any order, with the last of a repeated
 * one winning. Numbers are clamped to fixed ranges, and writing leaves out what has its default
 * value.
 */
#include "input/touch/touch_placement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/text/strings.h"
#include "input/settings/setting_values.h"

namespace trov {
namespace {

using Anchor = TouchPlacement::Anchor;

constexpr float kFurthestOffset = 4000.0f;
// Indexed by the value of Anchor, so the order must follow the enum.
constexpr const char* kAnchorWords[] = {"", "left", "center", "right"};

Anchor anchor_of(std::string_view word) {
    for (const Anchor anchor : {Anchor::left, Anchor::center, Anchor::right}) {
        if (word == kAnchorWords[static_cast<int>(anchor)]) {
            return anchor;
        }
    }
    return word == "centre" ? Anchor::center : Anchor::none;
}

std::optional<float> number_of(std::string_view word) {
    const std::optional<float> number = leading_float(word);
    // Clamping would let a NaN through, so numbers that are not finite are refused first.
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    return std::clamp(*number, -kFurthestOffset, kFurthestOffset);
}

std::string offset_text(float offset) {
    // Whole offsets get no decimals and others one: 40 is written "40" and 12.5 "12.5".
    return strprintf("%.*f", offset == std::round(offset) ? 0 : 1, offset);
}

}  // namespace

TouchPlacement TouchPlacement::parse(std::string_view text) {
    const std::string spaced = replace_all(replace_all(to_lower(text), "\t", " "), ",", " ");
    // The words are views into spaced, which must outlive them.
    std::vector<std::string_view> words = split(spaced, ' ');
    std::erase(words, "");

    TouchPlacement p;
    bool has_height = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // The number is looked at but not consumed; on its own turn it matches no keyword and is
        // passed over.
        const std::optional<float> number = number_of(i + 1 < words.size() ? words[i + 1] : "");
        p.hidden |= word == "hidden";
        p.shown |= word == "shown";
        if (number && anchor_of(word) != Anchor::none) {
            p.anchor = anchor_of(word);
            p.x = *number;
        } else if (number && (word == "top" || word == "bottom")) {
            has_height = true;
            p.from_bottom = word == "bottom";
            p.y = *number;
        } else if (number && word == "size") {
            p.size = std::clamp(*number, kSmallest, kLargest);
        }
    }
    // A position needs both a side and a height. "right 40 size 1.5" keeps the size and drops the
    // offset.
    if (!has_height || p.anchor == Anchor::none) {
        return {.size = p.size, .hidden = p.hidden, .shown = p.shown};
    }
    return p;
}

std::string TouchPlacement::to_string() const {
    std::vector<std::string> words;
    if (anchor != Anchor::none) {
        words = {kAnchorWords[static_cast<int>(anchor)], offset_text(x),
                 from_bottom ? "bottom" : "top", offset_text(y)};
    }
    if (size != 1.0f) {
        words.push_back(strprintf("size %.2f", size));
    }
    if (hidden || shown) {
        words.emplace_back(hidden ? "hidden" : "shown");
    }
    return join(words, " ");
}

}  // namespace trov
