#include <gtest/gtest.h>

#include <cmath>

#include "core/ee/maths.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {
namespace {

using ee::kMinusOne;
using ee::kOne;
using ee::kZero;

TEST(RuleMaths, OverridesChooseTheSoftFloatLibrary) {
    Behaviour behaviour = Behaviour::of(Program::vexlin5);
    EXPECT_EQ(fp_rules(behaviour), ee::Fp::chopping);
    EXPECT_EQ(widen(behaviour, ee::bits(0x7F800000)).bits, 0x47F0000000000000u);
    behaviour.set_rule(Rule::soft_doubles, Program::vexlin1);
    EXPECT_EQ(fp_rules(behaviour), ee::Fp::flushing);
    behaviour.set_rule(Rule::float_to_double, Program::pal);
    EXPECT_EQ(fp_rules(behaviour), ee::Fp::denormals);
    EXPECT_EQ(widen(behaviour, ee::bits(0x7F800000)).bits, 0x7FF0000000000000u);
}

TEST(RuleMaths, TheVexlinArctangentCoversTheWholeCircle) {
    const Behaviour early = Behaviour::of(Program::vexlin3);
    const Behaviour late = Behaviour::of(Program::vexlin4);
    EXPECT_EQ(atan2(Behaviour{}, kOne, kMinusOne).bits, 0u);
    EXPECT_NEAR(ee::to_host(atan2(early, kOne, kMinusOne)), 2.3561945, 1e-6);
    EXPECT_EQ(atan2(early, -kZero, kZero).bits, 0u);
    EXPECT_EQ(atan2(early, kOne, ee::bits(0x30000000)).bits, 0x3FC90FDBu);
    EXPECT_EQ(atan2(late, kMinusOne, kZero).bits, 0xBFC90FDAu);
    EXPECT_EQ(atan2(late, kZero, kMinusOne).bits, 0x40490FDAu);
    for (float angle = -3.1f; angle < 3.1f; angle += 0.1f) {
        const ee::F found =
            atan2(late, ee::from_host(std::sin(angle)), ee::from_host(std::cos(angle)));
        EXPECT_NEAR(ee::to_host(found), angle, 2e-6);
    }
}

}  // namespace
}  // namespace trov::sim::exact
