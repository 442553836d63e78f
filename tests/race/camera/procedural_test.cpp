/*
 * Runs procedural camera shots against a circling car and reads camera mounts back from a car
 * file. A shot is begun with start, advanced by step and turned into a matrix by view, which also
 * places the eye, so the eye is read after view. The car passes through a CameraRig first to get
 * the form the camera takes. A missing mount or ground probe leads to a plain position above the
 * car.
 */
#include <gtest/gtest.h>

#include "core/bytes/bytes.h"
#include "race/camera/camera_rig.h"
#include "race/camera/procedural_camera.h"
#include "sample/camera/camera_writers.h"
#include "tests/race/camera/camera_fixtures.h"

namespace trov::race {
namespace {

CameraCar filmed(float t) {
    const CameraRig rig;
    return rig.camera_car(test::circling_car(t), {});
}

GroundProbe flat_ground() {
    return [](float, float, float) -> std::optional<float> { return 0.0f; };
}

TEST(ProceduralCamera, OrbitEasing) {
    EXPECT_FLOAT_EQ(orbit_ease(90), 90);
    EXPECT_FLOAT_EQ(orbit_ease(180), 180);
    EXPECT_FLOAT_EQ(orbit_ease(270), 270);
    // Between the fixed quarter points the angle is bent, 45 going to 53.2; a negative angle gives
    // 0.
    EXPECT_NEAR(orbit_ease(45), 53.2f, 0.05f);
    EXPECT_EQ(orbit_ease(-45), 0);
}

TEST(ProceduralCamera, EveryKindKeepsTheCarInViewAndRepeatsItself) {
    const std::vector<CarMount> mounts = sample::sample_camera_mounts();
    for (int kind = 0; kind <= 3; ++kind) {
        for (std::uint32_t seed : {1u, 77u, 12345u}) {
            // Two cameras with the same shot and seed must give identical matrices at each tick.
            // The 90 ticks take 1.5 s, half the shot's duration.
            ProceduralCamera a;
            ProceduralCamera b;
            const ProceduralShot shot{.kind = kind, .duration = 3, .seed = seed};
            a.start(shot, filmed(0), flat_ground(), mounts);
            b.start(shot, filmed(0), flat_ground(), mounts);
            bool seen = false;
            for (int tick = 0; tick < 90; ++tick) {
                const CameraCar car = filmed(tick / 60.0f);
                a.step(car);
                b.step(car);
                const render::Mat4 view = a.view(car, flat_ground(), 0.5f);
                EXPECT_EQ(view, b.view(car, flat_ground(), 0.5f));
                // The focal length is 1 / tan(fov / 2): 1.435 means about 70 degrees. The factor
                // 1.6 below leaves room for drift and shake.
                const float fov = 2 * std::atan(1 / a.focal);
                const bool visible = test::in_view(view, fov * 1.6f, car.position);
                seen = seen || visible;
                // A roadside camera may stand ahead of the car and wait for it.
                if (kind != ProceduralShot::kRoadside) {
                    EXPECT_TRUE(visible) << "kind " << kind << " seed " << seed << " tick " << tick;
                }
                EXPECT_GE(a.eye.y, 0.1f - 1e-4f) << "kind " << kind << " stays above the ground";
            }
            EXPECT_TRUE(seen) << "kind " << kind << " seed " << seed;
        }
    }
}

TEST(ProceduralCamera, MountsAndFallbacks) {
    ProceduralCamera camera;
    const std::vector<CarMount> four(4);
    // Index 5 is beyond the four mounts, so the camera sits 0.8 m above the car instead.
    camera.start({.kind = ProceduralShot::kMount, .mount = 5}, filmed(0), {}, four);
    EXPECT_EQ(camera.focal, 1.435f);
    const CameraCar car = filmed(0);
    camera.view(car, {}, 0);
    EXPECT_NEAR(length(camera.eye - (car.position + Vec3{0, 0.8f, 0})), 0, 1e-3f);

    // Without a ground probe there is no height to stand a roadside camera on, and the eye goes 1
    // m above the car.
    camera.start({.kind = ProceduralShot::kRoadside, .seed = 3}, car, {}, {});
    camera.view(car, {}, 0);
    EXPECT_NEAR(length(camera.eye - (car.position + Vec3{0, 1, 0})), 0, 1e-4f);

    // At rest a tracking shot does not shake.
    CameraCar parked = car;
    parked.velocity = {};
    camera.start({.kind = ProceduralShot::kTracking, .seed = 9}, parked, {}, {});
    for (int i = 0; i < 60; ++i) {
        camera.step(parked);
    }
    EXPECT_EQ(camera.speed_factor, 0);
    EXPECT_EQ(camera.shake_a.value, 0);
}

TEST(CarCameraMounts, ReadTheTableOfACarFile) {
    const std::vector<CarMount> mounts = sample::sample_camera_mounts();
    const Bytes info = sample::camera_mount_section(mounts);
    // A car file: a header of section offsets, the info section and three stub sections.
    const std::size_t model_at = 64 + info.size();
    Bytes file(model_at + 3 * 16, 0);
    std::copy(info.begin(), info.end(), file.begin() + 64);
    const char* magics[] = {"ZVM1", "ZVTR", "ZVTW"};
    store_le<std::uint32_t>(file, 4, 64);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t at = model_at + 16 * i;
        // Offsets to the stubs follow the info offset at byte 4: the entry for i = 1 is at byte 12
        // and holds model_at + 16.
        store_le<std::uint32_t>(file, 8 + 4 * i, static_cast<std::uint32_t>(at));
        std::copy_n(magics[i], 4, file.begin() + at);
    }
    const std::vector<CarMount> read = car_camera_mounts(file);
    ASSERT_EQ(read.size(), mounts.size());
    EXPECT_EQ(read[2].yaw, -6);
    EXPECT_EQ(read[4].extra, 0x2u);

    // A value the reader does not accept at byte 104 of the info section empties the whole result
    // rather than shortening it.
    store_le<std::uint32_t>(file, 64 + 104, 65);
    EXPECT_TRUE(car_camera_mounts(file).empty());
    EXPECT_TRUE(car_camera_mounts(to_bytes("not a car")).empty());
}

}  // namespace
}  // namespace trov::race
