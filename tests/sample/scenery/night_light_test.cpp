/*
 * Compares the light of a day course with that of a night course, both at single points and on
 * coloured shapes. By day the light must be exactly white and leave a shape's strips unchanged. By
 * night one point under a lamp is set against one far from it, then a white shape at the far point
 * shows how that light reaches the vertex colours.
 */
#include "sample/scenery/night_light.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "core/color/rgba.h"
#include "sample/course/courses.h"
#include "sample/course/lamp_posts.h"
#include "sample/kit/picture.h"

namespace trov::sample {
namespace {

// The sum of the three channels, so full white daylight is 3 and a result below 1 is under a third
// of it.
float brightness(Vec3 light) {
    return light.x + light.y + light.z;
}

TEST(NightLight, ADayCourseKeepsItsColours) {
    const CourseLayout day(sample_course("crestpark"));
    const NightLight light(day);
    EXPECT_EQ(light.light_at(day.at(10, 0)), (Vec3{1, 1, 1}));
    const Shape shape = quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}).coloured(rgb(0x80c0ff));
    EXPECT_EQ(light.shaded(shape).strips, shape.strips);
}

TEST(NightLight, TheNightIsDarkAndBluishButBrightUnderTheLamps) {
    const CourseLayout night(sample_course("harbour"));
    const NightLight light(night);
    const Vec3 lamp = lamp_posts(night).front();
    const Vec3 below_lamp{lamp.x, 0, lamp.z};
    // The offset of 5000 along z takes the point out of this lamp's reach while keeping it at
    // ground height.
    const Vec3 far_away = below_lamp + Vec3{0, 0, 5000};

    const Vec3 dark = light.light_at(far_away);
    EXPECT_LT(brightness(dark), 1.0f);
    EXPECT_GT(dark.z, dark.x) << "moonlight is blue";
    const Vec3 lit = light.light_at(below_lamp);
    EXPECT_GT(brightness(lit), 2 * brightness(dark));
    EXPECT_GT(lit.x, lit.z) << "lamplight is warm";
    EXPECT_LE(std::max({lit.x, lit.y, lit.z}), 1.0f);

    const Shape shape =
        quad(far_away, far_away + Vec3{1, 0, 0}, far_away + Vec3{1, 1, 0}, far_away + Vec3{0, 1, 0})
            .coloured(rgb(0xffffff, 0x60));
    const std::uint32_t shaded = light.shaded(shape).strips[0][0].colour;
    // The shape went in white, so a red below 128 has lost at least half of its strength.
    EXPECT_LT(rgba_channel(shaded, 0), 128);
    EXPECT_EQ(rgba_alpha(shaded), 0x60) << "alpha is not light";
}

}  // namespace
}  // namespace trov::sample
