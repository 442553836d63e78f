// The game's vector-unit turns: the sine and cosine of an angle in degrees, reduced by half turns
// its own way, and a matrix turned about each axis and then carrying a point. The races turn by
// few distinct angles, and by whole quarter and half turns, where the reduction turns over, only
// now and then.

#include <array>
#include <string>

#include "sim/program/maths/vu0.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

using ee::F;

namespace {

enum TurnOperand : std::size_t {
    axis,
    degrees,
    first_row,
    point_x = first_row + 12,
    point_y,
    point_z,
    kTurnOperands,
};

/// A third of the angles on a whole quarter turn or a few places from one, a third whole degrees,
/// the others anywhere within two turns either way.
F turn_angle(Operands& draw) {
    const std::uint32_t kind = draw.choice(3);
    const int whole = static_cast<int>(draw.choice(17)) - 8;
    if (kind == 0) {
        return whole == 0 ? F(0) : draw.near(90.0 * whole, 2);
    }
    if (kind == 1) {
        return F(static_cast<int>(draw.choice(1441)) - 720);
    }
    return draw.either_sign(0.01, 720);
}

Patterns turn_operands(Operands& draw) {
    Patterns row(kTurnOperands);
    row[axis] = draw.choice(3);
    row[degrees] = turn_angle(draw).bits;
    for (std::size_t k = 0; k < 12; ++k) {
        row[first_row + k] = draw.either_sign(0.01, 40).bits;
    }
    row[point_x] = draw.either_sign(0.1, 100).bits;
    row[point_y] = draw.either_sign(0.1, 100).bits;
    row[point_z] = draw.either_sign(0.1, 100).bits;
    return row;
}

Patterns turn_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    F sine;
    F cosine;
    sim::exact::vu0_sin_cos(at(degrees), sine, cosine);
    sim::exact::Vu0Matrix matrix;
    for (std::size_t r = 0; r < 4; ++r) {
        matrix.rows[r] = {at(first_row + 3 * r), at(first_row + 3 * r + 1),
                          at(first_row + 3 * r + 2)};
    }
    constexpr std::array kTurns{&sim::exact::Vu0Matrix::rotate_x, &sim::exact::Vu0Matrix::rotate_y,
                                &sim::exact::Vu0Matrix::rotate_z};
    (matrix.*kTurns[row[axis]])(at(degrees));
    const sim::exact::Vec3 point = matrix.point(at(point_x), at(point_y), at(point_z));
    Patterns out{sine.bits, cosine.bits};
    for (std::size_t r = 0; r < 3; ++r) {
        out.insert(out.end(),
                   {matrix.rows[r].x.bits, matrix.rows[r].y.bits, matrix.rows[r].z.bits});
    }
    out.insert(out.end(), {point.x.bits, point.y.bits, point.z.bits});
    return out;
}

std::string describe_turn(std::size_t output) {
    if (output < 2) {
        return output == 0 ? "sine" : "cosine";
    }
    if (output < 11) {
        return "row " + std::to_string((output - 2) / 3) + " component " +
               std::to_string((output - 2) % 3);
    }
    return "point component " + std::to_string(output - 11);
}

}  // namespace

const BitSite kVu0Turns{"vu0_turns", describe_turn, turn_operands, turn_run, 16384};

}  // namespace trov::test
