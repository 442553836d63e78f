#pragma once

#include <array>
#include <cstdint>

#include "core/ee/float.h"
#include "sim/program/rule.h"

namespace trov::sim {

/// Which release's variant each rule follows in one race, and how often the race steps. A plain
/// value; the default is NTSC-U throughout.
struct Behaviour {
    /// The override of a rule that follows `program`.
    static constexpr std::uint8_t kNoOverride = 255;
    using Overrides = std::array<std::uint8_t, kRuleCount>;

    Program program = Program::ntsc_u;
    std::array<std::uint8_t, 3> reserved{};
    std::uint32_t steps = 60;  ///< simulation steps a second: 60 or 50
    Overrides rules = no_overrides();

    static constexpr Overrides no_overrides() {
        Overrides none{};
        none.fill(kNoOverride);
        return none;
    }

    /// Every rule as `program` has it.
    static constexpr Behaviour of(Program program, std::uint32_t steps = 60) {
        return {.program = program, .steps = steps};
    }

    /// The release whose variant of `rule` applies.
    constexpr Program follows(Rule rule) const {
        const std::uint8_t choice = rules[static_cast<std::size_t>(rule)];
        return choice == kNoOverride ? program : static_cast<Program>(choice);
    }

    /// The rule follows one of the Vexlin edition's programs (3 and above).
    constexpr bool vexlin(Rule rule) const { return is_vexlin(follows(rule)); }

    /// The rule follows one of the last two programs (6 and above).
    constexpr bool late(Rule rule) const { return is_late(follows(rule)); }

    /// A constant whose last bit depends on the compiler of the release that the soft doubles
    /// follow: the first pattern up to program 5, the second from program 6 on.
    [[gnu::always_inline]] constexpr ee::F constant(std::uint32_t rounded,
                                                    std::uint32_t chopped) const {
        return ee::bits(late(Rule::soft_doubles) ? chopped : rounded);
    }

    constexpr void set_rule(Rule rule, Program variant) {
        rules[static_cast<std::size_t>(rule)] = static_cast<std::uint8_t>(variant);
    }

    /// True when no rule is overridden.
    constexpr bool follows_rules() const { return rules == no_overrides(); }

    bool operator==(const Behaviour&) const = default;
};

}  // namespace trov::sim
