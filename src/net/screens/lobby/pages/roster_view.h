#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/input/pointer_input.h"
#include "net/screens/lobby/pages/lobby_widgets.h"
#include "net/screens/lobby/parts/lobby_row.h"

namespace trov {

namespace net {
class Session;
}

namespace lobby {

/// The roster panel's list of players and the screen's extra lines below them, eight lines at a
/// time: its scroll position, the drag that moves it, and its drawing. Main thread only.
class RosterView {
public:
    /// The list on the canvas; drags and the wheel scroll it only from in here.
    static constexpr UiRect kView{30, 60, 289, 112};

    /// Which lines show now, for `players` roster players: players [first, player_end) and
    /// extra lines [extras_first, extras_end).
    struct Window {
        int first = 0;
        int player_end = 0;
        int extras_first = 0;
        int extras_end = 0;
    };

    /// What the screen says of the lines that show, in the order of `window`.
    struct Content {
        std::string extra_title;
        std::vector<RosterCar> cars;  ///< one per shown player
        std::vector<bool> ready;      ///< one per shown player
        std::vector<RosterExtra> extras;
        std::int32_t ghost_ms = 0;
        int total = 0;  ///< players and extra lines
    };

    void clamp(int lines);
    /// Left and right on the roster row: 14 units a step.
    void scroll_by(int step, int lines);
    /// A drag, wheel step or drag end; false for any other action.
    bool pointer(const PointerInput::Action& action, const PointerInput& input);
    void reset();

    Window window(int players) const;
    /// The list, its scroll bar and, with 9 lines or more, the "Scroll grid" row as row 0.
    void draw(const Canvas& canvas, const net::Session& session, const Content& content,
              bool selected);

    float scroll() const { return scroll_; }
    void set_scroll(float scroll) { scroll_ = scroll; }
    float drag_anchor() const { return drag_anchor_; }
    void end_drag() { drag_anchor_ = -1; }

private:
    void draw_heading(Ui& ui, int players, const Content& content) const;
    float draw_players(const Canvas& canvas, const net::Session& session, const Content& content);
    float draw_extras(Ui& ui, float y, int players, const Content& content) const;
    void draw_scroll_row(const Canvas& canvas, int total, bool selected) const;

    float scroll_ = 0;
    float drag_anchor_ = -1;
};

}  // namespace lobby
}  // namespace trov
