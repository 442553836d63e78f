#pragma once

#include "app/ui/colors.h"

// The mods screen's own shades beside the shared palette.
namespace trov::mods_colors {

inline constexpr Color kPane{20, 22, 29};
inline constexpr Color kRow{24, 26, 34};
inline constexpr Color kSelectedRow = colors::kHover;
inline constexpr Color kHeldRow = colors::kPressed;
inline constexpr Color kStatus = colors::kStatusBar;

}  // namespace trov::mods_colors
