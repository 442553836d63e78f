/*
 * Wraps angles to within a half turn, takes wrapped differences and folds slip angles. The
 * constants and the method depend on the program, since each has to give its own exact bits:
 * `ntsc_j` steps one turn at a time, while the others move by one turn and divide only beyond
 * three half turns.
 */
#include "sim/car/angles.h"

#include <cmath>

#include "sim/car/arithmetic.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

struct Turns {
    F pi, two_pi, three_pi;
};

constexpr Turns kTurns{kHalfTurn(false), kFullTurn(false), ee::bits(0x4116CBE4)};
constexpr Turns kTurnsLate{kHalfTurn(true), kFullTurn(true), ee::bits(0x4116CBE3)};

const Turns& turns_of(Program program) {
    return is_late(program) ? kTurnsLate : kTurns;
}

/// Whether the angle lies strictly within a half turn either way, which every wrap leaves as it
/// is: the pattern of its magnitude below the half turn's, as the patterns of positive values
/// order. A zero's pattern does, whatever its fraction.
constexpr bool within_half_turn(F angle, F half_turn) {
    return (angle.bits & ee::kMagnitudeMask) < half_turn.bits;
}

F angle_wrap_turns(F angle, const Turns& t) {
    // Adding a half turn first picks the nearest whole turn: for 10 rad, 13.14 / 6.28 gives 2
    // turns, which leaves about -2.57.
    const F turns = F(ee::to_int((ee::abs(angle) + t.pi) / t.two_pi));
    return angle + turns * (negative(angle) ? t.two_pi : -t.two_pi);
}

F angle_wrap_stepwise(F angle) {
    if (within_half_turn(angle, kTurns.pi)) {
        return angle;
    }
    // Keeps the loops below to some ten thousand passes. On a huge angle a single turn would be
    // lost in rounding, and they would not end.
    angle = unwind_runaway(angle, kTurns.two_pi);
    if (angle < -kTurns.pi) {
        while (angle < -kTurns.pi) {
            angle += kTurns.two_pi;
        }
        return angle;
    }
    while (angle >= kTurns.pi) {
        angle -= kTurns.two_pi;
    }
    return angle;
}

}  // namespace

F unwind_runaway(F angle, F turn) {
    constexpr F kRunaway = F(65536);
    if (ee::abs(angle) < kRunaway) {
        return angle;
    }
    // fmod is exact, so every host gets the same bits.
    return ee::bits(ee::from_double(std::fmod(ee::to_double(angle), ee::to_double(turn))));
}

F angle_wrap(F angle, Program program) {
    if (program == Program::ntsc_j) {
        return angle_wrap_stepwise(angle);
    }
    const Turns& t = turns_of(program);
    if (within_half_turn(angle, t.pi)) {
        return angle;
    }
    if (angle < -t.pi) {
        return angle < -t.three_pi ? angle_wrap_turns(angle, t) : angle + t.two_pi;
    }
    if (angle < t.pi) {
        // Only an angle of exactly -pi gets here, and it stays as it is.
        return angle;
    }
    return angle > t.three_pi ? angle_wrap_turns(angle, t) : angle - t.two_pi;
}

F angle_diff(F a, F b, Program program) {
    const Turns& t = turns_of(program);
    const F difference = angle_wrap(a, program) - angle_wrap(b, program);
    // Both angles are wrapped, so one turn is enough to correct their difference: 3 and -3 differ
    // by 6, which becomes about -0.28.
    if (within_half_turn(difference, t.pi)) {
        return difference;
    }
    if (difference >= t.pi) {
        return difference - t.two_pi;
    }
    return difference < -t.pi ? difference + t.two_pi : difference;
}

// Expects a wrapped angle, as it adds at most one half turn. For example, 1 stays 1 with direction
// 1, 2 becomes 1.14 with -1, -1 becomes 1 with -1, and -3 becomes 0.14 with 1.
F slip_angle_fold(const Behaviour& behaviour, F angle, F& direction) {
    const F quarter_turn = kQuarterTurn(behaviour);
    if (angle < -quarter_turn) {
        direction = kOne;
        return angle + kHalfTurn(behaviour);
    }
    if (negative(angle)) {
        direction = kMinusOne;
        return -angle;
    }
    if (angle < quarter_turn) {
        direction = kOne;
        return angle;
    }
    direction = kMinusOne;
    return -angle + kHalfTurn(behaviour);
}

}  // namespace trov::sim::exact
