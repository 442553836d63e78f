#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/screens/lobby/parts/lobby_look.h"

namespace trov::lobby {

/// The text fields of the start page.
enum class Edit { address, name, code, server };
/// What confirming an edit goes on to do.
enum class After { nothing, join_code, join_address };

/// The kinds of lobby-page rows, in the order the page lists them.
enum class Slot { roster, roster_rows, course, laps, ghost, rule_rows, car_rows, ready, kick };

/// One lobby-page row: its kind and, for the screen's own rows, the value the screen gave it.
struct Row {
    Slot slot = Slot::roster;
    std::int32_t value = 0;
};

/// The screen's own lobby-page rows, by where they are drawn.
struct Layout {
    std::vector<std::int32_t> roster;  ///< rows in the roster panel
    std::vector<std::int32_t> rules;   ///< rows under the race rules
    std::vector<std::int32_t> car;     ///< rows in the player's car panel
};

/// Hit kinds of the lobby's own drawing.
enum HitKind : int {
    hit_row = 0,
    hit_left = 1,
    hit_right = 2,
    hit_footer = 3,
    hit_code = 4,
    hit_join = 5,
    hit_stay = 6,
};

/// The start page's own rows; the screen's rows follow the relay server's.
enum StartRow : int {
    start_create = 0,
    start_join_code = 1,
    start_host = 2,
    start_join_address = 3,
    start_name = 4,
    start_server = 5,
    start_screen_rows = 6,
};

/// The ghost-car thresholds the host steps through, in milliseconds of ping; 0 is "Never".
inline constexpr std::array<std::uint16_t, 6> kGhostSteps{0, 80, 100, 150, 200, 300};

inline constexpr MenuTint kBlue{color_word(0xFF774118), color_word(0xFFF2A35E)};
inline constexpr MenuTint kRed{color_word(0xFF2E2269), color_word(0xFF7D70F1)};
inline constexpr MenuTint kGreen{color_word(0xFF394C17), color_word(0xFF97D365)};
inline constexpr MenuTint kMuted{color_word(0xFF3D2B20), color_word(0xFF96755E)};
inline constexpr Color kLobbyBorder = color_word(0xFF755137);

/// Roster lines are this many canvas units apart, and this many show at once.
inline constexpr float kLineHeight = 14;
inline constexpr int kRosterLines = 8;

}  // namespace trov::lobby
