#pragma once

#include <cstdint>

#include "app/ui/colors.h"
#include "core/color/color.h"

namespace trov {

/// A colour given as one word, 0xAABBGGRR.
constexpr Color color_word(std::uint32_t word) {
    return {static_cast<std::uint8_t>(word & 0xFFu), static_cast<std::uint8_t>((word >> 8) & 0xFFu),
            static_cast<std::uint8_t>((word >> 16) & 0xFFu),
            static_cast<std::uint8_t>((word >> 24) & 0xFFu)};
}

/// A fill and the edge drawn around it.
struct MenuTint {
    Color fill;
    Color edge;
};

/// The colours that mean something in the lobby and its screen's side pages.
namespace lobby_look {

inline constexpr Color kText = colors::kText;
inline constexpr Color kAccent = colors::kAccent;
inline constexpr Color kMutedText = colors::kDim;
inline constexpr Color kError = colors::kBad;
inline constexpr Color kOk = colors::kGood;
inline constexpr Color kPaleGreen = color_word(0xFFD3FABB);
inline constexpr Color kLightRed = color_word(0xFFC4C4FF);
/// Fills without meaning: panels, stripes, idle cards.
inline constexpr Color kPanel = color_word(0xFF1E1713);
inline constexpr Color kDark = color_word(0xFF14100D);
inline constexpr Color kStripe = color_word(0xFF2A211B);
inline constexpr Color kOwnLine = color_word(0xFF2A3A4A);
inline constexpr Color kSelection = color_word(0xFF4A3420);

}  // namespace lobby_look
}  // namespace trov
