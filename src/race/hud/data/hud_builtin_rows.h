#pragma once

#include <span>

#include "race/hud/data/hud_rows.h"

namespace trov::race {

/// The rows built into the program; empty for modes 3, 5, 10 and above 15.
std::span<const HudRow> builtin_hud_rows(HudMode mode);

}  // namespace trov::race
