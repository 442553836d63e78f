/*
 * Works out the car's outer geometry and its air forces. convert_body turns millimetres into
 * metres and places the axles around the centre of gravity; its weight split, width and height are
 * then used by the later steps, among them convert_aerodynamics.
 */
#include "sim/build/convert/conversion.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {
namespace {

/// The only figures of a car that the console works out in double precision.
void convert_weighted_track(Conversion& c) {
    const Behaviour& b = c.behaviour;
    Params& p = c.p;
    // The mean track is weighted by axle load: with 0.6 of the weight in front and half tracks of
    // 0.75 and 0.70 m, 0.45 + 0.28 = 0.73, doubled to 1.46 m. The front product is rounded to
    // single precision before it is widened, so the order of operations affects the last bits.
    const ee::D rear_weight = sub(b, ee::widen(kOne), widen(b, c.front_weight));
    const ee::D front_part = widen(b, c.front_weight * p.half_track[0]);
    const ee::D half_track = add(b, front_part, mul(b, widen(b, p.half_track[1]), rear_weight));
    p.rear_weight = narrow(b, rear_weight);
    p.track = narrow(b, add(b, half_track, half_track));
}

}  // namespace

void convert_body(Conversion& c) {
    const SpecBlock& spec = c.spec;
    Params& p = c.p;
    const auto metres = [&](int mm) { return F(mm) * c.k.thousandth; };

    c.front_weight = percent(spec.front_weight_pct);
    p.wheelbase = metres(spec.wheelbase);
    // The heavier axle is the nearer one: 60% in front on a 2.5 m wheelbase puts the rear axle 1.5
    // m and the front axle 1.0 m away, and x54 becomes 0.25.
    p.dist_rear = p.wheelbase * c.front_weight;
    p.dist_front = p.wheelbase - p.dist_rear;

    // The records measure from the middle of the wheelbase, the dynamics from the centre of
    // gravity.
    p.x54 = -(p.dist_front - p.dist_rear) * kHalf;
    p.body_front = metres(spec.body_front) - p.x54;
    p.body_rear = metres(spec.body_rear) + p.x54;
    p.body_width = metres(spec.body_width);
    p.body_height = metres(spec.body_height);

    for (int axle = 0; axle < kAxles; ++axle) {
        p.half_track[axle] = metres(spec.track[axle] - 2 * spec.track_offset[axle]) * kHalf;
    }
    convert_weighted_track(c);
}

void convert_aerodynamics(Conversion& c) {
    const SpecBlock& spec = c.spec;
    Params& p = c.p;
    const F air = c.inputs.air;
    const F pressure_area = spec.frontal_area != 0
                                ? (F(spec.frontal_area) / F(10000)) * (air * kHalf)
                                : ((p.body_width * p.body_height) * air) * kHalf;
    c.drag_coefficient = percent(spec.drag_coef_pct);
    for (int axle = 0; axle < kAxles; ++axle) {
        p.downforce_coef[axle] = pressure_area * percent(spec.aero[axle]);
    }
    // A tenth of the total downforce coefficient is added to the drag.
    const F induced = (p.downforce_coef[0] + p.downforce_coef[1]) * c.k.tenth;
    p.drag_coef = pressure_area * c.drag_coefficient + induced;
}

}  // namespace trov::sim::exact
