#pragma once

// Tiny files that use every feature of their formats. The disc's own are too large to mutate well.

#include <vector>

#include "core/bytes/bytes.h"

namespace trov::fuzz {

std::vector<Bytes> texture_set_seeds();
std::vector<Bytes> model_seeds();
std::vector<Bytes> prize_scene_seeds();

}  // namespace trov::fuzz
