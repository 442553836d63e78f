#pragma once

#include <cstdint>

namespace trov {

/// What a side page of the online screen hands back from a frame: the car rules, allowed tyres,
/// car settings and CPU cars pages own their cursors and what they edit, but not the lobby's
/// pages, the session or the configuration, so the screen carries these out. One shape for
/// every page, so that one carry serves them all.
struct SidePageCommand {
    enum class Kind {
        none,
        to_lobby,          ///< back to the lobby page, the cursor on the row `lobby_row`
        to_page,           ///< another side page: `page`
        settings_changed,  ///< the host's rules or lineup changed: send them and remember
        car_changed,       ///< the player's car settings changed: announce the car and remember
        pick_cpu_car,      ///< the car picker for the CPU car `opponent`
        copy_code,         ///< the session code to the clipboard
    };

    Kind kind = Kind::none;
    int page = 1;
    std::int32_t lobby_row = 0;  ///< a lobby row id
    int opponent = -1;

    static SidePageCommand to_lobby(std::int32_t row) { return {Kind::to_lobby, 1, row}; }
    static SidePageCommand to_page(int shown) { return {Kind::to_page, shown}; }
    static SidePageCommand pick_cpu_car(int index) { return {Kind::pick_cpu_car, 1, 0, index}; }
    static SidePageCommand of(Kind kind) { return {kind}; }
};

}  // namespace trov
