/*
 * Binds the picker's colour names to palette constants; note that kHover is the palette's outline
 * colour, while kBox takes its kHover.
 */
#pragma once

#include <algorithm>

#include "app/ui/colors.h"

// The car picker's names for the shared palette.
namespace trov::car_picker_colors {

inline constexpr Color kAmber = colors::kAccent;
inline constexpr Color kWhite = colors::kText;
inline constexpr Color kGrey = colors::kDim;
inline constexpr Color kWarning = colors::kBad;
inline constexpr Color kHover = colors::kOutline;
inline constexpr Color kBox = colors::kHover;
inline constexpr Color kEmptyIcon = colors::kSubdued;

// Alpha runs from 0 to 255; 300 becomes 255, as an out-of-range cast is undefined.
inline Color with_alpha(Color colour, float alpha) {
    return colour.with_alpha(static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 255.0f)));
}

}  // namespace trov::car_picker_colors
