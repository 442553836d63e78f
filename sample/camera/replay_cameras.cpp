#include "sample/camera/replay_cameras.h"

#include <cmath>

#include "sample/course/course_layout.h"

namespace trov::sample {
namespace {

constexpr int kVariants = 3;
constexpr double kShotLength = 70;  ///< Metres of road each post covers.
constexpr float kPostHeight = 4;
constexpr float kPostSide = 13;

race::ZvrcCurve constant(float value) {
    return {{{0.0f, value}}};
}

race::ZvrcCurve line(float from, float to) {
    return {{{0.0f, from}, {1.0f, to}}};
}

/// A post beside the road at `distance`, filming the stretch around it.
race::ZvrcRecord post(const CourseLayout& layout, double start, double end, int variant, int n) {
    const double middle = (start + end) / 2;
    const CoursePose pose = layout.pose(layout.wrap(middle));
    // Each variant films from a different side and height, so the laps of a replay differ.
    const float side = ((n + variant) % 2 == 0 ? 1.0f : -1.0f) * (kPostSide + 3.0f * variant);
    const Vec3 eye = pose.position + pose.right * side + Vec3{0, kPostHeight + 2.0f * variant, 0};
    const float offset = static_cast<float>(variant) * static_cast<float>(layout.length());
    race::ZvrcRecord shot{.flags = 0x4,
                          .start = static_cast<float>(start) + offset,
                          .end = static_cast<float>(end) + offset,
                          .zoom = line(1.6f + 0.4f * variant, 3.2f),
                          .eye_x = constant(eye.x),
                          .eye_y = constant(eye.y),
                          .eye_z = constant(eye.z)};
    if (n % 5 == 2) {
        shot.flags |= race::ZvrcRecord::kCutPoint;
        shot.dissolve = 0.6f;
    }
    // Some posts film the car through the course's heat haze, where it has any.
    if (n % 3 == 1) {
        shot.flag_value = 1;
    }
    if (n % 7 == 4) {
        // A fixed look along the road instead of following the car.
        const CoursePose from = layout.pose(layout.wrap(start));
        const CoursePose to = layout.pose(layout.wrap(end));
        shot.flags = 0;
        shot.look_x = line(from.position.x, to.position.x);
        shot.look_y = line(from.position.y + 0.5f, to.position.y + 0.5f);
        shot.look_z = line(from.position.z, to.position.z);
        shot.zoom = line(2.4f, 1.8f);
    }
    return shot;
}

race::ZvrcRecord on_board(double start, double end, float offset, int mount) {
    return {.flags = race::ZvrcRecord::kOnBoard,
            .start = static_cast<float>(start) + offset,
            .end = static_cast<float>(end) + offset,
            .mount = mount,
            .dissolve = 1.0f};
}

}  // namespace

race::ZvrcScript course_replay_cameras(const CourseLayout& layout) {
    const double lap = layout.length();
    const int posts = std::max(3, static_cast<int>(lap / kShotLength));
    const double step = lap / posts;
    race::ZvrcScript script{.lap_length = static_cast<float>(lap),
                            .span = static_cast<float>(lap * (kVariants + 1))};
    for (int variant = 0; variant <= kVariants; ++variant) {
        for (int n = 0; n < posts; ++n) {
            const double start = n * step;
            const double end = start + step;
            if (variant > 0 && n == posts / 2) {
                script.shots.push_back(
                    on_board(start, end, static_cast<float>(variant * lap), variant - 1));
                continue;
            }
            script.shots.push_back(post(layout, start, end, variant, n));
        }
    }
    return script;
}

race::ZvrcScript start_camera() {
    // Progress runs from 0 as the fly-in begins to 1 as it ends; z is stored towards the car's
    // front.
    race::ZvrcRecord fly_in{.zoom = {{{0.0f, 2.6f}, {1.0f, 2.0f}}},
                            .eye_x = {{{0.0f, 2.0f}, {0.5f, 4.5f}, {1.0f, -2.5f}}},
                            .eye_y = {{{0.0f, 2.6f}, {0.5f, 1.6f}, {1.0f, 0.8f}}},
                            .eye_z = {{{0.0f, 26.0f}, {0.5f, 11.0f}, {1.0f, 3.5f}}},
                            .look_x = constant(0.4f),
                            .look_y = line(0.5f, 0.4f),
                            .look_z = constant(0.0f)};
    return {.lap_length = 1, .span = 1, .shots = {fly_in}};
}

}  // namespace trov::sample
