/*
 * Exercises the arithmetic and the state behind photo mode. The free functions turn a shutter
 * interval, two car poses and a lens offset into sample times and views, and are mostly compared
 * with values worked out by hand. PhotoCamera is set up by begin and keeps position, zoom and idle
 * time between updates. PhotoHistory keeps recent vehicle states by tick, so that a moment between
 * or before them can be asked for later.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "race/camera/photo_camera.h"
#include "tests/race/camera/camera_fixtures.h"

namespace trov::race {
namespace {

TEST(PhotoCamera, NamesAndGuides) {
    EXPECT_EQ(photo_follow_name(static_cast<PhotoFollow>(5)), "Roadside");
    EXPECT_EQ(photo_follow_mode(PhotoFollow::roadside, true), PhotoMode::panning);
    EXPECT_EQ(photo_follow_mode(PhotoFollow::roadside, false), PhotoMode::still);
    EXPECT_EQ(photo_frame_ratio(PhotoAspect::classic, PhotoOrientation::portrait), 0.75f);
    EXPECT_EQ(photo_grid_name(static_cast<PhotoGrid>(7)), "Off");
    EXPECT_TRUE(photo_grid_lines(PhotoGrid::off, 1.5f).empty());
    const auto square = photo_grid_lines(PhotoGrid::square_diagonals, 1);
    ASSERT_EQ(square.size(), 4u);
    EXPECT_EQ(square[0], (GridLine{0, 0, 1, 1}));
    EXPECT_EQ(square[2], (GridLine{1, 0, 0, 1})) << "both diagonals twice at ratio 1";
    EXPECT_EQ(photo_grid_lines(PhotoGrid::golden_triangle, 1)[1], (GridLine{0, 0, 0.5f, 0.5f}));
}

TEST(PhotoCamera, SamplesCoverTheShutter) {
    // The index has its bits reversed: with 8 samples, 1 (001) becomes 4 (100) and 3 (011) becomes
    // 6 (110). An index beyond the count, 9 of 8, comes back unchanged.
    EXPECT_EQ(photo_sample_in_time(1, 8), 4);
    EXPECT_EQ(photo_sample_in_time(3, 8), 6);
    EXPECT_EQ(photo_sample_in_time(5, 6), 5);
    EXPECT_EQ(photo_sample_in_time(9, 8), 9);

    const PhotoSample first = photo_sample(0, 64, {-1, 0});
    EXPECT_EQ(first.time, -1);
    EXPECT_FLOAT_EQ(first.jitter_x, 1.0f / 3 - 0.5f);
    EXPECT_FLOAT_EQ(first.jitter_y, 1.0f / 5 - 0.5f);
    // Sample 0 uses the fractions 1/7 and 1/11, spread to -1..1, and maps that square onto the
    // lens disc. a is about -0.71 and b about -0.82; b has the larger magnitude, so it serves as
    // the radius and a / b sets the angle.
    const float a = 2.0f / 7 - 1;
    const float b = 2.0f / 11 - 1;
    const float phi = 3.1415927f / 2 - (3.1415927f / 4) * (a / b);
    EXPECT_NEAR(first.lens_u, b * std::cos(phi), 1e-6f);
    EXPECT_NEAR(first.lens_v, b * std::sin(phi), 1e-6f);

    std::vector<int> strata(16, 0);
    for (int i = 0; i < 16; ++i) {
        // Over 0 to 16 a stratum is one unit wide, so truncating the time gives its index. The two
        // asserts keep that index inside the vector.
        const float t = photo_sample(i, 16, {0, 16}).time;
        ASSERT_GE(t, 0);
        ASSERT_LT(t, 16);
        ++strata[static_cast<int>(t)];
    }
    EXPECT_EQ(strata, std::vector<int>(16, 1)) << "one sample in each stratum";

    const PhotoShutter open = photo_shutter(0, 5, -3);
    EXPECT_EQ(std::pair(open.open, open.close), std::pair(-3.0f, 0.0f));
    const PhotoShutter shut = photo_shutter(0, -1, -3);
    EXPECT_EQ(std::pair(shut.open, shut.close), std::pair(0.0f, 0.0f));
}

TEST(PhotoCamera, FliesWithinItsLeashAndAboveTheGround) {
    PhotoCamera camera;
    camera.begin({0, 2, 0}, render::look_at({0, 2, 0}, {0, 2, -1}, {0, 1, 0}), 1, {0, 0, 0});
    EXPECT_NEAR(camera.yaw, 0, 1e-6f);
    // Without input nothing moves: update returns false and the idle time grows by the step.
    EXPECT_FALSE(camera.update({}, 0.5));
    EXPECT_EQ(camera.still_time, 0.5);

    camera.ground = [](float, float, float) -> std::optional<float> { return 1.0f; };
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(camera.update({.rise = -1}, 0.1));
    }
    EXPECT_NEAR(camera.position.y, 1.3f, 1e-6f) << "stops 0.3 m above the ground";
    EXPECT_EQ(camera.still_time, 0);
    // Ten seconds of fast flight end at the leash, 200 m from the anchor at the origin.
    for (int i = 0; i < 100; ++i) {
        camera.update({.move_y = 1, .fast = true}, 0.1);
    }
    EXPECT_NEAR(length(camera.position - camera.anchor), 200, 1e-3f);
    EXPECT_LT(camera.position.z, -190) << "forward is -z at yaw 0";

    camera.step_shutter(20);
    EXPECT_EQ(camera.shutter, 7);
    camera.step_follow(1);
    EXPECT_EQ(camera.follow, 1);
    EXPECT_FALSE(camera.aim(0, 0, 1));
    EXPECT_TRUE(camera.aim(0, 0, 2));
    EXPECT_EQ(camera.zoom, 0.5f);
}

TEST(PhotoCamera, CameraFollowsTheCarDuringTheShutter) {
    const sim::VehicleState then = test::circling_car(0);
    const sim::VehicleState now = test::circling_car(0.1f);
    const auto model = [](const sim::VehicleState& s) {
        return render::translate(s.position) * render::rotate_quat(s.orientation.w, s.orientation.x,
                                                                   s.orientation.y,
                                                                   s.orientation.z);
    };
    const Vec3 eye{60, 3, 30};
    // The view looks straight at the car's earlier position, which puts it at x 0, y 0 in view
    // space; after panning, the later position must land there too.
    const render::Mat4 view = render::look_at(eye, then.position, {0, 1, 0});
    const PhotoView panned = photo_view(PhotoMode::panning, eye, view, model(then), model(now));
    const Vec3 seen = panned.view.transform_point(now.position);
    EXPECT_NEAR(seen.x, 0, 1e-3f) << "the car stays where it was in the picture";
    EXPECT_NEAR(seen.y, 0, 1e-3f);
    EXPECT_EQ(panned.eye, eye);

    // Here the eye travels with the car, so its distance from the car is unchanged.
    const PhotoView fixed = photo_view(PhotoMode::fixed_to_car, eye, view, model(then), model(now));
    EXPECT_NEAR(length(fixed.eye - now.position), length(eye - then.position), 1e-3f);

    EXPECT_TRUE(photo_camera_cut(eye, view, eye + Vec3{20, 0, 0}, view));
    EXPECT_FALSE(photo_camera_cut(eye, view, eye + Vec3{1, 0, 0}, view));
    const PhotoView halfway = photo_view_between(eye, view, eye + Vec3{2, 0, 0}, view, 0.5f);
    EXPECT_NEAR(halfway.eye.x, 61, 1e-5f);
}

TEST(PhotoCamera, LensKeepsTheFocusPlaneSharp) {
    const Vec3 eye{0, 1, 5};
    const render::Mat4 view = render::look_at(eye, {0, 1, 0}, {0, 1, 0});
    const PhotoLens lens = photo_lens(eye, view, 0.02f, -0.01f, 5);
    // The target lies 5 m ahead of the eye, at the focus distance, so shifting the eye across the
    // lens must leave its projected point alone. Dividing by -z does the projection.
    const Vec3 focused = (lens.skew * lens.view).transform_point({0, 1, 0});
    const Vec3 plain = view.transform_point({0, 1, 0});
    EXPECT_NEAR(focused.x / -focused.z, plain.x / -plain.z, 1e-5f);
    EXPECT_NEAR(focused.y / -focused.z, plain.y / -plain.z, 1e-5f);
    // sqrt(3.25) is the diagonal of a frame 1.5 wide and 1 high, and 0.4 is half the field of
    // view; the result is about 28.4.
    EXPECT_NEAR(photo_focal_mm(0.8f, 1.5f), 21.633f / (std::sqrt(3.25f) * std::tan(0.4f)), 1e-3f);
    EXPECT_FLOAT_EQ(photo_aperture_radius(50, 0.1f), 0.05f);
}

TEST(PhotoHistory, InterpolatesWithinWhatItHolds) {
    PhotoHistory history;
    EXPECT_FALSE(history.at(0, 0));
    for (std::uint32_t tick = 1; tick <= 20; ++tick) {
        history.push(tick, {test::circling_car(tick / 60.0f)});
    }
    // Twelve ticks are kept, 9 to 20, so a time past either end returns the state at tick 20 or
    // tick 9.
    EXPECT_EQ(history.count(), 12u);
    EXPECT_EQ(history.at(0, 5)->position, test::circling_car(20 / 60.0f).position);
    EXPECT_EQ(history.at(0, -20)->position, test::circling_car(9 / 60.0f).position);
    EXPECT_FALSE(history.at(1, 0));
    history.push(40, {test::circling_car(1)});
    EXPECT_EQ(history.count(), 1u) << "a gap starts afresh";
}

}  // namespace
}  // namespace trov::race
