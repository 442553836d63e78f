#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/bytes/bytes.h"
#include "game/ps2save/console_career.h"
#include "game/state/game_state.h"

// The Vexlin edition's console game data: its payload to and from a career state, the thumbnail
// beside the save and the save's title. Main thread only.

namespace trov::game {

struct ZvData;

/// The flag index of a present in the game data: 70 to 73 for the statuses, else its place among
/// the first 70 prize sets of the product configuration; none for any other name.
std::optional<std::size_t> present_flag(const ZvData& data, const std::string& name);

/// Throws FormatError ("GAMEDATA: payload too small", "GAMEDATA: bad counts", "read past end of
/// buffer", or the framing's own); nothing of a partly read state escapes.
GameState import_vexlin_ps2_save(ByteSpan file, const ZvData& data,
                                 const ps2save::ConsoleCareerData& console);
/// The whole game-data file, framed; never fails.
Bytes export_vexlin_ps2_save(const GameState& state, const ZvData& data,
                             const ps2save::ConsoleCareerData& console);

Bytes vexlin_ps2_thumbnail(const GameState& state, const ZvData& data);
/// The arcade cars that no key locks any more, over the five road and dirt classes.
std::uint32_t vexlin_open_car_count(const ZvData& data, const VexlinState& state);
/// The disc's save title (EUC-JP) in Shift_JIS.
Bytes vexlin_save_title_sjis(const ZvData& data);

}  // namespace trov::game
