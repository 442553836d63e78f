/*
 * Drops any pending game result, then builds the race screen from the request and pushes it.
 */
#include "app/app.h"
#include "race/screen/race_screen.h"
#include "screens/quick_race/launch/quick_launch.h"

namespace trov::quick_launch {

void launch(App& app, const menu::flow::GameRequest& request) {
    (void)menu::flow::take_game_result();
    app.push(race_screen::make_menu_race_screen(request));
}

}  // namespace trov::quick_launch
