#pragma once

#include <string>

#include "core/files/read_fn.h"
#include "disc/mods/mod_wheel.h"
#include "menu/pages/menu_scene.h"

namespace trov::game {

inline constexpr std::uint32_t kWheelThumbnailSide = 52;

/// Box-averages RGBA texels down to a square of `kWheelThumbnailSide`.
menu::MenuImage shrink_to_thumbnail(std::uint32_t width, std::uint32_t height,
                                    const std::vector<std::uint32_t>& texels);

/// A thumbnail of the largest texture of the wheel's menu model, which must be a wheel of the
/// disc: a new image of the scene, or -1.
int wheel_thumbnail(const ReadFn& reader, menu::MenuScene& scene, const ModWheelDef& wheel);

}  // namespace trov::game
