#pragma once

#include "core/bytes/bytes.h"
#include "model/prize/prm.h"

namespace trov::sample {

/// Writes a prize scene. A track of one key is stored as fixed, whatever `flags` says; two animated
/// tracks must be of one length.
Bytes write_prize_scene(const prm::PrmFile& scene);

}  // namespace trov::sample
