/*
 * Routes the arctangent and the soft-double operations to the variant that the given behaviour
 * follows. Narrowing and arithmetic take their mode from fp_rules, while widen tests the
 * float_to_double rule itself.
 */
#include "sim/program/maths/rule_maths.h"

#include <bit>

#include "core/ee/maths.h"

namespace trov::sim::exact {
namespace {

/// Unlike the main releases' routine, this one answers for y = -x too.
ee::F vexlin_atan2(ee::F y, ee::F x, bool chopped_constants) {
    if (ee::is_zero(x) && ee::is_zero(y)) {
        return ee::kZero;
    }
    // The flag subtracts as 0 or 1, so late programs get both constants one bit pattern lower.
    const ee::F half_pi = ee::bits(ee::kHalfPi.bits - chopped_constants);
    const ee::F pi = ee::bits(ee::kPi.bits - chopped_constants);
    const ee::F rise = y < ee::kZero ? -y : y;
    const ee::F run = x < ee::kZero ? -x : x;
    // Dividing the smaller by the larger keeps the quotient within 1 and the divisor off zero. For
    // y = 1, x = -1 this gives pi/4, which the next step turns into 3/4 pi.
    ee::F angle = rise < run ? ee::atan(rise / run) : half_pi - ee::atan(run / rise);
    if (x < ee::kZero) {
        angle = pi - angle;
    }
    return y < ee::kZero ? -angle : angle;
}

}  // namespace

ee::F atan2(const Behaviour& behaviour, ee::F y, ee::F x) {
    if (behaviour.vexlin(Rule::atan2f)) {
        return vexlin_atan2(y, x, behaviour.late(Rule::atan2f));
    }
    return ee::atan2(y, x);
}

ee::Fp fp_rules(const Behaviour& behaviour) {
    // The soft_doubles rule matters only once float_to_double follows a Vexlin program.
    if (!behaviour.vexlin(Rule::float_to_double)) {
        return ee::Fp::denormals;
    }
    return behaviour.late(Rule::soft_doubles) ? ee::Fp::chopping : ee::Fp::flushing;
}

ee::D widen(const Behaviour& behaviour, ee::F a) {
    // The Vexlin library knows that exponent 255 is an ordinary one.
    if (behaviour.vexlin(Rule::float_to_double)) {
        return {std::bit_cast<std::uint64_t>(ee::to_double(a))};
    }
    return ee::widen(a);
}

ee::F narrow(const Behaviour& behaviour, ee::D a) {
    return ee::narrow(a, fp_rules(behaviour));
}

ee::D add(const Behaviour& behaviour, ee::D a, ee::D b) {
    return ee::add(a, b, fp_rules(behaviour));
}

ee::D sub(const Behaviour& behaviour, ee::D a, ee::D b) {
    return ee::sub(a, b, fp_rules(behaviour));
}

ee::D mul(const Behaviour& behaviour, ee::D a, ee::D b) {
    return ee::mul(a, b, fp_rules(behaviour));
}

}  // namespace trov::sim::exact
