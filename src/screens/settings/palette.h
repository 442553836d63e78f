#pragma once

#include "core/color.h"

/// The settings screen's colours.
namespace trov::settings::palette {

inline constexpr Color kAccent{255, 196, 40};
inline constexpr Color kText{230, 230, 235};
inline constexpr Color kMuted{140, 140, 150};
inline constexpr Color kRule{78, 86, 118};
inline constexpr Color kBar{28, 30, 38};
inline constexpr Color kFooter{22, 24, 31};
inline constexpr Color kSelect{52, 58, 82};
inline constexpr Color kPressed{62, 70, 100};
inline constexpr Color kRowLine{34, 37, 48};
inline constexpr Color kBox{14, 15, 20};
inline constexpr Color kPad{40, 43, 54};
inline constexpr Color kWarning{240, 90, 80};
inline constexpr Color kLive{90, 210, 120};
inline constexpr Color kShade{0, 0, 0, 120};

}  // namespace trov::settings::palette
