/*
 * Gives the interface's colours names as compile-time constants, so a change here reaches every
 * place that uses the name.
 */
#pragma once

#include "core/color/color.h"

/// The palette that every screen of the program's own interface shares.
namespace trov::colors {

inline constexpr Color kAccent{255, 196, 40};
inline constexpr Color kText{230, 230, 235};
inline constexpr Color kDim{140, 140, 150};
inline constexpr Color kOutline{78, 86, 118};
inline constexpr Color kGood{90, 210, 120};
inline constexpr Color kBad{240, 90, 80};

// From here to `kSelected` each colour is lighter than the one before, so a widget brightens from
// idle through hover and pressed to selected.
inline constexpr Color kBackground{14, 15, 20};
inline constexpr Color kPane{20, 22, 29};
inline constexpr Color kIdle{24, 26, 34};
inline constexpr Color kPanel{28, 30, 38};
inline constexpr Color kHover{52, 58, 82};
inline constexpr Color kPressed{62, 70, 100};
inline constexpr Color kSelected{70, 78, 108};
inline constexpr Color kTrack{40, 43, 54};
inline constexpr Color kRowRule{34, 37, 48};
inline constexpr Color kStatusBar{22, 24, 31};
inline constexpr Color kSubdued{50, 54, 70};
inline constexpr Color kBackdropTop{24, 28, 40};
inline constexpr Color kBackdropBottom{8, 9, 12};
// The fourth number is alpha: 120 of 255 lets about 53 % of the picture below through, and the 170
// of the next one a third.
inline constexpr Color kVeil{0, 0, 0, 120};
inline constexpr Color kDarkVeil{0, 0, 0, 170};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

}  // namespace trov::colors
