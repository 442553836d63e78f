#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::sample {

/// The files of the mod "sample_share", by their path inside the mod's folder: what one player
/// shows the others in an online lobby. A car built on the disc's coupe that rolls on a wheel of
/// the mod, and a striped livery for the disc's coupe, painted over the textures of `coupe_file`
/// (the disc's "cars/day/arden_coupe"). Throws std::runtime_error when that file has no texture
/// a livery can paint.
std::vector<std::pair<std::string, Bytes>> share_mod_files(ByteSpan coupe_file);

}  // namespace trov::sample
