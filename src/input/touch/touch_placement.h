#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trov {

/// Where the player has put one group of controls: "right 40 bottom 30 size 1.25". Offsets run
/// from the screen's inner edges to the group's centre, in right-handed terms.
struct TouchPlacement {
    enum class Anchor : std::uint8_t { none, left, center, right };

    static constexpr float kSmallest = 0.5f;
    static constexpr float kLargest = 2.0f;

    /// `none`: the group has not been moved.
    Anchor anchor = Anchor::none;
    bool from_bottom = true;
    float x = 0.0f;
    float y = 0.0f;
    float size = 1.0f;
    bool hidden = false;
    /// Shows a group that is hidden by default.
    bool shown = false;

    /// Never fails: words that make no sense are skipped.
    static TouchPlacement parse(std::string_view text);
    std::string to_string() const;
    bool is_default() const { return anchor == Anchor::none && size == 1.0f && !hidden && !shown; }

    bool operator==(const TouchPlacement&) const = default;
};

}  // namespace trov
