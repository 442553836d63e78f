/*
 * Sets steering, throttle and brake for cars that are stopping, parked or held for a launch.
 * ai_stop and ai_park call ai_begin first, since it reloads ai.steer from steer_cmd and the slew
 * in ai_steer starts from that value. ai_hold clears nothing itself, because its blip builds on
 * the throttle left by the step before.
 */
#include "sim/ai/steering/standstill.h"

#include "sim/ai/steering/line_tracking.h"
#include "sim/car/arithmetic.h"
#include "sim/car/control/response.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

constexpr Paired kRestSpeed{0x3D8E38E4, 0x3D8E38E3};     // 0.25 km/h
constexpr Paired kRestTurnRate{0x3D567750, 0x3D56774E};  // 3 degrees a second
constexpr F kLaunchThrottle = ee::bits(0x3F200000);      // 0.625

// Cars further back rev a little more gently.
constexpr Paired kLaunchPerRank{0x3B03126F, 0x3B03126E};  // 0.002
constexpr Paired kRisePerRank = kFifth;
constexpr Paired kFallPerRank{0x3ECCCCCD, 0x3ECCCCCC};  // 0.4

bool at_rest(const Car& car) {
    const auto size = [](F a, F b, F c) { return ee::sqrt((a * a + b * b) + c * c); };
    return size(car.vel.x, car.vel.y, car.vel.z) < kRestSpeed(car.behaviour) &&
           size(car.yaw_rate, car.roll_rate, car.pitch_rate) < kRestTurnRate(car.behaviour);
}

F launch_throttle(const Car& car) {
    // Below the upshift speed the excess is negative and adds throttle. In rank 5, a shortfall of
    // a tenth of the rev limit gives 0.625 - 0.01 + 0.2 = 0.815.
    const int excess = car.rpm - car.p.d.up_rpm;
    const F share = excess == 0 ? kZero : F(excess) / F(car.p.e.rev_limit);
    return clamp_unit((kLaunchThrottle - F(car.rank) * kLaunchPerRank(car.behaviour)) -
                      doubled(share));
}

/// Between three quarters and fifteen sixteenths of the upshift speed.
void blip_throttle(Car& car) {
    const int up_rpm = car.p.d.up_rpm;
    // The limit depends on the present direction, which keeps the throttle from flickering: with
    // up_rpm 8000 it rises until 7500, then falls until the engine is below 6000.
    if (car.rpm < (car.blip ? (up_rpm * 15) >> 4 : (up_rpm * 3) >> 2)) {
        car.blip = 1;
        const F rise = F(5) - F(car.rank) * kRisePerRank(car.behaviour);
        car.ai.throttle = at_most(car.ai.throttle + car.dt * rise, kOne);
    } else {
        car.blip = 0;
        const F fall = F(10) - F(car.rank) * kFallPerRank(car.behaviour);
        car.ai.throttle = non_negative(car.ai.throttle - car.dt * fall);
    }
}

}  // namespace

void ai_steer(Car& car, F target) {
    slew(car.ai.steer, target, car.ai.steer_rate * car.dt);
}

void ai_stop(Car& car, F steer) {
    ai_begin(car);
    ai_steer(car, steer);
    // The brake stays at the zero from ai_begin once the car rests, and also while a
    // kDriverStopAfterLap car rolls out.
    if (at_rest(car)) {
        car.driver_kind = kDriverParked;
    } else if (car.driver_kind != kDriverStopAfterLap) {
        car.ai.brake = kOne;
    }
}

void ai_park(Car& car) {
    ai_begin(car);
    ai_steer(car, kZero);
}

void ai_hold(Car& car, int ticks_left) {
    car.clutch_req = kZero;
    if (ticks_left < ticks(car.behaviour, 13, 11)) {
        car.ai.throttle = launch_throttle(car);
    } else {
        blip_throttle(car);
    }
}

}  // namespace trov::sim::exact
