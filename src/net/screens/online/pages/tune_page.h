#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/state/game_state.h"
#include "net/screens/online/lobby_rows.h"
#include "net/screens/online/pages/side_page_command.h"

namespace trov {

class App;
class Ui;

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
    void follow_cursor(int rows);

    float drag_anchor_ = -1;
};

}  // namespace trov
