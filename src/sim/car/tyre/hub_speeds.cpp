/*
 * Takes the hubs' ground speeds once and hands them to a later step through a per-thread slot for
 * each car. The later call compares the exact hub speeds and computes afresh on a mismatch, so a
 * missed first call costs time but does not change the result.
 */
#include "sim/car/tyre/hub_speeds.h"

#include <cstdint>

#include "core/memo/recent_results.h"
#include "sim/car/arithmetic.h"
#include "sim/car/tick_records.h"

namespace trov::sim::exact {
namespace {

/// A slot for each car of a field, by its index. Each thread has its own.
using HubSpeedKey = std::array<std::uint32_t, 2 * kWheels>;
constexpr int kHubSpeedBits = 5;
// Five bits make 32 slots, one for each car; a larger field would make cars evict each other.
static_assert(kMaxCars <= 1 << kHubSpeedBits);
using RecentHubSpeeds = RecentResults<HubSpeedKey, HubSpeeds, kHubSpeedBits>;

constinit thread_local RecentHubSpeeds t_hub_speeds;

HubSpeedKey hub_speed_key(const Car& car) {
    HubSpeedKey key{};
    // Keys hold bit patterns, so even zeros of opposite sign count as different speeds.
    for (int i = 0; i < kWheels; ++i) {
        key[2 * i] = car.w[i].hub_vx.bits;
        key[2 * i + 1] = car.w[i].hub_vy.bits;
    }
    return key;
}

}  // namespace

HubSpeeds hub_speeds_cached(const Car& car) {
    HubSpeeds speeds;
    for (int i = 0; i < kWheels; ++i) {
        speeds[i] = planar_length(car.w[i].hub_vy, car.w[i].hub_vx);
    }
    t_hub_speeds.put_at(car.index % kMaxCars, hub_speed_key(car), speeds);
    return speeds;
}

HubSpeeds hub_speeds_again(const Car& car) {
    return t_hub_speeds.get_at(car.index % kMaxCars, hub_speed_key(car), [&car] {
        HubSpeeds speeds;
        for (int i = 0; i < kWheels; ++i) {
            speeds[i] = planar_length(car.w[i].hub_vx, car.w[i].hub_vy);
        }
        return speeds;
    });
}

}  // namespace trov::sim::exact
