#pragma once

#include <span>

#include "core/bytes/bytes.h"
#include "race/hud/data/hud_data.h"
#include "race/hud/events/hud_run.h"

// The HUD's layouts: for each mode a list of rows that place its elements in a 640 by 448 frame.
// Thirteen modes have rows built in; a disc of the Vexlin edition may bring rows of its own, held
// in one process-wide store that the main thread fills and reads.

namespace trov {
class Vfs;
}

namespace trov::race {

struct HudRow {
    static constexpr std::uint8_t kAnyCondition = 127;
    static constexpr std::uint8_t kSideStick = 0x04;  ///< Of an anchor: stick to the screen side.

    std::uint8_t part = 0;
    std::uint8_t slot = 0;
    /// 127 any, else the row applies only when it equals the lookup value: 0 in-car, 1 chase.
    std::uint8_t cond = kAnyCondition;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t w = 0;  ///< Also a width limit, or for the rank and map a size in percent.
    std::int16_t h = 0;
    /// Low two bits: 0 the coordinate is the left (top) edge, 1 the right (bottom), 2 or 3 the
    /// centre; `kSideStick` as above.
    std::uint8_t x_anchor = 0;
    std::uint8_t y_anchor = 0;
};

/// The rows of a mode: the disc's when the store has an entry for it, else the built-in ones.
std::span<const HudRow> hud_layout(HudMode mode);

/// The first row of the part, of the slot (any when negative), whose condition matches `value`.
const HudRow* hud_row(HudMode mode, std::uint8_t part, int slot, int value);
/// The same over the built-in rows alone.
const HudRow* hud_builtin_row(HudMode mode, std::uint8_t part, int slot, int value);

/// Reads "database/racemode.db" and "database/racedetail.db" into a new store and installs it.
/// False, with the store unchanged, for a damaged table.
bool set_hud_tables(ByteSpan racemode, ByteSpan racedetail);
void clear_hud_tables();

/// What a race does when it first loads its HUD: back to the built-in rows, then, on a disc of the
/// Vexlin edition, its "database/racemode.db" and "database/racedetail.db". A disc whose tables
/// cannot be read keeps the built-in rows, with a warning.
void load_hud_tables(const Vfs& vfs, bool vexlin_edition);

/// The facts a run's HUD mode is chosen from.
struct HudModeSelect {
    HudRun run = HudRun::race;
    std::int32_t laps = 0;
    std::uint32_t time_limit = 0;   ///< Whole minutes; 0 none.
    std::uint8_t side_by_side = 1;  ///< The split halves stand side by side; 1 without a split.
    std::uint8_t replay = 0;        ///< 0 live, 1 replay playback, 2 a demo.
    std::uint8_t replay_split = 0;  ///< A battle's replay shown split.
};

HudMode hud_mode(const HudModeSelect& select);

/// The lines of the lap-time list.
int lap_list_lines(int laps);

/// Empty for a line without a label.
const char* time_line_label(TimeLine line);

}  // namespace trov::race
