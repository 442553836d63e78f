/*
 * Checks what the career draws in place of art from the disc. hide_art() decides from the page and
 * the widget's class name whether the disc's own art is left out. car_for_widget() picks the car
 * for such a widget from the session, be it the dealer's, a chosen garage car or the ridden one,
 * and writes it to its output arguments, with wheel and dirt optional.
 */
#include <gmock/gmock.h>

#include "menu/career/career_menu_state.h"
#include "menu/career/pages/career_widgets.h"
#include "menu/career/session_start.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/element.h"
#include "tests/menu/career/sample_career.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::game::zv_menu {
namespace {

menu::Element widget(std::string name) {
    // Only the class name is set, the one property these tests vary.
    menu::Element element;
    element.class_name = std::move(name);
    return element;
}

class CareerWidgets : public testing::Test {
protected:
    test::SampleCareer career;
};

TEST_F(CareerWidgets, TheCareerDrawsWhereTheDiscArtIsLeftOut) {
    EXPECT_TRUE(hide_art("cd/arden_car", widget("car_render_buy")));
    EXPECT_TRUE(hide_art("cd/arden_car", widget("car_color_box")));
    EXPECT_TRUE(hide_art("trophy_get", widget("render_model")));
    // The same widget is hidden on the trophy page, so the class name alone does not decide.
    EXPECT_FALSE(hide_art("map", widget("render_model")));
    EXPECT_FALSE(hide_art("map", menu::Element{}));
}

TEST_F(CareerWidgets, CarWidgetsShowTheDealerGarageAndRiddenCars) {
    std::string label;
    std::int32_t paint = -1;
    // False without a session, and again below with a session that has no dealer car yet.
    EXPECT_FALSE(car_for_widget("cd/arden_car", "car_render_buy", label, paint));
    std::string error;
    const ReadFn read = [](const std::string& path) { return test::sample_vfs().read(path); };
    ASSERT_TRUE(start_session(read, &error)) << error;
    ZvModeSession& session = *menu_state().session;
    EXPECT_FALSE(car_for_widget("cd/arden_car", "car_render_buy", label, paint));
    session.dealer_car = "dealer";
    session.dealer_paint = 2;
    ASSERT_TRUE(car_for_widget("cd/arden_car", "car_render_buy", label, paint));
    EXPECT_EQ(std::tie(label, paint), std::tuple("dealer", 2));

    GarageCar first;
    first.code = "first";
    first.condition.dirt = 3;
    first.wheel = "worn";
    GarageCar second;
    second.code = "second";
    second.color = 1;
    session.mode.state.garage = {first, second};
    session.mode.state.wheels = {"owned"};
    // The two indices point at different cars, so the label shows which one a widget follows: the
    // garage widget takes wheel_car, giving "second", and the tuning widget takes ride, giving
    // "first".
    session.mode.state.ride = 0;
    session.wheel_car = 1;
    std::string wheel;
    float dirt = -1;
    ASSERT_TRUE(car_for_widget("hm/hm_car", "car_render_garage", label, paint, &wheel, &dirt));
    EXPECT_EQ(std::tie(label, paint), std::tuple("second", 1));
    ASSERT_TRUE(car_for_widget("ts/ts", "car_render_tune", label, paint, &wheel, &dirt));
    EXPECT_EQ(label, "first");
    // The stored dirt of 3 comes out as a drawing strength of 0.8, not as the raw value.
    EXPECT_EQ(dirt, 0.8f);
    EXPECT_EQ(wheel, "worn");
    session.wheel_car = 0;
    // Column 0 is the entry for no wheel, so column 1 is the first owned one. It replaces the
    // car's own "worn" in the preview.
    session.wheel_column = 1;
    ASSERT_TRUE(car_for_widget("hm/hm_wheel", "car_render_wheel", label, paint, &wheel));
    EXPECT_EQ(wheel, "owned");
    EXPECT_FALSE(car_for_widget("ts/ts", "render_model", label, paint));
}

}  // namespace
}  // namespace trov::game::zv_menu
