/*
 * Checks how a course's lamp table is read and which of its lamps light a car. A road block is
 * loaded into a list of lamps; a window of up to nine around the road's current lamp is then
 * weighed at the lit point, and the strongest go on to the lighting or, as discs, to the
 * reflections. The tests build the lamps by hand except in the last one, which goes through the
 * bytes.
 */
#include "race/scene/light/point_lights.h"

#include <gmock/gmock.h>

#include "core/bytes/byte_writer.h"

namespace trov::race {
namespace {

using Lamp = CoursePointLights::Lamp;

/// A road block with its lamp table behind the header.
Bytes road_block(const std::vector<Lamp>& lamps, std::uint8_t mode = 1) {
    ByteWriter out;
    out.text("ZVRW");
    out.zeros(29);
    out.u8(mode);
    // The lamp count must sit at byte 88 and the table's offset at 92, so the records begin at 96,
    // right behind the header.
    out.zeros(88 - out.size());
    out.u32(static_cast<std::uint32_t>(lamps.size()));
    out.u32(96);
    for (const Lamp& lamp : lamps) {
        // A record is eight four-byte values, 32 bytes: set, axis, position and kind.
        out.u32(static_cast<std::uint32_t>(lamp.set));
        for (const Vec3 v : {lamp.axis, lamp.pos}) {
            out.f32(v.x);
            out.f32(v.y);
            out.f32(v.z);
        }
        out.f32(lamp.kind);
    }
    return out.take();
}

CoursePointLights lights_of(std::vector<Lamp> lamps) {
    CoursePointLights lights;
    // Without this flag the lamps would be there but the lights off, as in a default object, which
    // yields no candidates.
    lights.on = true;
    lights.lamps = std::move(lamps);
    return lights;
}

std::vector<std::int32_t> lamp_numbers(const LampCandidates& found) {
    std::vector<std::int32_t> numbers;
    for (const SelectedLamp& lamp : found) {
        numbers.push_back(lamp.lamp);
    }
    return numbers;
}

TEST(CoursePointLights, NineLampsAroundTheRoadsLampAreWeighed) {
    // The window starts four lamps back and wraps round the table: 2 - 4 = -2 becomes 98 of 100. A
    // table of three is shorter than the window, so it starts at 0, as does an empty one.
    EXPECT_EQ(first_candidate(2, 100), 98);
    EXPECT_EQ(first_candidate(50, 100), 46);
    EXPECT_EQ(first_candidate(1, 3), 0);
    EXPECT_EQ(first_candidate(7, 0), 0);

    const SunParams sun;
    const Lamp overhead{.pos = {0, 10, 0}, .kind = 1};
    const CoursePointLights hundred = lights_of(std::vector<Lamp>(100, overhead));
    EXPECT_THAT(lamp_numbers(hundred.candidates(sun, {}, 2)),
                testing::ElementsAre(98, 99, 0, 1, 2, 3, 4, 5, 6))
        << "equal weights keep the order of the visit";
    // Nine are weighed, but only four are kept for lighting.
    EXPECT_EQ(hundred.select(sun, {}, 2).size(), 4u);

    const CoursePointLights one = lights_of({overhead});
    // Lamp number 40 lies past this table of one; the lamp is still found, and only once.
    EXPECT_THAT(lamp_numbers(one.candidates(sun, {}, 40)), testing::ElementsAre(0));
    const CoursePointLights five = lights_of(std::vector<Lamp>(5, overhead));
    EXPECT_THAT(lamp_numbers(five.candidates(sun, {}, 0)),
                testing::UnorderedElementsAre(0, 1, 2, 3, 4));
    EXPECT_TRUE(CoursePointLights{}.candidates(sun, {}, 0).empty());
}

TEST(CoursePointLights, WeightsFallWithDistanceAndOutsideTheCone) {
    SunParams sun;
    // The lamp's `set` picks the entry here: set 0 falls off with the square of the distance, set
    // 1 has a cone and set 2 has its constant term taken away.
    sun.car_lights[0].atten_quad = 1;
    sun.car_lights[1].spot_angle = 60;
    sun.car_lights[1].spot_power = 2;
    sun.car_lights[2].atten_const = 0;
    const CoursePointLights lights = lights_of({
        {.set = 0, .pos = {0, 2, 0}, .kind = 1},                     // 1 / (1 + 4)
        {.set = 1, .axis = {0, 1, 0}, .pos = {0, 1, 0}, .kind = 1},  // on the axis
        {.set = 1, .axis = {0.6f, 0.8f, 0}, .pos = {0, 1, 0}, .kind = 1},
        {.set = 1, .axis = {1, 0, 0}, .pos = {0, 1, 0}, .kind = 1},  // outside the cone
        {.set = 0, .pos = {0, 0, 0}, .kind = 1},                     // at the lit point
        {.set = 2, .pos = {0, 3, 0}, .kind = 1},                     // no attenuation at all
        {.set = 3, .pos = {0, 0, -4}, .kind = 0},                    // directional
    });
    LampCandidates found = lights.candidates(sun, {}, 4);
    // Sorting by lamp number makes `found[i]` match the i-th lamp listed above. Seven lamps fit
    // the window, so even those of zero weight are present.
    std::ranges::sort(found, {}, &SelectedLamp::lamp);
    ASSERT_EQ(found.size(), 7u);
    EXPECT_FLOAT_EQ(found[0].weight, 0.2f);
    EXPECT_EQ(found[0].dir, (Vec3{0, 1, 0}));
    EXPECT_FLOAT_EQ(found[1].weight, 1);
    EXPECT_FLOAT_EQ(found[2].weight, 0.64f) << "0.8 squared";
    EXPECT_EQ(found[3].weight, 0);
    EXPECT_EQ(found[4].dir, (Vec3{0, 1, 0})) << "a lamp at the lit point points straight up";
    // With the constant gone the attenuation sum is zero, and the weight must come out as 0 and
    // not as a division by zero.
    EXPECT_EQ(found[5].weight, 0);
    EXPECT_EQ(found[6].weight, 1);
    // For a directional lamp the position is read as a direction: (0, 0, -4) is brought to length
    // one, and its distance does not lower the weight.
    EXPECT_EQ(found[6].dir, (Vec3{0, 0, -1}));
    EXPECT_EQ(found[6].set, 3);
}

TEST(CoursePointLights, OnlyPointLampsShowInTheReflections) {
    SunParams sun;
    sun.car_lights[0].disc_radius = 0.5f;
    sun.car_lights[0].disc_color = {1, 0.5f, 0.25f, 1};
    sun.car_lights[0].atten_quad = 1;
    std::vector<Lamp> lamps{{.pos = {0, 0, 1}, .kind = 0}};
    for (int i = 1; i <= 7; ++i) {
        lamps.push_back({.pos = {0, static_cast<float>(i), 0}, .kind = 1});
    }
    const std::vector<ReflectionDisc> discs = lights_of(lamps).reflection_discs(sun, {}, 4);
    // Six discs are the most: of the point lamps 1 to 7 above the lit point, the farthest, with
    // weight 1 / (1 + 49), is dropped.
    ASSERT_EQ(discs.size(), 6u) << "seven point lamps, one directional";
    EXPECT_EQ(discs[0].pos, (Vec3{0, 1, 0})) << "the strongest first";
    // The intensity is the square root of the weight, here 1 / (1 + 1) at a distance of 1.
    EXPECT_FLOAT_EQ(discs[0].intensity, std::sqrt(0.5f));
    EXPECT_EQ(discs[0].radius, 0.5f);
    EXPECT_EQ(discs[0].color[1], 0.5f);
    EXPECT_EQ(discs[5].pos, (Vec3{0, 6, 0}));
}

TEST(CoursePointLights, TheTableNeedsItsModeAndWholeRecords) {
    CoursePointLights lights;
    const std::vector<Lamp> two{{.set = 7, .axis = {0, 1, 0}, .pos = {1, 2, 3}, .kind = 1},
                                {.set = 1, .pos = {0, 0, 1}, .kind = 0}};
    lights.load(road_block(two));
    ASSERT_TRUE(lights.on);
    ASSERT_EQ(lights.lamps.size(), 2u);
    EXPECT_EQ(lights.lamps[0].set, 3) << "only the low two bits";
    EXPECT_EQ(lights.lamps[0].pos, (Vec3{1, 2, 3}));
    EXPECT_EQ(lights.lamps[1].kind, 0);

    // The same object is loaded again, so another mode must also remove the lamps of the load
    // before.
    lights.load(road_block(two, 2));
    EXPECT_FALSE(lights.on);
    EXPECT_TRUE(lights.lamps.empty());

    Bytes cut = road_block(two);
    // The two records need 96 + 64 = 160 bytes and 159 are left. The first record is whole, yet it
    // goes too, while the lights stay on.
    cut.pop_back();
    lights.load(cut);
    EXPECT_TRUE(lights.on);
    EXPECT_TRUE(lights.lamps.empty()) << "a record cut short drops the table";

    lights.load(road_block({}));
    EXPECT_TRUE(lights.on);
    EXPECT_TRUE(lights.lamps.empty());

    // One byte less than the 96-byte header; the lights were on before and must go off.
    lights.load(Bytes(95));
    EXPECT_FALSE(lights.on);
}

}  // namespace
}  // namespace trov::race
