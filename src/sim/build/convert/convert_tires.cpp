/*
 * Builds the tyre records, with their slip, load and friction figures, and then the grip figures
 * of each axle. `choose_variants` first maps surface and axle to a record and marks the records in
 * use, and `convert_tires` converts just those. Within `convert_tire` the order matters: the
 * spec's curves are anchored, then converted, and the peak slip angle and the resting grip are
 * read back from the converted curves. `c.p.width` must be set beforehand, as must
 * `c.p.drive_class` for an opponent's car.
 */
#include <algorithm>

#include "sim/build/convert/conversion.h"
#include "sim/car/angles.h"

namespace trov::sim::exact {
namespace {

constexpr int kWornGripEntry = 11;  // of `mu`
constexpr F kFullX{255};

// Bytes of the static physics block.
constexpr std::uint32_t kWearLoadBytes = 140;
constexpr std::uint32_t kWornGripBytes = 143;

// Bytes of the race configuration.
constexpr std::size_t kGripPercentBytes = 4;
constexpr std::size_t kDriveClasses = 4;

// A byte of 200 is 1.0, so ordinates can go up to 1.275.
F ordinate(std::uint8_t byte) {
    return F(byte) / F(200);
}

/// Like `lookup`, but with the product's operands the other way round.
template <int N>
F lookup_linear(const Table<N>& table, F v) {
    const int last = table.points() - 1;
    if (table.x[0] >= v) {
        return table.y[0];
    }
    if (v >= table.x[last]) {
        return table.y[last];
    }
    int i = 1;
    // The end checks guarantee that this stops by the last point. Because it also steps past equal
    // values, the chosen segment has `x[i - 1] <= v < x[i]`, and its width is not zero even where
    // a point is repeated.
    while (v >= table.x[i]) {
        ++i;
    }
    const F rise = table.y[i] - table.y[i - 1];
    return table.y[i - 1] + (rise * (v - table.x[i - 1])) / (table.x[i] - table.x[i - 1]);
}

void choose_variants(Conversion& c) {
    for (int surface = 0; surface < kSurfaceClasses; ++surface) {
        // A class outside the known variants falls back to variant 0.
        const int variant =
            c.spec.tire_class[surface] < kTireVariants ? c.spec.tire_class[surface] : 0;
        for (int axle = 0; axle < kAxles; ++axle) {
            const int record = variant + kTireVariants * axle;
            c.p.tire_index[kSurfaceClasses * axle + surface] = static_cast<std::uint8_t>(record);
            c.tire_used[record] = true;
        }
    }
}

/// Every curve starts at the origin, whatever its record says.
void anchor_curves(SpecTire& spec) {
    spec.curve_a.x[0] = spec.curve_a.y[0] = 0;
    spec.curve_b.force.x[0] = spec.curve_b.force.y[0] = 0;
    spec.curve_c.force.x[0] = spec.curve_c.force.y[0] = 0;
    // The two sides share the entry at the origin, so they must agree on its limit before they are
    // joined.
    spec.curve_b.limit[0] = spec.curve_c.limit[0];
    // Here just the load is pinned. The first ordinate is kept, and `convert_grip` depends on it.
    spec.curve_d.x[0] = 0;
    spec.curve_e.x[0] = spec.curve_e.y[0] = 0;
}

/// Joins the mirrored driving side and the braking side at their common origin.
void convert_slip_ratio_curves(const SpecTire& spec, TireRecord& tire) {
    // With 4 driving and 5 braking points the origin is entry 3: driving points go to 3, 2, 1, 0
    // and braking points to 3 through 7, which makes 8 in total. The `max` keeps an empty driving
    // side from wrapping below zero.
    const std::size_t origin = std::max<std::size_t>(spec.curve_b.force.points(), 1) - 1;
    const auto place = [&](const SpecSlipCurve& side, bool mirrored, F& peak_slip) {
        F peak_force = kZero;
        for (std::size_t j = 0; j < side.force.points(); ++j) {
            const std::size_t entry = mirrored ? origin - j : origin + j;
            tire.curve_c.x[entry] = negated_if(mirrored, F(side.force.x[j])) / kFullX;
            tire.curve_c.y[entry] = ordinate(side.force.y[j]);
            tire.curve_d[entry] = ordinate(side.limit[j]);
            // The strict comparison keeps the peak nearest the origin when several points tie. On
            // the mirrored side the slip found is negative, and without any positive force
            // `peak_slip` is left untouched.
            if (tire.curve_c.y[entry] > peak_force) {
                peak_force = tire.curve_c.y[entry];
                peak_slip = tire.curve_c.x[entry];
            }
        }
        return peak_force;
    };
    place(spec.curve_b, true, tire.slip_drive);
    const F brake_peak = place(spec.curve_c, false, tire.slip_brake);
    tire.brake_peak = is_zero(brake_peak) ? kOne : brake_peak;
    tire.curve_c.n = static_cast<std::int16_t>(origin + spec.curve_c.force.points());
}

// `std::size_t{N}` cannot be deduced from, so `N` comes from `curve` alone. An x byte of 255
// stands for the full `range`.
template <int N>
void convert_angle_curve(const SpecCurve<std::size_t{N}>& spec, F range, Table<N>& curve) {
    curve.n = static_cast<std::int16_t>(spec.points());
    for (std::size_t i = 0; i < spec.points(); ++i) {
        curve.x[i] = (F(spec.x[i]) * range) / kFullX;
        curve.y[i] = ordinate(spec.y[i]);
    }
}

/// The first whole degree up to 45 with the most side force.
F peak_slip_angle(const Conversion& c, const TireRecord& tire) {
    // Stays at 90 if no angle gives a positive force, and the `min` at the end then brings it down
    // to an eighth of a turn.
    int best_degrees = 90;
    F best_force = kZero;
    for (int degrees = 0; degrees <= 45; ++degrees) {
        F direction;
        const F angle = slip_angle_fold(c.behaviour, F(degrees) * c.k.degree, direction);
        const F force = lookup_linear(tire.curve_a, angle) * direction;
        if (best_force < force) {
            best_degrees = degrees;
            best_force = force;
        }
    }
    return min(F(best_degrees) * c.k.degree, c.k.eighth_turn);
}

void convert_friction(const Conversion& c, const SpecTire& spec, int variant, TireRecord& tire) {
    const F scale = percent(or_default(spec.grip_scale, 100));
    for (int surface = 0; surface < kSurfaceClasses; ++surface) {
        tire.mu[surface] = spec.force[surface] != 0 ? scale * percent(spec.force[surface]) : scale;
    }
    // Stored relative to the tyre's own scale and never above 1: a worn grip of 45 percent on a
    // scale of 90 percent gives 0.5.
    tire.mu[kWornGripEntry] = min(percent(c.physics(kWornGripBytes + variant)) / scale, kOne);
    tire.wear_rate = percent(spec.wear_rate);
}

void convert_grip(const Conversion& c, const SpecTire& spec, int axle, TireRecord& tire) {
    tire.load_curve.n = static_cast<std::int16_t>(spec.curve_d.points());
    for (std::size_t i = 0; i < spec.curve_d.points(); ++i) {
        tire.load_curve.x[i] = (F(spec.curve_d.x[i]) * F(20)) * c.k.g;
        tire.load_curve.y[i] = ordinate(spec.curve_d.y[i]);
    }
    const F limit_at_rest =
        lookup_bisect(tire.curve_c.points(), tire.curve_c.x.data(), tire.curve_d.data(), kZero);
    // The console means the static load here, but reads it before working it out.
    const F load_per_width = kZero / c.p.width[axle];
    // The load is zero and the load curve starts at zero, so the second factor is that curve's
    // first ordinate.
    tire.grip = (limit_at_rest * c.k.g) * lookup_linear(tire.load_curve, load_per_width);
}

void convert_tire(Conversion& c, int record) {
    // Unless `fixed_18` is set, the records of later axles are built from the spec of axle 0. That
    // spec is then anchored more than once, which changes nothing after the first time.
    SpecTire& spec = c.spec.tire[c.spec.fixed_18 != 0 ? record : record % kTireVariants];
    TireRecord& tire = c.p.tire[record];
    anchor_curves(spec);
    convert_slip_ratio_curves(spec, tire);
    const F range = F(or_default(spec.slip_angle, 90)) * c.k.degree;
    convert_angle_curve(spec.curve_a, min(range, c.k.quarter_turn), tire.curve_a);
    convert_angle_curve(spec.curve_e, c.k.ninety_degrees, tire.curve_b);
    tire.peak_slip = peak_slip_angle(c, tire);
    convert_friction(c, spec, record % kTireVariants, tire);
    convert_grip(c, spec, record / kTireVariants, tire);
}

/// The records count negative camber upwards from 128, so their points come out in reverse.
void convert_camber_grip(Conversion& c, int axle) {
    constexpr F kThirtySecond = ee::bits(0x3D000000);
    Table<4>& curve = c.p.camber_grip[axle];
    curve.n = std::min<std::int16_t>(c.spec.camber_grip_n[axle], 4);
    for (int i = 0; i < curve.n; ++i) {
        // A step is an eighth of a degree: a stored 96 is 32 steps, or 4 degrees.
        const F steps(128 - c.spec.camber_grip_x[axle][i]);
        curve.x[curve.n - 1 - i] = (steps * c.k.four_degrees) * kThirtySecond;
        curve.y[curve.n - 1 - i] = ordinate(c.spec.camber_grip_y[axle][i]);
    }
}

void convert_wear_load(Conversion& c, int axle) {
    const F low = F(c.physics(kWearLoadBytes)) * c.k.g_x10;
    const F span = F(c.physics(kWearLoadBytes + 1)) * c.k.g_x10 - low;
    // The axles read the same two bytes and differ only through their width. Bytes of 40 and 60
    // give a span of 20 and an offset of 20, in units of `g_x10`.
    c.p.wear_load_offset[axle] = low - span;
    c.p.wear_load_gain[axle] = span / (c.p.width[axle] * c.k.g_x1000);
}

void convert_axle_grip(Conversion& c, int axle) {
    // A stored 100 is a neutral 1.0, and 0 is 0.9.
    c.p.axle_grip[axle] = F(c.spec.grip[axle] + 900) * c.k.thousandth;
    if (c.inputs.mode == ConvertInputs::kOpponent) {
        // For axle 1 and drive class 2 this is byte 4 + 4 + 2 = 10. A stored 0 counts as 100
        // percent.
        const std::size_t byte = kGripPercentBytes + kDriveClasses * axle + c.p.drive_class;
        c.p.axle_grip[axle] *= percent(or_default(c.inputs.config[byte], 100));
    }
}

}  // namespace

void convert_tires(Conversion& c) {
    choose_variants(c);
    for (int record = 0; record < kTireRecords; ++record) {
        if (c.tire_used[record]) {
            convert_tire(c, record);
        }
    }
    for (int axle = 0; axle < kAxles; ++axle) {
        convert_camber_grip(c, axle);
        convert_wear_load(c, axle);
        convert_axle_grip(c, axle);
    }
}

}  // namespace trov::sim::exact
