#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::sample {

/// The files of the sample mod "sample_bodyshop", by their path inside the mod's folder: a car
/// that brings its own body as a GLB (paint, glass, lamps and a livery-painted picture) on a
/// wheel that brings its own glTF rim.
std::vector<std::pair<std::string, Bytes>> body_shop_mod_files();

}  // namespace trov::sample
