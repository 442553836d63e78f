#pragma once

#include "core/bytes/bytes.h"

// The pictures that the console shows for a save in its memory-card browser: the icon
// description "icon.sys" and one small 3D icon.

namespace trov::sample {

/// The name of the career save's icon in the disc's "menu/icon/".
inline constexpr const char* kSaveIconName = "ICON_kelvo.ico";
/// The Vexlin edition's own icon beside it, which its saves carry.
inline constexpr const char* kVexlinSaveIconName = "vexlin.ico";

/// 964 bytes starting "PS2D": background colours, lights, a title and the icon's names.
Bytes save_icon_sys();

/// A spinning diamond with a painted texture of 128 by 128.
Bytes save_icon();

}  // namespace trov::sample
