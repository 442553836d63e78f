/*
 * Turns a nine-byte record into limits and gains, and from those works out how mileage and oil age
 * change an engine's torque. The wear factor climbs to 1 at zero, stays there up to the knee and
 * then falls. The oil factor starts above 1 and settles at 1 from zero on. The two are multiplied.
 */
#include "sim/car/tables/condition.h"

#include "sim/car/arithmetic.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

F wear_factor(const Condition& c, F wear) {
    if (wear < c.wear_low) {
        return kOne - c.wear_low_loss;
    }
    if (negative(wear)) {
        // Both wear and wear_low are negative, so the quotient is positive: with a wear_low of
        // -300000 and a loss of 0.02, -150000 gives 0.99.
        return kOne - (wear * c.wear_low_loss) / c.wear_low;
    }
    if (wear <= c.wear_knee) {
        return kOne;
    }
    if (wear >= c.wear_high) {
        return kOne - c.wear_high_loss;
    }
    // The divisor cannot be zero: if the knee and wear_high coincide, one of the two returns above
    // has been taken.
    return kOne - ((wear - c.wear_knee) * c.wear_high_loss) / (c.wear_high - c.wear_knee);
}

F oil_factor(const Condition& c, F oil) {
    if (oil < c.oil_low) {
        return kOne + c.oil_low_gain;
    }
    return negative(oil) ? kOne + (oil * c.oil_low_gain) / c.oil_low : kOne;
}

}  // namespace

Condition condition_params(const std::array<std::uint8_t, 9>& record, bool truncated) {
    // A byte of 30 means 300 km and becomes 300000, so distances are in metres.
    const auto distance = [](int tens_of_km) { return F(tens_of_km * 10000); };
    const auto share = [&](int per_mille) { return F(per_mille) * kThousandth(truncated); };

    Condition c;
    c.wear_low = -distance(record[0]);
    c.wear_low_loss = share(record[1]);
    c.wear_knee = distance(record[2]);
    c.wear_high = c.wear_knee + distance(record[3]);
    c.wear_high_loss = share(record[4]);
    c.oil_low = -distance(record[7]);
    c.oil_low_gain = share(record[6]);
    c.oil_high = distance(record[5] + record[7]);
    c.r8_limit = distance(record[8]);
    return c;
}

F condition_factor(const Condition& condition, F wear, F oil) {
    return wear_factor(condition, wear) * oil_factor(condition, oil);
}

F condition_factor(const Behaviour& behaviour, const Condition& condition, F wear, F oil) {
    if (behaviour.vexlin(Rule::engine_condition_factor)) {
        return kOne;
    }
    return condition_factor(condition, wear, oil);
}

}  // namespace trov::sim::exact
