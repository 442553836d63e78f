/*
 * Builds small box models and checks the camera profile measured from them: the outer bounds, the
 * heights along the hood, and the eye positions of hood and roof cameras. make_hood_camera_profile
 * runs first, and the eye and pitch functions then read its result. When a model holds nothing
 * measurable the profile is invalid, and the eye functions work from the vehicle setup instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/scene/scene.h"
#include "race/camera/custom_camera.h"
#include "race/camera/hood_camera_profile.h"
#include "sim/view/vehicle_setup.h"

namespace trov::race {
namespace {

constexpr float kDegree = 0.017453292f;

/// An axis-aligned box as twelve triangles.
scene::Mesh box(std::string name, Vec3 lo, Vec3 hi) {
    scene::Mesh mesh{.name = std::move(name)};
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose hi over lo in x, y and z: corner 5 is hi.x, lo.y, hi.z. The
        // index list below depends on this numbering.
        mesh.vertices.push_back(
            {.position = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}});
    }
    // Six indices make one face; 2, 3, 7, 2, 7, 6 is the top, the corners with bit 1 set.
    mesh.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                    2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    mesh.primitives.push_back({.first = 0, .count = 36});
    return mesh;
}

/// A body 4.4 m long with a cabin on top, and a thin antenna on the cabin.
scene::Model car() {
    scene::Model model;
    model.meshes.push_back(box("body", {-0.9f, 0.2f, -2.2f}, {0.9f, 0.9f, 2.2f}));
    model.meshes.push_back(box("cabin", {-0.8f, 0.9f, -0.6f}, {0.8f, 1.35f, 1.2f}));
    model.meshes.push_back(box("antenna", {-0.01f, 1.35f, 0.0f}, {0.01f, 1.75f, 0.02f}));
    model.meshes.push_back(box("wheel_fl", {-1, 0, -2}, {-0.7f, 0.6f, -1.4f}));
    return model;
}

TEST(HoodCameraProfile, MeasuresTheHoodAndTheRoof) {
    const HoodCameraProfile profile = make_hood_camera_profile(car(), 2.6f);
    ASSERT_TRUE(profile.valid);
    EXPECT_EQ(profile.bounds_min.z, -2.2f);
    EXPECT_EQ(profile.bounds_max.x, 0.9f) << "the wheel is not measured";
    for (int i = 0; i < HoodCameraProfile::kCandidates; ++i) {
        EXPECT_EQ(profile.eyes[i].y, profile.tops[i] + 0.4f);
        EXPECT_GE(profile.pitches[i], 0);
        EXPECT_LE(profile.pitches[i], 22 * kDegree + 1e-6f);
    }
    // The cabin starts at z -0.6; candidates behind it see its top.
    EXPECT_EQ(profile.tops[0], 1.35f);
    EXPECT_EQ(profile.tops[16], 0.9f);
    ASSERT_TRUE(profile.has_roof);
    // Cabin top 1.35 plus 0.1 clearance; counting the antenna's top at 1.75 would give 1.85.
    EXPECT_NEAR(profile.roof.y, 1.45f, 1e-4f) << "the antenna is flattened away";

    // z chooses among the stored eyes: near 0 takes index 8, values too far out stop at 0 or 16,
    // and NaN falls back to 8.
    CustomCamera camera{.mount = CustomCamera::Mount::hood, .x = 0, .y = 0, .z = 0.02f};
    EXPECT_EQ(hood_camera_eye(profile, {}, camera).z, profile.eyes[8].z);
    camera.z = -3;
    EXPECT_EQ(hood_camera_eye(profile, {}, camera).z, profile.eyes[0].z);
    camera.z = 0.4f;
    EXPECT_EQ(hood_camera_eye(profile, {}, camera).z, profile.eyes[16].z);
    camera.z = std::nanf("");
    EXPECT_EQ(hood_camera_pitch(profile, camera), profile.pitches[8]);
}

TEST(HoodCameraProfile, WithoutABodyTheCarsSizeServes) {
    scene::Model wheels;
    wheels.meshes.push_back(box("wheel_fl", {0, 0, 0}, {1, 1, 1}));
    wheels.meshes.push_back(box("node_3", {0, 0, 0}, {1, 1, 1}));
    scene::Mesh far = box("body", {0, 0, 0}, {1, 1, 1});
    // A body mesh at lod 1 does not count, so this model has nothing to measure.
    far.lod = 1;
    wheels.meshes.push_back(far);
    const HoodCameraProfile profile = make_hood_camera_profile(wheels, 2.6f);
    EXPECT_FALSE(profile.valid);

    const sim::VehicleSetup setup;  // 4.5 m long, 2.6 m wheelbase, 1.35 m high
    CustomCamera hood{.mount = CustomCamera::Mount::hood, .x = 0, .y = 0.1f, .z = 0};
    const Vec3 eye = hood_camera_eye(profile, setup, hood);
    // The camera's own offset, then 0.55 of the 1.35 m height, then the same 0.4 lift as above a
    // measured hood.
    EXPECT_NEAR(eye.y, 0.1f + 0.7425f + 0.4f, 1e-5f);
    EXPECT_NEAR(eye.z, -0.78f, 1e-5f);
    EXPECT_EQ(hood_camera_pitch(profile, hood), 0);

    CustomCamera roof{.mount = CustomCamera::Mount::roof, .x = 0, .y = 0, .z = 0};
    const Vec3 top = roof_camera_eye(profile, setup, roof);
    EXPECT_NEAR(top.y, 1.35f - 0.13f + 0.1f, 1e-5f);
    EXPECT_NEAR(top.z, -0.175f, 1e-5f);
}

}  // namespace
}  // namespace trov::race
