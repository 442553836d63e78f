#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/screens/lobby/parts/lobby_kinds.h"
#include "net/screens/lobby/parts/lobby_row.h"

namespace trov {

class Ui;
struct UiRect;

namespace net {
struct Player;
}

namespace lobby {

/// What the lobby shows of the game: the screen's own rows on the start and lobby pages, the
/// course and car cards, the roster's cars and the lines below the players, the car announced
/// when a session opens, and why this player may not ready up. Everything is asked afresh each
/// time it is drawn or checked. The screen over the lobby supplies one that outlives the lobby.
/// Main thread only.
class GameView {
public:
    virtual ~GameView() = default;

    virtual std::string start_hint() { return {}; }
    virtual std::vector<LobbyRow> start_rows() { return {}; }
    /// A start row pressed (`step` 0) or changed (-1, +1).
    virtual void start_row_action(std::int32_t, int) {}

    virtual Layout lobby_layout() = 0;
    virtual LobbyRow lobby_row(std::int32_t value) = 0;
    /// Draws into a row's room after its value.
    virtual void draw_row_extra(Ui&, std::int32_t, float, float, bool) {}
    /// Why the player's car panel is marked; empty when it is not.
    virtual std::string car_warning() { return {}; }
    virtual void draw_course_card(Ui&, const std::string&, const UiRect&) {}
    /// The car card's name; empty hides the card.
    virtual std::string car_card_name() { return {}; }
    virtual void draw_car_card(Ui&, const UiRect&) {}

    /// The car label and paint announced when a session opens.
    virtual std::string roster_label() { return {}; }
    virtual std::int32_t roster_paint() { return 0; }
    virtual RosterCar roster_car(const net::Player& player);
    virtual std::string roster_extra_title() { return {}; }
    virtual std::int32_t roster_extra_count() { return 0; }
    virtual std::vector<RosterExtra> roster_extras(int, int) { return {}; }

    /// Why this player's own car may not race; empty when it may.
    virtual std::string ready_problem() { return {}; }
    /// Why this machine cannot race the others' cars or the host's course; empty when it can.
    virtual std::string remote_problem() { return {}; }
};

}  // namespace lobby
}  // namespace trov
