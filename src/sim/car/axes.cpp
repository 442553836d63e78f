/*
 * Turns pitch, roll and heading into three perpendicular unit axes. A car stores the result, so
 * `body_axes` must run again after its angles change.
 */
#include "sim/car/axes.h"

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

struct Axes {
    Vec3 fwd, lat, up;
};

Axes axes_of(F pitch, F roll, F heading) {
    const F sp = ee::sin(pitch);
    const F cp = ee::cos(pitch);
    const F sr = ee::sin(roll);
    const F cr = ee::cos(roll);
    const F sh = ee::sin(heading);
    const F ch = ee::cos(heading);
    const F a = sh * sr;
    const F b = ch * sr;
    // With a heading of a quarter turn and no pitch or roll, `fwd` comes out as (-1, 0, 0) and
    // `lat` as (0, 1, 0).
    return {{b * sp - sh * cp, a * sp + ch * cp, cr * sp},
            {ch * cr, sh * cr, -sr},
            {b * cp + sh * sp, a * cp - ch * sp, cr * cp}};
}

}  // namespace

void euler_axes(F pitch, F roll, F heading, Vec3& fwd, Vec3& lat, Vec3& up) {
    const Axes axes = axes_of(pitch, roll, heading);
    fwd = axes.fwd;
    lat = axes.lat;
    up = axes.up;
}

void body_axes(Car& car) {
    euler_axes(car.pitch, car.roll, car.heading, car.fwd, car.lat, car.up);
}

}  // namespace trov::sim::exact
