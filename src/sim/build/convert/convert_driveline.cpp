/*
 * Converts everything between the engine and the road: layout, differentials, tyre sizes, ratios,
 * inertias and shift points. convert_driveline settles the layout first, since the differentials
 * depend on it, and the driven axle and its tyre radius before the ratios, since gear speeds
 * divide by that radius. The shift points need the engine's idle speed, so convert_engine has to
 * run earlier, and the tyre radii found here serve the brake and chassis steps later.
 */
#include <algorithm>

#include "core/maths/numeric.h"
#include "sim/build/convert/conversion.h"

namespace trov::sim::exact {
namespace {

using ProgramTable = ProgramData::Table;

constexpr std::uint8_t kSingleGearKind = 3;
constexpr F kInch = ee::bits(0x3CD013A9);  // 0.0254 m

F awd_capacity(const Conversion& c, int tens_of_kgfm) {
    return F(10 * tens_of_kgfm) * c.k.g;
}

void convert_grip_sensed(Conversion& c) {
    Driveline& d = c.p.d;
    // The caller has already set awd_k to the coupling as a fraction; this scales it, and the
    // Vexlin rules scale it once more by a percentage from the program.
    d.awd_k *= c.k.awd3_gain;
    if (c.behaviour.vexlin(Rule::drive_layout)) {
        d.awd_k *= F(c.program.b(ProgramTable::awd3_settings, 0)) / F(100);
        d.awd_capacity = awd_capacity(c, c.program.b(ProgramTable::awd3_settings, 1));
    } else {
        d.awd_capacity = awd_capacity(c, or_default(c.spec.awd_capacity, 15));
    }
}

void convert_four_wheel_drive(Conversion& c) {
    const SpecBlock& spec = c.spec;
    Driveline& d = c.p.d;
    const bool later = c.behaviour.vexlin(Rule::drive_layout);
    d.awd_k = percent(spec.awd_coupling);
    switch (spec.drive_system) {
    case kSystemViscous:
        d.layout = kLayoutViscous;
        // Overrides the rear axle that convert_layout chose; the other systems keep it.
        d.driven_axle = 0;
        break;
    case kSystemCentreDiff:
        d.layout = kLayoutCentreDiff;
        break;
    case kSystemFixedShare:
        d.layout = kLayoutFixedShare;
        // A coupling of 50 or more counts as complete, while 30 stays 0.3.
        d.awd_k = spec.awd_coupling >= 50 ? kOne : d.awd_k;
        d.awd_capacity = awd_capacity(c, or_default(spec.awd_capacity, 8));
        break;
    case kSystemGripSensed:
        d.layout = kLayoutGripSensed;
        convert_grip_sensed(c);
        break;
    case kSystemSteerSensed:
        d.layout = kLayoutSteerSensed;
        // Here the coupling is an angle in degrees and awd_k its reciprocal in radians: 5 gives 1
        // / 0.0873, about 11.5. Zero stays zero and is never divided by.
        d.awd_k = is_zero(d.awd_k) ? d.awd_k : kOne / ((d.awd_k * F(100)) * c.k.degree);
        d.awd_capacity = awd_capacity(c, or_default(spec.awd_capacity, 15));
        break;
    case kSystemHybrid:
        // The same drive system maps to another layout under the earlier rules, so later code has
        // to test the layout and the rule together, as diff_type does.
        d.layout = later ? kLayoutHybrid : kLayoutRear;
        break;
    case kSystemSplit:
        d.layout = later ? kLayoutSplit : kLayoutHybrid;
        break;
    default:
        break;
    }
}

void convert_layout(Conversion& c) {
    if (c.spec.drive_type > kDriveRearEngine) {
        return;
    }
    const bool front = c.spec.drive_type == kDriveFront;
    c.p.d.layout = front ? kLayoutFront : kLayoutRear;
    c.p.d.driven_axle = front ? 0 : 1;
    if (c.spec.drive_type == kDriveAll) {
        convert_four_wheel_drive(c);
    }
}

/// How the AI handles the car: 0 as rear drive, 1 as front drive, 2 and 3 as four-wheel drive.
std::uint8_t drive_class(const Conversion& c) {
    if (c.spec.drive_type != kDriveAll) {
        return c.spec.drive_type == kDriveFront ? 1 : 0;
    }
    switch (c.spec.drive_system) {
    case kSystemViscous:
        return 1;
    case kSystemGripSensed:
        return 3;
    case kSystemHybrid:
        return c.behaviour.vexlin(Rule::ai_driveline_class) ? 0 : 2;
    default:
        return 2;
    }
}

/// A driven axle has at least an open differential, and an idle one has none.
std::uint8_t diff_type(const Conversion& c, int axle) {
    const auto letters = c.program.at(ProgramTable::diff_type_letters, 0, 8);
    const std::uint8_t letter = c.spec.diff_type[axle];
    const auto found = std::ranges::find(letters, letter);
    // The type is the letter's position in the program's list, so the third letter gives 2; a
    // value that is not listed is taken as the type number itself.
    const auto type =
        static_cast<std::uint8_t>(found == letters.end() ? letter : found - letters.begin());
    const std::uint8_t layout = c.p.d.layout;
    const bool later = c.behaviour.vexlin(Rule::driveline_block);
    if (layout == kLayoutSplit && !later) {
        return type;
    }
    const bool rear_only = layout == kLayoutRear || (layout == kLayoutHybrid && later);
    // Tells whether this axle is idle: the front under a rear-only layout, the rear under front
    // drive. The spec's own type is then ignored.
    if (axle == 0 ? rear_only : layout == kLayoutFront) {
        return kDiffFreeWheels;
    }
    return type == kDiffFreeWheels ? std::uint8_t{kDiffOpen} : type;
}

void convert_differential(Conversion& c, int axle) {
    Driveline& d = c.p.d;
    const F initial(c.spec.lsd_init[axle]);
    const F accel(c.spec.lsd_accl[axle]);
    const F decel(c.spec.lsd_decl[axle]);
    d.diff_type[axle] = diff_type(c, axle);
    switch (d.diff_type[axle]) {
    case kDiffTorqueSensed:
    case kDiffTorqueSensedB:
    case kDiffVectoring:
    case kDiffVectoringB:
        d.diff_initial[axle] =
            initial * (d.diff_type[axle] == kDiffVectoringB ? kHundredth : c.k.g);
        d.diff_accel[axle] = accel * kHundredth;
        d.diff_decel[axle] = decel * kHundredth;
        break;
    case kDiffViscous:
        d.diff_initial[axle] = initial * initial;
        d.diff_accel[axle] = (accel * c.k.tenth) * c.k.g;
        break;
    default:
        break;
    }
}

void convert_gearbox_kind(Conversion& c) {
    Driveline& d = c.p.d;
    // Limits the count before the ratio loops use it as their bound. The single-gear kind below
    // has to shrink it before then as well.
    d.gears = std::min<std::uint8_t>(c.spec.gear_count, kMaxGears);
    if (!c.behaviour.vexlin(Rule::driveline_block)) {
        return;
    }
    d.kind = c.spec.gearbox_kind;
    if (d.kind == kGearboxStepless && d.gears < 2) {
        d.kind = kGearboxStepped;
    } else if (d.kind == kSingleGearKind && c.spec.gear_count <= kMaxGears) {
        d.gears = 1;
    }
}

F final_drive(const Conversion& c) {
    return F(c.spec.final_ratio) * c.k.thousandth;
}

void convert_ratios(Conversion& c) {
    Driveline& d = c.p.d;
    for (int gear = 0; gear <= d.gears; ++gear) {
        if (c.spec.gear_ratio[gear] != 0) {
            // The stored ratio includes the final drive: 3500 and 4000 give 3.5 * 4 = 14. A gear
            // whose ratio is zero keeps what the field held.
            d.ratio[gear] = (F(c.spec.gear_ratio[gear]) * c.k.thousandth) * final_drive(c);
        }
    }
    // The sign turns reverse around, and gear_speed inherits it below.
    d.ratio[0] = -d.ratio[0];
    for (int gear = 0; gear <= d.gears; ++gear) {
        // Engine radians per metre of road: 14 on a 0.3 m tyre is about 46.7, and multiplying by a
        // road speed gives the engine speed.
        d.gear_speed[gear] = d.ratio[gear] / c.p.tire_radius[d.driven_axle];
    }
}

void tyre_size(Conversion& c, int axle) {
    Params& p = c.p;
    // Widths are stored in steps of 5 mm. A missing one is 0 in front but 10 mm at the rear.
    const int width_mm = or_default(5 * c.spec.tire_width[axle], axle == 0 ? 0 : 10);
    p.width[axle] = F(width_mm) * c.k.thousandth;
    // The aspect is in steps of 5%, hence the twentieth. Bytes 41, 11 and a 16 inch rim mean 205
    // mm at 55%: a sidewall of 0.113 m on a rim radius of 0.203 m, a tyre radius of about 0.316 m.
    c.sidewall[axle] = (p.width[axle] * F(c.spec.tire_aspect[axle])) * c.k.twentieth;
    p.tire_radius[axle] = (F(c.spec.tire_rim[axle]) * kInch) * kHalf + c.sidewall[axle];
    if (!is_zero(p.tire_radius[axle])) {
        p.inv_tire_radius[axle] = kOne / p.tire_radius[axle];
    }
}

void convert_inertias(Conversion& c) {
    Params& p = c.p;
    Driveline& d = p.d;
    d.unequal = c.behaviour.vexlin(Rule::driveline_block) && d.layout == kLayoutGripSensed &&
                p.tire_radius[0] != p.tire_radius[1];
    for (int axle = 0; axle < kAxles; ++axle) {
        const F wheel = percent(c.spec.wheel_inertia[axle]);
        if (!is_zero(wheel)) {
            d.wheel_gain[axle] = p.tire_radius[axle] / wheel;
            p.wheel_mass[axle] = (wheel * p.inv_tire_radius[axle]) * p.inv_tire_radius[axle];
        }
        F shaft = percent(c.spec.axle_inertia[axle]);
        // With unequal tyres the other axle's shaft inertia is scaled by the ratio of the radii,
        // driven over own.
        if (d.unequal && axle != d.driven_axle) {
            shaft *= p.tire_radius[d.driven_axle] / p.tire_radius[axle];
        }
        // Linear in the ratio, as on the console.
        d.axle_inertia[axle] = doubled(wheel) + shaft * final_drive(c);
    }
    d.inv_axle_inertia = kOne / (d.axle_inertia[0] + d.axle_inertia[1]);
    d.engine_inertia = F(c.spec.engine_inertia) * c.k.thousandth;
    if (c.spec.engine_inertia != 0) {
        d.inv_engine_inertia = kOne / d.engine_inertia;
    }
}

/// A gear is left downwards 10 km/h below the speed at which it was entered.
void convert_shift_points(Conversion& c) {
    Driveline& d = c.p.d;
    const int idle = c.p.e.idle;
    // The launch speed is at least 500 rpm above idle: a byte of 120 means 1200 rpm, but an idle
    // of 900 raises it to 1400. A gearbox that follows its ratio starts from idle itself.
    const int launch = d.follows_ratio() ? idle : std::max(10 * c.spec.launch_rpm, idle + 500);
    d.launch_rpm = static_cast<std::uint16_t>(launch);
    d.up_rpm = static_cast<std::uint16_t>(100 * c.spec.upshift_rpm);
    d.shift_clutch_torque = F(c.spec.shift_clutch_torque) * c.k.g;

    const F upshift = F(d.up_rpm) * c.k.rpm;
    for (int gear = 2; gear <= d.gears; ++gear) {
        const int margin = c.to_rpm(d.gear_speed[gear] * c.k.ten_kmh);
        // Engine speed right after the upshift into this gear; the final drive cancels out of the
        // quotient. From 6500 rpm with ratios 8 and 6 it is 4875, and on a 0.3 m tyre the 10 km/h
        // margin is 530 rpm, so the gear is left at about 4345.
        const int entered = c.to_rpm((upshift * d.ratio[gear]) / d.ratio[gear - 1]);
        // The floor keeps each downshift at least 500 rpm above the launch speed, even where the
        // margin exceeds the entry speed.
        const int downshift = std::max(wrapping_sub(entered, margin), launch + 500);
        d.down_rpm[gear - 2] = static_cast<std::uint16_t>(downshift);
    }
}

/// A stepless gearbox keeps its higher ratios as fractions of the first.
void relate_ratios_to_first(Conversion& c) {
    Driveline& d = c.p.d;
    for (int gear = 2; gear <= d.gears; ++gear) {
        // Uses the raw spec ratios, so the final drive drops out: 1500 after a first gear of 3000
        // becomes 0.5. The first gear itself keeps its overall ratio.
        d.ratio[gear] = F(c.spec.gear_ratio[gear]) / F(c.spec.gear_ratio[1]);
    }
}

}  // namespace

void convert_driveline(Conversion& c) {
    convert_layout(c);
    c.p.drive_class = drive_class(c);
    for (int axle = 0; axle < kAxles; ++axle) {
        convert_differential(c, axle);
        tyre_size(c, axle);
    }
    convert_gearbox_kind(c);
    convert_ratios(c);
    convert_inertias(c);
    convert_shift_points(c);
    // Has to come last, because the gear speeds and the shift points are worked out from the
    // overall ratios that this overwrites.
    if (c.p.d.follows_ratio()) {
        relate_ratios_to_first(c);
    }
}

}  // namespace trov::sim::exact
