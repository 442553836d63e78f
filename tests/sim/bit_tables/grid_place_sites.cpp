// Where a car stands behind its grid slot, which marks its nose, at any heading and for a body of
// any length in front of its centre.

#include <array>
#include <string>

#include "sim/race/start/cars/start_place.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

using sim::exact::Placement;

namespace {

/// The operands of a row, in this order.
enum Operand : std::size_t {
    slot_x,
    slot_y,
    heading,
    body_front,
    kOperands,
};

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    // Mostly near the plane's origin, where a sum keeps a product's last bit; now and then far out.
    const bool far = draw.choice(4) == 0;
    row[slot_x] = (far ? draw.either_sign(1, 2000) : draw.either_sign(0.001, 2)).bits;
    row[slot_y] = (far ? draw.either_sign(1, 2000) : draw.either_sign(0.001, 2)).bits;
    row[heading] = draw.either_sign(0.001, 3.2).bits;
    row[body_front] = draw.between(0.5, 3).bits;
    return row;
}

Patterns run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    const Placement slot{-1, at(slot_x), at(slot_y), ee::kZero, at(heading)};
    const Placement car = sim::exact::behind_nose(slot, at(body_front));
    return {car.x.bits, car.y.bits};
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 2> kOutputs{"x", "y"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kGridPlaces{"grid_places", describe, operands, run, 16384};

}  // namespace trov::test
