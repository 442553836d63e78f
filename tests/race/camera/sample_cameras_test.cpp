/*
 * Checks that the sample courses and cars carry camera data the race cameras can use. The first
 * test writes each course's replay shots to ZVRC bytes, parses them back and lets a ReplayDirector
 * follow a car round the course. The other two encode each sample car as a model file and read its
 * camera mounts back, then check the eye positions directly or look at the car through a
 * CameraRig. A failure can therefore come from the sample writer, the reader or the camera code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "pad/pad_state.h"
#include "race/camera/camera_rig.h"
#include "race/camera/director/replay_director.h"
#include "sample/camera/camera_writers.h"
#include "sample/camera/replay_cameras.h"
#include "sample/cars/car_models.h"
#include "sample/course/course_layout.h"
#include "sample/course/courses.h"
#include "tests/race/camera/camera_fixtures.h"

namespace trov::race {
namespace {

TEST(SampleCameras, EveryCourseHasShotsOverThreeLapVariants) {
    for (const sample::CourseSpec& spec : sample::sample_courses()) {
        const sample::CourseLayout layout(spec);
        const ZvrcScript script =
            ZvrcScript::parse(sample::write_zvrc(sample::course_replay_cameras(layout)));
        EXPECT_EQ(script.variants(), 3) << spec.name;
        EXPECT_TRUE(std::ranges::is_sorted(script.shots, {}, &ZvrcRecord::start));
        EXPECT_TRUE(std::ranges::any_of(script.shots, &ZvrcRecord::car_aimed));
        EXPECT_TRUE(std::ranges::any_of(script.shots, &ZvrcRecord::on_board));
        EXPECT_TRUE(std::ranges::any_of(script.shots, &ZvrcRecord::cut_point));
        EXPECT_TRUE(std::ranges::any_of(script.shots,
                                        [](const ZvrcRecord& shot) { return shot.flag_value > 0; }))
            << spec.name << ": no shot films through the heat haze";

        // Two laps behind a car on the centre line: the director always has a shot, and uses many.
        ReplayDirector director(&script);
        director.set_view_mode(ReplayDirector::broadcast);
        std::set<int> used;
        const double lap = layout.length();
        // Each tick moves the car 0.6 m, which is 36 m/s at 60 ticks a second. A 1200 m lap takes
        // 2000 ticks, so the loop would run 4000.
        for (int tick = 0; tick < lap * 2 / 0.6; ++tick) {
            const double travelled = 0.6 * tick;
            // The director gets the distance within the lap and, apart from it, a lap number
            // counted from 1, so the same place comes up once in lap 1 and once in lap 2.
            const double distance = layout.wrap(travelled);
            const Vec3 car = layout.pose(distance).position;
            const ReplayDirector::Shot shot =
                director.update(static_cast<float>(distance), 1 + static_cast<int>(travelled / lap),
                                car, 1.0 / 60, nullptr);
            // An assertion rather than an expectation: a gap in the shots would otherwise be
            // reported again for each tick it lasts.
            ASSERT_TRUE(shot.valid) << spec.name << " tick " << tick;
            used.insert(shot.shot);
        }
        EXPECT_GE(used.size(), 6u) << spec.name;
    }

    const ZvrcScript start = ZvrcScript::parse(sample::write_zvrc(sample::start_camera()));
    ASSERT_EQ(start.shots.size(), 1u);
    EXPECT_FALSE(start.shots[0].zoom.empty());
    EXPECT_GE(sample::sample_camera_mounts().size(), 4u);
}

TEST(SampleCameras, CarFilesCarryTheirCameraPoints) {
    for (const sample::CarDescription& car : sample::sample_cars()) {
        const std::vector<CarMount> mounts =
            car_camera_mounts(sample::car_model_file(car, {0xff0000}, false));
        // Has to stop the test, since mounts 0 and 1 are indexed below.
        ASSERT_GE(mounts.size(), 4u) << car.model;
        // In the mounts' convention the eye is minus the position: above the car, the chase
        // point behind it.
        EXPECT_GT(-mounts[0].position.y, 0.5f);
        // Behind the car is positive z, so an eye more than 2 m back is stored as a z below -2.
        EXPECT_GT(-mounts[1].position.z, 2);
        for (const CarMount& mount : mounts) {
            EXPECT_LT(-mount.position.y, 3) << car.model;
        }
    }
}

TEST(SampleCameras, TheChaseViewShowsTheWholeCarFromBehind) {
    for (const sample::CarDescription& car : sample::sample_cars()) {
        sim::VehicleSetup setup;
        setup.length = car.length_mm / 1000.0f;
        setup.width = car.width_mm / 1000.0f;
        setup.height = car.height_mm / 1000.0f;
        CameraRig rig;
        rig.set_car_mounts(car_camera_mounts(sample::car_model_file(car, {0xff0000}, false)));
        rig.set_mode(CameraMode::chase);
        // A single update of a fresh rig must already place the camera; no frames are run for it
        // to settle.
        rig.update(sim::VehicleState{}, setup, PadState{}, 1.0 / 60);
        // The car faces -z: its tail on the road and its roof are both in the picture.
        const float side = setup.width / 2;
        // The car's origin is taken as its middle: a car 4.2 m long has its tail at z = 2.1.
        const float tail = setup.length / 2;
        for (const Vec3 point :
             {Vec3{-side, 0, tail}, Vec3{side, 0, tail}, Vec3{0, setup.height, 0}}) {
            EXPECT_TRUE(test::in_view(rig.view, rig.fov, point))
                << car.model << " at " << point.x << ", " << point.y << ", " << point.z;
        }
    }
}

}  // namespace
}  // namespace trov::race
