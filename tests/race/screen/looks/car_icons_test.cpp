#include "race/screen/looks/car_icons.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "race/scene/car/car_visual.h"
#include "sim/view/vehicle_setup.h"
#include "tests/render/gpu/gpu_rig.h"
#include "tests/support/disc/sample_vfs.h"

// The small car pictures of the result panels, drawn as the race draws them.

namespace trov::race_screen {
namespace {

using render::Image;

/// A picture as wide as the test's window and half as high, in its middle.
constexpr SDL_FRect kIconRect = {0, 16, 64, 32};

/// The sample coupe's body on ordinary wheels that stand on the ground.
sim::VehicleSetup coupe_setup() {
    sim::VehicleSetup setup;
    for (int wheel = 0; wheel < 4; ++wheel) {
        const Vec3 hub = kPlainWheels.centre(wheel);
        setup.wheels[wheel] = {.x = hub.x, .hub_y = hub.y, .z = hub.z, .radius = hub.y};
    }
    setup.height = 1.3f;
    return setup;
}

/// Halfway between the picture's first and last rows that hold any of the car.
float car_middle(const Image& screen) {
    const std::uint32_t backdrop = screen.at(0, 0);
    int top = screen.height;
    int bottom = -1;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (screen.at(x, y) != backdrop) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_LE(top, bottom) << "no car drawn";
    return (static_cast<float>(top) + static_cast<float>(bottom) + 1) / 2;
}

class CarIconsTest : public render::GpuTest {
protected:
    void SetUp() override {
        render::GpuTest::SetUp();
        ASSERT_TRUE(database.load(test::sample_vfs()));
    }

    data::CarDatabase database;
};

// The opponents race variants of the disc's cars, which the database does not list as cars; a car
// it does not know at all has only its setup's height to go by.
TEST_F(CarIconsTest, ACarStandsInTheMiddleOfItsPictureWhateverItsLabel) {
    const Bytes file = *test::sample_vfs().read("cars/day/arden_coupe");
    const race::CarVisual visual(context(), {.car_file = file, .wheel_spec = kPlainWheels},
                                 "arden_coupe", {});
    const sim::VehicleSetup setup = coupe_setup();
    for (const std::string label : {"arden_coupe_99", "arden_coupe_99_ai", "no_such_car"}) {
        SCOPED_TRACE(label);
        CarIcons icons;
        SDL_SetRenderDrawColor(context().renderer(), 0, 0, 0, 255);
        SDL_RenderClear(context().renderer());
        icons.draw(context(), context().renderer(), visual, setup, kIconRect, 0, true,
                   icons.chassis_height(database, label));
        const Image screen = read_screen();
        EXPECT_NEAR(car_middle(screen), kIconRect.y + kIconRect.h / 2, 2);
        icons.release();
    }
}

}  // namespace
}  // namespace trov::race_screen
