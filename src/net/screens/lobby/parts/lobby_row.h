#pragma once

#include <cstdint>
#include <string>

#include "app/ui/colors.h"

namespace trov {

/// One row of the lobby's start page that the screen adds, or of the lobby page.
struct LobbyRow {
    std::int32_t id = 0;  ///< what the screen's action receives
    std::string label;
    std::string value;
    bool enabled = true;      ///< can be acted on; drawn bright
    bool adjustable = false;  ///< left and right change the value
    bool opens_page = false;
    float extra_width = 0;  ///< room the screen draws into after the value
    std::string hint;       ///< the footer's text while the row is selected
    Color hint_color = colors::kDim;
};

LobbyRow lobby_row_of(std::int32_t id, std::string label, std::string value, bool enabled,
                      bool adjustable, std::string hint = {});

/// A player's car as the roster shows it.
struct RosterCar {
    std::string car;
    std::uint32_t paint = 0;
    bool has_paint = false;
    bool not_allowed = false;
};

/// A line of the roster's extra section, below the players.
struct RosterExtra {
    std::string name;
    std::string car;
    std::string status;
    std::uint32_t paint = 0;
    bool has_paint = false;
    bool not_allowed = false;
};

}  // namespace trov
