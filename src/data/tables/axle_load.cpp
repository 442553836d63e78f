/*
 * Refits a suspension record to a car of another weight or balance. One factor is worked out for
 * each axle from the old and new loads, and the load-bearing bytes of that axle are multiplied by
 * it in place.
 */
#include "data/tables/axle_load.h"

#include <algorithm>
#include <array>

#include "core/maths/numeric.h"
#include "data/tables/part_layout.h"

namespace trov::data {
namespace {

// The steps and stock bytes of the sliders are left out, so only their bounds move.
constexpr std::array<std::size_t, 13> load_bytes(const SuspensionFields& axle) {
    return {axle.rate.low,       axle.rate.high,     axle.rate.stock,     axle.bound.low,
            axle.bound.high,     axle.bound_2.low,   axle.bound_2.high,   axle.rebound.low,
            axle.rebound.high,   axle.rebound_2.low, axle.rebound_2.high, axle.stabilizer.low,
            axle.stabilizer.high};
}

void scale_bytes(std::span<std::uint8_t> record, const SuspensionFields& axle, double factor) {
    for (const std::size_t at : load_bytes(axle)) {
        if (at < record.size()) {
            record[at] = saturate_round<std::uint8_t>(record[at] * factor);
        }
    }
}

}  // namespace

void scale_suspension_for_load(std::span<std::uint8_t> record, AxleLoad made_for, AxleLoad now) {
    // The loads are kg times percent, as the hundred cancels out. From 1000 kg at 60 to 1200 kg at
    // 50, the front factor is 60000 / 60000 = 1 and the rear one 60000 / 40000 = 1.5.
    const double front =
        now.weight * now.front_pct / std::max(made_for.weight * made_for.front_pct, 1.0);
    const double rear = now.weight * (100 - now.front_pct) /
                        std::max(made_for.weight * (100 - made_for.front_pct), 1.0);
    scale_bytes(record, suspension_field::kFront, front);
    scale_bytes(record, suspension_field::kRear, rear);
}

}  // namespace trov::data
