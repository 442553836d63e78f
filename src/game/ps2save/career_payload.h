#pragma once

#include <cstdint>

#include "core/bytes/bytes.h"
#include "game/ps2save/console_career.h"
#include "game/state/game_state.h"

// The console game's career file ("GAMEDATA"): the career state field by field in a version-7
// payload. Export drops what the console cannot hold (mod cars, setups, the championship in
// progress, rows past twelve); import leaves what the file does not hold at a new career's values.

namespace trov::game::ps2save {

/// Throws FormatError: the payload's messages under the name "GAMEDATA", "read past end of
/// buffer", "GAMEDATA: bad counts" and "GAMEDATA: payload too small".
GameState import_console_career(ByteSpan file, const ConsoleCareerData& data);

/// The whole file; does not fail on any career.
Bytes export_console_career(const GameState& state, const ConsoleCareerData& data);

/// The region code that a career file of the region's release carries in its header: the NTSC-U
/// one for any value that is not a region.
std::uint16_t career_region_code(Region region);

/// The garage cars that the console can hold, in garage order, and the ride's place among them
/// (-1 when the ride is not one of them).
std::vector<const GarageCar*> disc_cars(const GameState& state, const data::CarDatabase& database,
                                        std::int32_t* ride = nullptr);

}  // namespace trov::game::ps2save
