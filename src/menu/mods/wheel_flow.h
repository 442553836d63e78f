#pragma once

#include "core/files/read_fn.h"
#include "menu/files/mbl_file.h"

namespace trov::game {

/// Puts the mod wheels for sale on their brand's page of the wheel shop, or on a new brand page,
/// and records them in the wheel plan.
void patch_wheel_flow(const ReadFn& reader, menu::MblFile& flow);

}  // namespace trov::game
