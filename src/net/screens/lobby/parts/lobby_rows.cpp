/*
 * Builds the ordered list of lobby-page rows, finds places in it and words the lobby's own rows.
 * The list mixes fixed rows, known by their slot alone, with the screen's rows, which also need
 * their value. fixed_row keeps no state and works from the facts it is given.
 */
#include "net/screens/lobby/parts/lobby_rows.h"

namespace trov::lobby {

// An empty layout gives six rows, with course at 1. One roster value moves course to 2, so places
// must be looked up again when the layout changes.
std::vector<Row> lobby_rows(const Layout& layout) {
    std::vector<Row> all;
    all.push_back({Slot::roster, 0});
    for (const std::int32_t value : layout.roster) {
        all.push_back({Slot::roster_rows, value});
    }
    all.push_back({Slot::course, 0});
    all.push_back({Slot::laps, 0});
    all.push_back({Slot::ghost, 0});
    for (const std::int32_t value : layout.rules) {
        all.push_back({Slot::rule_rows, value});
    }
    for (const std::int32_t value : layout.car) {
        all.push_back({Slot::car_rows, value});
    }
    all.push_back({Slot::ready, 0});
    all.push_back({Slot::kick, 0});
    return all;
}

bool is_screen_row(Slot slot) {
    return slot == Slot::roster_rows || slot == Slot::rule_rows || slot == Slot::car_rows;
}

int row_index(const std::vector<Row>& rows, Slot slot, std::int32_t value) {
    const bool by_value = is_screen_row(slot);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].slot == slot && (!by_value || rows[i].value == value)) {
            return static_cast<int>(i);
        }
    }
    // In a list from lobby_rows this is the roster row, so a miss still gives a valid place.
    return 0;
}

int last_row_with(const std::vector<Row>& rows, std::int32_t value) {
    // Searching from the end matters when panels share a value: one in both the roster and car
    // panels gives the car row.
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        if (is_screen_row(row.slot) && row.value == value) {
            return i;
        }
    }
    return -1;
}

namespace {

LobbyRow ready_row(const FixedFacts& facts) {
    // A wait outranks the other states, so the row stays enabled and a host can cancel even while
    // not everyone is ready.
    if (!facts.wait.empty()) {
        const char* label = facts.hosting ? "Cancel start" : facts.ready ? "Unready" : "Ready";
        return lobby_row_of(0, label, facts.wait + " - the race starts by itself", true, false);
    }
    if (facts.hosting) {
        const bool all = facts.everyone_ready;
        return lobby_row_of(0, "Start race", all ? "Everyone is ready" : "Waiting for players", all,
                            false);
    }
    return lobby_row_of(0, facts.ready ? "Unready" : "Ready", facts.ready ? "Waiting for host" : "",
                        facts.can_ready, false);
}

}  // namespace

LobbyRow fixed_row(Slot slot, const FixedFacts& facts) {
    const bool hosting = facts.hosting;
    switch (slot) {
    case Slot::course:
        return lobby_row_of(0, "Course", facts.course_name, hosting, hosting,
                            hosting ? "{Cross}: choose a course" : "");
    case Slot::laps:
        return lobby_row_of(0, "Laps", std::to_string(facts.laps), hosting, hosting);
    case Slot::ghost: {
        const std::int32_t ghost = facts.ghost_ms;
        return lobby_row_of(0, "Ghost cars",
                            ghost == 0 ? "Never" : "Above " + std::to_string(ghost) + " ms ping",
                            hosting, hosting);
    }
    case Slot::ready:
        return ready_row(facts);
    default:
        // Slots without a case get a default row with no text; the removal row is worded by
        // KickRow::row.
        return {};
    }
}

}  // namespace trov::lobby
