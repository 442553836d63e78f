#pragma once

#include "app/ui/colors.h"

// The mods screen's names for the shared palette.
namespace trov::mods_colors {

inline constexpr Color kPane = colors::kPane;
inline constexpr Color kRow = colors::kIdle;
inline constexpr Color kSelectedRow = colors::kHover;
inline constexpr Color kHeldRow = colors::kPressed;
inline constexpr Color kStatus = colors::kStatusBar;

}  // namespace trov::mods_colors
