/*
 * Steps every flap once per tick: `flap_push` gathers the push from acceleration, wind and gravel,
 * and `flaps` integrates it into velocity and then position. Wheels go in index order because each
 * takes one or two values from the shared generator.
 */
#include "sim/car/tyre/flaps.h"

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

constexpr F kWindChance = ee::bits(0x3CA3D70A);    // 0.02
constexpr F kGravelChance = ee::bits(0x3D23D70A);  // 0.04

F flap_push(const Car& car, int wheel, Vu0Random& random) {
    const Wheel& w = car.w[wheel];
    const F room = kOne - w.flap;
    F push = F(5) * car.a_x;
    // The draw is scaled by the room left, so at flap 0.5 with the hub moving forward a draw below
    // 0.04 passes.
    if (vu0_random(random) * (negative(w.hub_vx) ? kOne + w.flap : room) < kWindChance) {
        push += (room * F(5)) * w.hub_vx;
    }
    const bool throws_gravel =
        tire_record_index(car.p, wheel, w.surface) != 0 && positive(w.hub_vx) && positive(w.load);
    // The second draw happens only when gravel can fly; drawing regardless would shift every later
    // value of the race.
    if (throws_gravel && vu0_random(random) * room < kGravelChance) {
        push += (room * F(20)) * w.rim_speed;
    }
    return push;
}

}  // namespace

F vu0_random(Vu0Random& random) {
    return ee::from_host(random.next());
}

void flaps(Car& car, Vu0Random& random) {
    for (int i = 0; i < kWheels; ++i) {
        Wheel& w = car.w[i];
        const F push = flap_push(car, i, random);
        w.flap_v += ((push - w.flap * F(100)) - w.flap_v * F(5)) * car.dt;
        w.flap += w.flap_v * car.dt;
        // Clearing the velocity at the stop keeps it from building up against the limit.
        if (ee::abs(w.flap) > kOne) {
            w.flap = clamp_symmetric(w.flap, kOne);
            w.flap_v = kZero;
        }
    }
}

}  // namespace trov::sim::exact
