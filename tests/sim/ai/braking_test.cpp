#include "sim/ai/pedals/braking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

/// Each program's rules, and one whose soft doubles follow a late program while a float widens by
/// the main releases' rule, as a disc's overrides can make it.
std::array<Behaviour, 7> behaviours() {
    std::array<Behaviour, 7> made{};
    const std::array programs{Program::ntsc_u,  Program::pal,     Program::ntsc_j,
                              Program::vexlin1, Program::vexlin4, Program::vexlin5};
    for (std::size_t k = 0; k < programs.size(); ++k) {
        made[k] = Behaviour::of(programs[k]);
    }
    made.back() = Behaviour::of(Program::ntsc_u);
    made.back().set_rule(Rule::soft_doubles, Program::vexlin5);
    return made;
}

using Factors = std::array<std::array<F, 256>, 7>;

/// Every behaviour's factor for each percent from -128 to 127, asked behaviour by behaviour, or
/// percent by percent with every behaviour in turn.
Factors factors(bool percent_by_percent) {
    const std::array<Behaviour, 7> each = behaviours();
    Factors made;
    for (int outer = 0; outer < (percent_by_percent ? 256 : 7); ++outer) {
        for (int inner = 0; inner < (percent_by_percent ? 7 : 256); ++inner) {
            const int rules = percent_by_percent ? inner : outer;
            const int k = percent_by_percent ? outer : inner;
            made[rules][k] = ai_braking_factor(each[rules], k - 128);
        }
    }
    return made;
}

/// The factor is cached by the percent and the rules of the doubles that make it: asked on a fresh
/// thread behaviour by behaviour, or on another percent by percent with every behaviour in turn,
/// each behaviour's factors are the same; they rise with the percent from a tenth; and the rules
/// give some percents other last bits, the least factor too.
TEST(BrakingFactor, EachRulesFactorForAPercentIsItsOwnWhateverWasAskedBefore) {
    Factors alone;
    Factors mixed;
    std::thread([&] { alone = factors(false); }).join();
    std::thread([&] { mixed = factors(true); }).join();
    int differing = 0;
    for (std::size_t rules = 0; rules < alone.size(); ++rules) {
        for (int k = 0; k < 256; ++k) {
            const F factor = alone[rules][k];
            ASSERT_EQ(mixed[rules][k].bits, factor.bits) << rules << ", " << k - 128;
            ASSERT_NEAR(ee::to_double(factor), std::max(1 + (k - 128) * 0.01, 0.1), 1e-6);
            differing += factor.bits != alone[0][k].bits;
        }
    }
    EXPECT_GT(differing, 0) << "some rules' last bits are their own";
    EXPECT_NE(alone.back()[0].bits, alone[0][0].bits) << "the late soft doubles' least factor";
}

}  // namespace
}  // namespace trov::sim::exact
