#pragma once

#include "core/files/read_fn.h"
#include "menu/files/mbl_file.h"

namespace trov::game {

/// Adds the mod cars to the dealer pages of the career flow: on their maker's page, or on a new
/// maker page of their region, and records what it added in the plan.
void patch_zv_flow(const ReadFn& reader, menu::MblFile& flow);

}  // namespace trov::game
