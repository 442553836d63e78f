#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/pointer_input.h"

#include "net/screens/online/pages/side_page_command.h"
#include "net/screens/online/rows/lobby_rows.h"
#include "screens/race_setup/opponent_grid.h"

namespace trov {

class App;
class Ui;

/// The host's CPU cars: the lineup it builds on the CPU CARS page, how it travels in the race
/// settings with each car's record, and a client's read-only view of what the host sent. It owns
/// both grids and the page's cursor and scroll. Main thread only.
class CpuLineup {
public:
    using Command = SidePageCommand;

    OpponentGrid grid;  ///< the host's lineup, saved in [online_cpu]
    OpponentGrid view;  ///< a client's copy of the host's lineup
    int row = 0;
    float scroll = 0;

    /// The places of the lobby's course left beside the players, as the host's grid takes them.
    void set_room(int room);

    /// The host's lineup into the settings and each CPU car's record into the session; nothing
    /// on a client.
    void fill_settings(LobbyRows::Context& context, net::Settings& settings);
    /// A client's view rebuilt from the session's settings and CPU car records.
    void sync_view(const net::Session& session);

    /// The page's rows: the count row while there is room, then the place and skill rows and
    /// the grid rows once a CPU car shows.
    static int rows_of(const OpponentGrid& shown);
    /// The rows' height, and the scroll held to it; `keep_cursor` brings the cursor row into
    /// the view.
    void clamp_scroll(const OpponentGrid& shown, bool keep_cursor);

    /// One frame of the page: pointer actions, then the buttons. `hosting` allows changes.
    Command update(App& app, MenuInput& input, PointerInput& pointer, const HitList& hits,
                   bool hosting);
    /// Left and right or Cross on a row: changes the lineup or asks for an opponent's car.
    Command act(App* app, int row, int dx, bool cross, bool hosting);
    void draw(App& app, Ui& ui, HitList& hits, const PointerInput& pointer, bool hosting,
              int players);

    OpponentGrid& shown(bool hosting) { return hosting ? grid : view; }

private:
    /// What a frame's pointer actions asked: to close the page, a changed setting, or an answer
    /// that the frame returns at once (an opponent's car to pick, the code to copy).
    struct Pointed {
        bool close = false;
        bool changed = false;
        std::optional<Command> answer;
    };

    Pointed take_pointer(App& app, PointerInput& pointer, const HitList& hits, bool hosting,
                         int rows);
    /// Back, drags and the wheel, which move the view or close the page; false for the actions
    /// that point at a hit.
    bool move_view(const PointerInput::Action& action, bool& close);
    /// A hover or tap on a hit: the footer's settings, the code, or a row and its arrows.
    Command press(App& app, const PointerInput::Action& action, const HitList::Hit& hit,
                  bool hosting, int rows);
    /// The pad's cursor and its left, right and Cross on the cursor row.
    Command take_buttons(App& app, MenuInput& input, OpponentGrid& lineup, int rows, bool hosting);

    float drag_anchor_ = -1;
};

}  // namespace trov
