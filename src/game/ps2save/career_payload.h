#pragma once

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

/// The garage cars that the console can hold, in garage order, and the ride's place among them
/// (-1 when the ride is not one of them).
std::vector<const GarageCar*> disc_cars(const GameState& state, const data::CarDatabase& database,
                                        std::int32_t* ride = nullptr);

}  // namespace trov::game::ps2save
