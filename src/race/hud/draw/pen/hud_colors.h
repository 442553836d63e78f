/*
 * Colours shared by the HUD's drawing code, given as red, green, blue and alpha; an alpha of 128
 * lets about half of what lies behind show through.
 */
#pragma once

#include "core/color/color.h"

namespace trov::race::hud_color {

inline constexpr Color kOrange = {208, 128, 24, 255};
inline constexpr Color kAlert = {240, 0, 0, 255};
inline constexpr Color kPanel = {0, 0, 0, 128};
inline constexpr Color kShadow = {0, 0, 0, 192};
inline constexpr Color kFaint = {0, 0, 0, 96};
inline constexpr Color kGrey = {208, 208, 208, 255};
inline constexpr Color kGearbox = {136, 160, 160, 255};
inline constexpr Color kGreen = {73, 204, 43, 255};
inline constexpr Color kTrough = {32, 32, 32, 255};

}  // namespace trov::race::hud_color
