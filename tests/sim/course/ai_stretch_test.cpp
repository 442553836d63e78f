#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sim/course/ai_stretch.h"

namespace trov::sim::exact {
namespace {

using ee::F;

AiPoint point_at(float x, float z, float heading, float radius) {
    AiPoint point;
    point.kind = AiPoint::kLeft;
    point.x = ee::from_host(x);
    point.z = ee::from_host(z);
    point.heading = ee::from_host(heading);
    point.radius = ee::from_host(radius);
    return point;
}

void expect_same_arc(const AiArc& cached, const AiArc& made) {
    EXPECT_EQ(cached.centre.x.bits, made.centre.x.bits);
    EXPECT_EQ(cached.centre.z.bits, made.centre.z.bits);
    EXPECT_EQ(cached.radius.bits, made.radius.bits);
    EXPECT_EQ(cached.start.bits, made.start.bits);
    EXPECT_EQ(cached.end.bits, made.end.bits);
    EXPECT_EQ(cached.turns_left, made.turns_left);
}

// A cached arc, in the table lent as a race lends its own, is the one made anew, asked for again
// and again with every program and with the rules of its arc tangents and its full turn overridden
// alone, in turns, so that an arc cached for one program's rules would show under another's.
TEST(AiArc, ACachedArcIsTheArcOfItsPointsAndRules) {
    RecentAiArcs arcs;
    const TableLoan<RecentAiArcs::Table> lent = arcs.lend();
    // Arcs both ways whose end angle passes a half turn, so that a full turn is added, one of
    // them again with another radius, and arcs at headings all round.
    std::vector<std::pair<AiPoint, AiPoint>> stretches = {
        {point_at(0, 0, 0, 10), point_at(-5, -5, 0, 0)},
        {point_at(0, 0, 0, -10), point_at(5, -5, 0, 0)},
        {point_at(0, 0, 0, 20), point_at(-5, -5, 0, 0)},
    };
    std::mt19937 random(41);
    std::uniform_real_distribution<float> place(-500, 500);
    std::uniform_real_distribution<float> heading(-3.14f, 3.14f);
    std::uniform_real_distribution<float> radius(-80, 80);
    for (int i = 0; i < 40; ++i) {
        stretches.emplace_back(
            point_at(place(random), place(random), heading(random), radius(random)),
            point_at(place(random), place(random), 0, 0));
    }
    std::vector<Behaviour> behaviours;
    for (std::size_t p = 0; p < kProgramCount; ++p) {
        behaviours.push_back(Behaviour::of(static_cast<Program>(p)));
    }
    for (const Rule rule : {Rule::atan2f, Rule::soft_doubles}) {
        Behaviour overridden = Behaviour::of(Program::ntsc_u);
        overridden.set_rule(rule, Program::vexlin5);
        behaviours.push_back(overridden);
    }
    for (int round = 0; round < 2; ++round) {
        for (const Behaviour& behaviour : behaviours) {
            for (const auto& [from, to] : stretches) {
                expect_same_arc(recent_arc(behaviour, from, to), AiArc(behaviour, from, to));
            }
        }
    }
}

// An arc to a point at the first one's own angle about the centre turns no way at all, left or
// right; one whose end lies behind its start turns on through a full turn, each program's own.
// Only a radius above zero turns left.
TEST(AiArc, AnArcEndingAtItsOwnAngleTurnsNoWayAndOneBehindItTurnsOn) {
    for (const Program program : {Program::ntsc_u, Program::vexlin4}) {
        const Behaviour behaviour = Behaviour::of(program);
        for (const float radius : {5.0f, -5.0f}) {
            const AiPoint from = point_at(10, 3, 0.7f, radius);
            const AiArc arc(behaviour, from, from);
            EXPECT_EQ(arc.end.bits, arc.start.bits) << radius;
        }
    }
    EXPECT_FALSE(AiArc(Behaviour{}, point_at(10, 3, 0.7f, 0), point_at(19, 3, 0, 0)).turns_left);
    struct Case {
        Program program;
        float radius;
        float to_x, to_z;
        std::uint32_t start, end;
    };
    const Case cases[] = {
        {Program::ntsc_u, 5, 19, 3, 0xBF5EEC83, 0x409EABCB},
        {Program::vexlin4, 5, 19, 3, 0xBF5EEC81, 0x409EABCA},
        {Program::ntsc_u, -5, 1, -10, 0x4108DD1C, 0x401E3F5A},
        {Program::vexlin4, -5, 1, -10, 0x4108DD1B, 0x401E3F59},
    };
    for (const Case& c : cases) {
        const AiPoint from = point_at(10, 3, 0.7f, c.radius);
        const AiArc arc(Behaviour::of(c.program), from, point_at(c.to_x, c.to_z, 0, 0));
        EXPECT_EQ(arc.start.bits, c.start) << static_cast<int>(c.program) << ", " << c.radius;
        EXPECT_EQ(arc.end.bits, c.end) << static_cast<int>(c.program) << ", " << c.radius;
    }
}

}  // namespace
}  // namespace trov::sim::exact
