/*
 * Checks the quads that stretch each car lamp's light down the wet road. A set of lamps goes
 * through `streaks_of` with fixed settings and comes back as four corners per streak, so the
 * corner count tells how many lamps were drawn. The eye is at the origin, and the tests follow
 * position, colour, the lamps left out and the brake state.
 */
#include "race/scene/wet/lamp_streaks.h"

#include <gmock/gmock.h>

#include <optional>

#include "core/color/rgba.h"

namespace trov::race {
namespace {

using testing::FloatEq;

/// A lamp ahead of an eye at the origin that looks down -z; it faces the eye unless told.
CarLampRecord lamp_ahead(float z, std::optional<Vec3> faces = {}) {
    // The facing vector runs from the eye to the lamp when the lamp faces the eye, so the lamp's
    // own point serves as the head-on default; (0, 0, 1) counts as turned away.
    const Vec3 point{0, 0.25f, z};
    return {
        .faces = faces.value_or(point), .point = point, .scale = {2, 2}, .color = {1, 0.5f, 0.25f}};
}

course::RoadReflectionSettings streaky() {
    course::RoadReflectionSettings settings;
    settings.streak_color = {1, 1, 0.5f};
    settings.streak_gain = 0.5f;
    settings.streak_width = {0.25f, 0.125f};
    settings.streak_cap = 0.125f;
    settings.streak_length = 3;
    return settings;
}

std::vector<scene::Vertex> streaks_of(const CarLampSet& lamps, float brake = 0, bool lit = false) {
    const ReflectedCar car{.lamps = &lamps, .brake = brake, .brake_lit = lit};
    return lamp_streaks({&car, 1}, streaky(), {}, {});
}

TEST(LampStreaks, AStreakHangsDownTheRoadUnderEachLampThatFacesTheEye) {
    const CarLampSet lamps{.head = {lamp_ahead(-10.5f)}};
    const std::vector<scene::Vertex> quad = streaks_of(lamps);
    ASSERT_EQ(quad.size(), 4u);
    // Pulled half a metre nearer: k = -10 / -10.5, keeping x and y on the screen.
    const float k = -10.0f / -10.5f;
    EXPECT_THAT(quad[0].position[0], FloatEq(0.5f)) << "right: 2 x 0.25 head-on";
    EXPECT_THAT(quad[0].position[1], FloatEq(0.25f * k + 0.125f)) << "capped above the lamp";
    EXPECT_THAT(quad[0].position[2], FloatEq(-10));
    EXPECT_THAT(quad[1].position[0], FloatEq(-0.5f));
    EXPECT_THAT(quad[2].position[1], FloatEq(0.25f * k - 3));
    EXPECT_EQ(quad[0].uv, (scene::Float2{0, 0}));
    EXPECT_EQ(quad[2].uv, (scene::Float2{1, 1}));
    EXPECT_EQ(quad[0].normal, (scene::Float3{0, 0, 1}));
    // Red is 1 x 1 x 0.5 = 0.5, or 128; green is 0.5 x 1 x 0.5, or 64; blue is 0.25 x 0.5 x 0.5,
    // or 16.
    EXPECT_EQ(quad[0].colour, pack_rgba(128, 64, 16, 255)) << "lamp x streak colour x gain";
}

TEST(LampStreaks, LampsTooNearFacingAwayOrPastTheLimitAreLeftOut) {
    EXPECT_TRUE(streaks_of({.head = {lamp_ahead(-0.4f)}}).empty()) << "under half a metre ahead";
    EXPECT_TRUE(streaks_of({.head = {lamp_ahead(-5, Vec3{0, 0, 1})}}).empty()) << "facing away";

    // A zero facing vector is not left out: it gives a quad of the edge-on width, but opaque
    // black.
    const std::vector<scene::Vertex> edge_on = streaks_of({.head = {lamp_ahead(-5, Vec3{})}});
    ASSERT_EQ(edge_on.size(), 4u) << "no facing counts as seen edge-on";
    EXPECT_THAT(edge_on[0].position[0], FloatEq(0.25f)) << "2 x 0.125";
    EXPECT_EQ(edge_on[0].colour, 0xFF000000u);

    const CarLampSet crowd{.head = std::vector<CarLampRecord>(130, lamp_ahead(-5))};
    EXPECT_EQ(streaks_of(crowd).size(), 4 * kMostStreaks);
}

TEST(LampStreaks, BrakeLampsFollowThePedalAndTailLampsAreDim) {
    CarLampRecord fading = lamp_ahead(-5);
    fading.fade = true;
    const CarLampSet brakes{.brake = {fading, lamp_ahead(-5)}};
    EXPECT_TRUE(streaks_of(brakes, 0, true).empty()) << "no brake, no brake lamps";
    EXPECT_EQ(streaks_of(brakes, 0.5f, false).size(), 4u) << "only the fading one";
    const std::vector<scene::Vertex> both = streaks_of(brakes, 0.5f, true);
    // Corners 0 to 3 belong to the fading lamp and 4 to 7 to the steady one. At half pedal the
    // fading lamp's red is 0.5 x 0.5 = 0.25, or 64, while the steady one keeps 128.
    ASSERT_EQ(both.size(), 8u);
    EXPECT_EQ(rgba_channel(both[0].colour, 0), 64) << "half the pedal";
    EXPECT_EQ(rgba_channel(both[4].colour, 0), 128);

    const std::vector<scene::Vertex> tail = streaks_of({.tail = {lamp_ahead(-5)}});
    ASSERT_EQ(tail.size(), 4u);
    EXPECT_EQ(rgba_channel(tail[0].colour, 0), 38) << "0.3 x 0.5 x 255";
}

}  // namespace
}  // namespace trov::race
