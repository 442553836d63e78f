/*
 * Checks the scene of cars built for the prize roulette. A show is queued, next_presentation()
 * makes it the current one, and car_get_scene() then fills the scene from that show's roulette and
 * car list. The roulette moves only when step() is called, so the tests decide which moment the
 * scene captures.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "core/process/environment.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/pages/car_get_scene.h"
#include "menu/career/pages/career_shows.h"
#include "menu/career/zv_mode_session.h"
#include "tests/menu/career/sample_career.h"

namespace trov::game {
namespace {

class CarGetScene : public testing::Test {
protected:
    CarGetScene() {
        // Cleared before the career starts, so a value inherited from the environment does not
        // carry into these tests.
        unset_env("TROV_ZVMODE_PRIZE_FRAME");
        career.start();
    }

    /// A roulette over the first two dealer cars, the second won.
    void show_roulette() {
        const auto& dealers = zv_menu::menu_state().session->mode.data->catalog.dealer_cars;
        ASSERT_GE(dealers.size(), 2u);
        zv_menu::Show show;
        show.control = show.page = "car_get";
        show.cars = {dealers[0].label, dealers[1].label};
        // One paint for two cars: the first gets 1 and the second, which has no entry, falls back
        // to 0.
        show.paints = {1};
        show.chosen = 1;
        zv_menu::menu_state().shows.push_back(show);
        ASSERT_TRUE(zv_menu::next_presentation());
    }

    test::SampleCareer career;
};

TEST_F(CarGetScene, WithoutARouletteOnScreenTheSceneIsEmpty) {
    menu::models::CarGetScene scene;
    // Filled beforehand to show that a refused call also resets the scene, rather than leaving the
    // cars of an earlier one.
    scene.cars.resize(2);
    scene.flash = 1;
    EXPECT_FALSE(car_get_scene(scene));
    EXPECT_TRUE(scene.cars.empty());
    EXPECT_EQ(scene.flash, 0);
    EXPECT_EQ(scene.up.y, 1);
}

TEST_F(CarGetScene, EveryCandidateStandsOnTheRingUntilTheOthersSinkAway) {
    show_roulette();
    // A reference into the current show, so stepping it changes what the next car_get_scene() call
    // sees.
    CarGetRoulette& roulette = zv_menu::menu_state().show->roulette;
    roulette.step();
    menu::models::CarGetScene scene;
    ASSERT_TRUE(car_get_scene(scene));
    ASSERT_EQ(scene.cars.size(), 2u);
    EXPECT_EQ(scene.cars[0].colour, 1);
    EXPECT_EQ(scene.cars[1].colour, 0) << "a candidate past the paints comes in its first";
    // The up vector may tilt in y and z but must keep unit length.
    EXPECT_FLOAT_EQ(std::hypot(scene.up.y, scene.up.z), 1);
    EXPECT_EQ(scene.floor_drop, -0.005f);

    // The cap stops a roulette that never finishes from hanging the test; the assertion after the
    // loop tells the two exits apart.
    for (int frame = 0; frame < 2000 && !roulette.done; ++frame) {
        roulette.step();
    }
    ASSERT_TRUE(roulette.done);
    ASSERT_TRUE(car_get_scene(scene));
    // Only the winner is left, so the scene's car 0 is the show's car 1.
    ASSERT_EQ(scene.cars.size(), 1u);
    EXPECT_TRUE(scene.cars[0].highlighted);
    EXPECT_EQ(scene.cars[0].label, zv_menu::menu_state().show->cars[1]);
    EXPECT_EQ(scene.cars[0].position.y, 0);
    EXPECT_EQ(roulette.shown(), 1);
}

}  // namespace
}  // namespace trov::game
