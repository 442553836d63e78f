#pragma once

#include "core/bytes/bytes.h"
#include "disc/release/region.h"
#include "game/state/game_state.h"

namespace trov::data {
class CarDatabase;
}

// The console's setting file: one stored car setup as a 464-byte car record in a version-1
// payload.

namespace trov::game::ps2save {

/// Throws FormatError "setting file: ..." for a damaged file.
SettingFile import_console_setting(ByteSpan file, const data::CarDatabase& database);

/// 576 bytes; the region code tells the Japanese release from the others.
Bytes export_console_setting(const SettingFile& setting, const data::CarDatabase& database,
                             Region region);

}  // namespace trov::game::ps2save
