#pragma once

#include "app/ui/colors.h"

/// The settings screen's colours: the interface's shared palette, named by what they mark here.
namespace trov::settings::palette {

inline constexpr Color kAccent = colors::kAccent;
inline constexpr Color kText = colors::kText;
inline constexpr Color kMuted = colors::kDim;
inline constexpr Color kRule = colors::kOutline;
inline constexpr Color kBar = colors::kPanel;
inline constexpr Color kFooter = colors::kStatusBar;
inline constexpr Color kSelect = colors::kHover;
inline constexpr Color kPressed = colors::kPressed;
inline constexpr Color kRowLine = colors::kRowRule;
inline constexpr Color kBox = colors::kBackground;
inline constexpr Color kPad = colors::kTrack;
inline constexpr Color kWarning = colors::kBad;
inline constexpr Color kLive = colors::kGood;
inline constexpr Color kShade = colors::kVeil;

}  // namespace trov::settings::palette
