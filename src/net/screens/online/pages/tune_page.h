#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/state/game_state.h"
#include "net/screens/online/pages/side_page_command.h"
#include "net/screens/online/rows/lobby_rows.h"

namespace trov::data {
class CarDatabase;
}

namespace trov {

class App;
class Ui;
struct SideAct;

namespace lobby {
struct DrawnRow;
}

/// The CAR SETTINGS side page: the player's lobby tune of a tunable car, edited with the career's
/// setting sliders on a copy of the car, for online races only. It owns the page's cursor and
/// scroll; the tune itself is the car choice's. Main thread only.
class TunePage {
public:
    static constexpr int kPage = 6;
    static constexpr int kShown = 16;
    /// The page's extra rows after the settings.
    enum Item : int { reset_stock = -1, reset_garage = -2, back = -3 };

    struct TuneItem {
        const char* label;
        const char* slider;
        const char* setting;
    };
    static const std::array<TuneItem, 39>& tune_items();

    using Command = SidePageCommand;

    int row = 0;
    int top = 0;

    /// The car as it is on its own and the car with the lobby tune; false when the chosen car
    /// cannot be tuned here.
    static bool tuning_cars(LobbyRows::Context& context, game::GarageCar& base,
                            game::GarageCar& tuned);
    static std::vector<int> tune_rows(LobbyRows::Context& context, const game::GarageCar& base,
                                      const game::GarageCar& tuned);
    /// `locked`: a ready client may not change its car.
    Command act(App* app, LobbyRows::Context& context, int item, int dx, bool cross, bool locked);

    Command update(App& app, LobbyRows::Context& context, MenuInput& input, PointerInput& pointer,
                   const HitList& hits, bool locked);
    void draw(Ui& ui, HitList& hits, const PointerInput& pointer, LobbyRows::Context& context,
              bool locked);

private:
    /// What a frame's input acts on: the page's rows and whether the car may change.
    struct PageAct {
        App& app;
        LobbyRows::Context& context;
        const std::vector<int>& items;
        bool locked;
    };
    /// What the rows are drawn from: the car on its own and tuned, and which reset is in use.
    struct RowFacts {
        const data::CarDatabase& db;
        const game::GarageCar& base;
        const game::GarageCar& tuned;
        bool tuned_apart;  ///< The lobby tune differs from the car's own settings.
        bool stock_in_use;
        bool locked;
    };

    /// The pointer's taps, drags and wheel over the rows; `closing` when it closed the page.
    Command take_pointer(const PageAct& acting, PointerInput& pointer, const HitList& hits,
                         bool& closing);
    Command act_on(const PageAct& acting, const SideAct& request);
    /// Left and Right change the row's setting, L1 and R1 by ten; Cross takes a reset or Back.
    Command take_keys(const PageAct& acting, MenuInput& input);
    lobby::DrawnRow drawn_row(const RowFacts& facts, int i, int item) const;
    /// The rows' count when they scroll, and what the car's settings or the host's rules say.
    void draw_notes(Ui& ui, const RowFacts& facts, const std::vector<int>& items,
                    bool stock_only) const;
    void follow_cursor(int rows);

    float drag_anchor_ = -1;
};

}  // namespace trov
