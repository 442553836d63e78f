#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/screens/lobby/parts/lobby_kinds.h"
#include "net/screens/lobby/parts/lobby_row.h"

namespace trov::lobby {

/// The lobby page's rows in their fixed order: the roster, the screen's roster-panel rows,
/// course, laps, ghost time, the screen's rule rows and car rows, ready or start, and removal.
std::vector<Row> lobby_rows(const Layout& layout);

/// The first row of this kind and, for the screen's rows, this value; 0 when there is none.
int row_index(const std::vector<Row>& rows, Slot slot, std::int32_t value);
/// The last of the screen's rows with this value; -1 when there is none.
int last_row_with(const std::vector<Row>& rows, std::int32_t value);
bool is_screen_row(Slot slot);

/// What the lobby's own rows show.
struct FixedFacts {
    bool hosting = false;
    std::string course_name;
    std::int32_t laps = 0;
    std::int32_t ghost_ms = 0;
    std::string wait;    ///< the relay server's wait for link slots, empty for none
    bool ready = false;  ///< a client that is ready
    bool everyone_ready = false;
    bool can_ready = false;  ///< a client with a player id
};

/// The course, laps, ghost-time and ready rows.
LobbyRow fixed_row(Slot slot, const FixedFacts& facts);

}  // namespace trov::lobby
