#pragma once

#include "app/ui/colors.h"

/// The save editor's colours: the interface's shared palette, named by what they mark here.
namespace trov::save_editor::palette {

inline constexpr Color kPanel = colors::kPanel;
inline constexpr Color kAccent = colors::kAccent;
inline constexpr Color kText = colors::kText;
inline constexpr Color kDim = colors::kDim;
inline constexpr Color kLine = colors::kOutline;
inline constexpr Color kSelected = colors::kHover;
inline constexpr Color kPressed = colors::kPressed;
inline constexpr Color kWarning = colors::kBad;
inline constexpr Color kArrowButton = colors::kTrack;
inline constexpr Color kSeparator = colors::kRowRule;
inline constexpr Color kEntry = colors::kBackground;
inline constexpr Color kStatus = colors::kStatusBar;
inline constexpr Color kVeil = colors::kVeil;

}  // namespace trov::save_editor::palette
