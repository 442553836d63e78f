#include <gmock/gmock.h>

#include <cmath>

#include "data/database/car_database.h"
#include "screens/pickers/car/car_turntable.h"
#include "screens/pickers/car/turntable_motion.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_car.h"
#include "tests/app/app_fixture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

TEST(TurntableMotion, FadesInFromFrameFiveToFortyFiveAndTakesAtMostThirtySteps) {
    TurntableMotion motion;
    motion.step(5, -10, 0.5f);
    EXPECT_EQ(motion.fade(), 0);
    motion.step(20, -10, 0.5f);
    EXPECT_FLOAT_EQ(motion.fade(), 0.5f);
    const float yaw = motion.yaw;
    TurntableMotion late = motion;
    late.step(120, -10, 0.5f);  // a frame two seconds late
    motion.step(30, -10, 0.5f);
    EXPECT_FLOAT_EQ(late.yaw, motion.yaw);
    EXPECT_LT(motion.yaw, yaw);  // the push turns it the other way
    EXPECT_FLOAT_EQ(late.fade(), 1);
}

TEST(TurntableMotion, TheZoomSpringsTowardTheFramedDistance) {
    TurntableMotion motion;
    for (int i = 0; i < 20; ++i) {
        motion.step(30, -10, 0.5f);
    }
    EXPECT_NEAR(motion.zoom, 1, 0.02);
}

TEST(TurntableFraming, TheDefaultCameraLooksDownTenDegreesFromTheStartYaw) {
    const TurntableMotion motion;
    const Vec3 low{-1, 0, -2};
    const Vec3 high{1, 1.4f, 2};
    const TurntableFraming framing = frame_car(low, high, motion, 0.17453292f, 0.4636476f, 2);
    EXPECT_FLOAT_EQ(framing.target.y, 0.45f * 1.4f);
    const float dx = framing.eye.x - framing.target.x;
    const float dy = framing.eye.y - framing.target.y;
    const float dz = framing.eye.z - framing.target.z;
    const float flat = std::hypot(dx, dz);
    EXPECT_NEAR(std::atan2(dy, flat), 0.17453292f, 1e-5);
    EXPECT_NEAR(std::atan2(dx, dz) * 180 / 3.14159265f, 190 - 360, 1e-3);
    EXPECT_NEAR(framing.vertical_fov, 2 * std::atan(0.5f / 2), 1e-6);
}

class Turntable : public AppTest {};

TEST_F(Turntable, DrawsNothingWithoutTheRendererOrOnATinyRectangle) {
    start({sample_disc_path()});
    data::CarDatabase database;
    PickerArt art;
    CarTurntable turntable;
    const PickerCar car{.id = "arden_coupe_01", .model = "arden_coupe"};
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(turntable.draw(*app, {0, 0, 200, 7}, database, car, 0, art));
        EXPECT_FALSE(turntable.draw(*app, {0, 0, 200, 100}, database, car, 0, art));
    }
}

}  // namespace
}  // namespace trov::test
