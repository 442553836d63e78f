#include <gtest/gtest.h>

#include <cmath>

#include "core/ee/maths.h"
#include "sim/program/maths/rule_maths.h"
#include "sim/program/program_data.h"
#include "sim/program/rule.h"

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

/// On the axes the later programs' arc tangent keeps the sign of a zero rise to the right and
/// gives a half turn to the left for either zero; on the diagonal it takes its steep way.
TEST(RuleMaths, TheVexlinArctangentOnTheAxesAndTheDiagonal) {
    for (const Program program : {Program::vexlin3, Program::vexlin4}) {
        const Behaviour rules = Behaviour::of(program);
        const ee::F pi = ee::bits(ee::kPi.bits - rules.late(Rule::atan2f));
        const ee::F half_pi = ee::bits(ee::kHalfPi.bits - rules.late(Rule::atan2f));
        EXPECT_EQ(atan2(rules, kZero, kOne).bits, kZero.bits);
        EXPECT_EQ(atan2(rules, -kZero, kOne).bits, (-kZero).bits);
        EXPECT_EQ(atan2(rules, kZero, kMinusOne), pi);
        EXPECT_EQ(atan2(rules, -kZero, kMinusOne), pi);
        EXPECT_EQ(atan2(rules, kOne, kZero), half_pi);
        EXPECT_EQ(atan2(rules, kOne, -kZero), half_pi);
        const ee::F diagonal = ee::from_host(1.37f);
        EXPECT_EQ(atan2(rules, diagonal, diagonal), half_pi - ee::atan(kOne));
        // With the chopped quarter turn the two ways differ in the last place.
        EXPECT_EQ(ee::atan(kOne) != half_pi - ee::atan(kOne), rules.late(Rule::atan2f));
    }
}

/// A program, rule or table outside the known ones is named safely: as the first program, or "?".
TEST(Names, OneOutsideTheKnownIsNamedSafely) {
    EXPECT_STREQ(program_name(static_cast<Program>(kProgramCount)), program_name(Program{}));
    EXPECT_STRNE(program_name(static_cast<Program>(kProgramCount - 1)), program_name(Program{}));
    EXPECT_STREQ(rule_name(static_cast<Rule>(kRuleCount)), "?");
    EXPECT_STRNE(rule_name(static_cast<Rule>(kRuleCount - 1)), "?");
    EXPECT_STREQ(ProgramData::what(static_cast<ProgramData::Table>(ProgramData::kTableCount)), "?");
    EXPECT_STRNE(ProgramData::what(static_cast<ProgramData::Table>(ProgramData::kTableCount - 1)),
                 "?");
}

}  // namespace
}  // namespace trov::sim::exact
