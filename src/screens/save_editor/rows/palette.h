#pragma once

#include "core/color.h"

/// The save editor's colours.
namespace trov::save_editor::palette {

inline constexpr Color kPanel{28, 30, 38};
inline constexpr Color kAccent{255, 196, 40};
inline constexpr Color kText{230, 230, 235};
inline constexpr Color kDim{140, 140, 150};
inline constexpr Color kLine{78, 86, 118};
inline constexpr Color kSelected{52, 58, 82};
inline constexpr Color kPressed{62, 70, 100};
inline constexpr Color kWarning{240, 90, 80};
inline constexpr Color kArrowButton{40, 43, 54};
inline constexpr Color kSeparator{34, 37, 48};
inline constexpr Color kEntry{14, 15, 20};
inline constexpr Color kStatus{22, 24, 31};
inline constexpr Color kVeil{0, 0, 0, 120};

}  // namespace trov::save_editor::palette
