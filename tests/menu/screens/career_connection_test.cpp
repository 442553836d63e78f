/*
 * Puts one car into a sample career's garage, connects the career to the menus and checks what a
 * garage car widget is then given to show.
 */
#include <gtest/gtest.h>

#include "menu/career/zv_mode_session.h"
#include "menu/models/menu_career.h"
#include "menu/screens/career_connection.h"
#include "tests/menu/career/sample_career.h"

namespace trov::menu::screens {
namespace {

TEST(CareerConnection, AGarageCarWidgetShowsTheRiddenCarWithItsDirt) {
    test::SampleCareer career;
    game::ZvModeSession& session = career.start();
    game::GarageCar car;
    car.code = "arden_lark_00";
    car.color = 1;
    car.wheel = "worn";
    car.condition.dirt = 0.5f;
    session.mode.state.garage = {car};
    // An index into the garage, here its only car.
    session.mode.state.ride = 0;
    // The widget's question below goes to the shared menu_career(), which this call ties to the
    // session.
    connect_career_to_menus();

    models::WidgetCar shown;
    ASSERT_TRUE(models::menu_career().car_for_widget("hm/hm", "car_render_garage", shown));
    EXPECT_EQ(shown.label, "arden_lark_00");
    EXPECT_EQ(shown.colour, 1);
    EXPECT_EQ(shown.wheel, "worn");
    // The dirt dims the showroom's reflection and light.
    EXPECT_FLOAT_EQ(shown.fade_out, 0.5f);
}

}  // namespace
}  // namespace trov::menu::screens
