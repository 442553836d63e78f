// A body's outline: a rectangle whose corners are cut off by a fifth of its width, each program
// with the fifth its compiler made.

#include "sim/collide/body.h"

#include <gtest/gtest.h>

namespace trov::sim::collide::exact {
namespace {

using ee::F;

TEST(Outline, CutsTheCornersByEachProgramsOwnFifthOfTheWidth) {
    struct Case {
        Program program;
        float width;
        std::uint32_t across;  ///< the front corner beside the right side, across the car
        std::uint32_t along;   ///< the right side's front corner, along the car
    };
    const Case cases[] = {
        {Program::ntsc_u, 2, 0x3F19999A, 0x40066666},
        {Program::ntsc_u, 1.9173f, 0x3F133FA7, 0x40077564},
        {Program::ntsc_u, 2.2391f, 0x3F2BF680, 0x400356EB},
        {Program::ntsc_u, 1.7788f, 0x3F089CA2, 0x40093B3A},
        {Program::ntsc_u, 2.0625f, 0x3F1E6667, 0x4005999A},
        {Program::ntsc_u, 2.4817f, 0x3F3E9835, 0x40003BF7},
        {Program::ntsc_u, 1.6f, 0x3EF5C290, 0x400B851F},
        {Program::ntsc_u, 2.35f, 0x3F347AE1, 0x4001EB85},
        {Program::vexlin4, 2, 0x3F19999B, 0x40066667},
        {Program::vexlin4, 1.9173f, 0x3F133FA7, 0x40077564},
        {Program::vexlin4, 2.2391f, 0x3F2BF680, 0x400356EB},
        {Program::vexlin4, 1.7788f, 0x3F089CA2, 0x40093B3A},
        {Program::vexlin4, 2.0625f, 0x3F1E6667, 0x4005999A},
        {Program::vexlin4, 2.4817f, 0x3F3E9836, 0x40003BF7},
        {Program::vexlin4, 1.6f, 0x3EF5C291, 0x400B851F},
        {Program::vexlin4, 2.35f, 0x3F347AE2, 0x4001EB85},
    };
    for (const Case& c : cases) {
        Body body;
        body.behaviour = Behaviour::of(c.program);
        build(body, ee::from_host(2.5f), F(2), ee::from_host(c.width), F(1200), F(1800), 0);
        const std::string name =
            std::to_string(static_cast<int>(c.program)) + ", " + std::to_string(c.width);
        EXPECT_EQ(body.points[1].x.bits, c.across) << name;
        EXPECT_EQ(body.points[0].y.bits, c.along) << name;
    }
}

}  // namespace
}  // namespace trov::sim::collide::exact
