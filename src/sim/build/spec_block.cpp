/*
 * Gathers a car's part records and its equipment settings into one `SpecBlock`, mostly in the
 * database's own units. `build_spec` starts from a zeroed block and passes it through one reader
 * for each group of parts. The readers write into the shared block, and some use what an earlier
 * one left there, so their order matters. `keep_aids` is a later step that removes driving aids
 * from a finished block.
 */
#include "sim/build/spec_block.h"

#include <algorithm>

#include "core/maths/numeric.h"
#include "data/database/car_database.h"
#include "data/tables/part_layout.h"
#include "sim/build/constant_blocks.h"
#include "sim/build/race_config.h"
#include "sim/build/spec_parts.h"
#include "sim/build/table_view.h"
#include "sim/car/tables/special_kind.h"

namespace trov::sim::exact {
namespace {

using data::RawRecord;
using data::TableId;
using Byte = std::uint8_t;

/// A step outside the slider gives a value outside its range.
Byte slider(const RawRecord& record, const data::SliderField& field, std::uint32_t step) {
    // Steps count from 1, which gives the low end, up to `steps`, which gives the high end. With
    // low 20, high 80 and 7 steps, step 4 gives 20 + 3 * 60 / 6 = 50. Step 0 wraps to -1 and gives
    // 10, one notch below the range. The early return for one step or none also avoids dividing by
    // zero.
    const int steps = record.u8(field.steps);
    const int low = record.u8(field.low);
    if (steps <= 1) {
        return static_cast<Byte>(low);
    }
    const int travel = wrapping_mul(static_cast<int>(step - 1), record.u8(field.high) - low);
    return static_cast<Byte>(wrapping_add(low, travel / (steps - 1)));
}

void read_brakes(const Parts& parts, SpecBlock& spec) {
    const RawRecord brake = parts[TableId::brake];
    spec.brake_torque = {brake.u8(data::brake_field::kFront), brake.u8(data::brake_field::kRear)};
    spec.handbrake_torque = brake.u8(data::brake_field::kHandbrake);

    const RawRecord controller = parts[TableId::brake_controller];
    spec.brake_balance = {
        slider(controller, data::brake_controller_field::kFront, parts.equipment.brake_f),
        slider(controller, data::brake_controller_field::kRear, parts.equipment.brake_r)};
}

void read_steering(const Parts& parts, const ProgramData& program, SpecBlock& spec) {
    using namespace data::steer_field;
    const RawRecord steer = parts[TableId::steer];
    spec.max_lock = steer.u8(kLock);
    spec.steer_curve_a = read_curve<6>(steer, kCurveA);
    spec.steer_curve_b = read_curve<6>(steer, kCurveB);
    spec.steer_curve_c = read_curve<6>(steer, kCurveC);
    // A zero as the sixth x marks the curve as not filled in. Only x and y are then replaced from
    // the program's table; the point count remains the one from the record.
    if (spec.steer_curve_c.x.back() == 0) {
        const TableView fallback(program, ProgramData::Table::spec_lock_curve);
        fallback.read(0, spec.steer_curve_c.x);
        fallback.read(8, spec.steer_curve_c.y);
    }
}

void read_chassis(const Parts& parts, SpecBlock& spec) {
    using namespace data::chassis_field;
    const RawRecord chassis = parts[TableId::chassis];
    spec.front_weight_pct = chassis.u8(kFrontWeight);
    // The block counts in thousandths above 0.9, so the 124 moves the record's zero to 1.024. A
    // stored 76 becomes 200, which stands for 1.1.
    spec.grip = low_bytes(chassis.u8(kGripFront) + 124, chassis.u8(kGripRear) + 124);
    spec.length = chassis.s16(kLength);
    spec.wheelbase = chassis.s16(kWheelbase);
    spec.weight = chassis.s16(kWeight);
    spec.yaw_inertia = chassis.u8(kYawInertia);
    spec.cg_height = chassis.u8(kCgHeight);

    // Scales the chassis values just read, so it must come after them. The weight factor is in
    // thousandths: 950 turns 1000 kg into 950 kg.
    if (parts.fitted(TableId::lightweight)) {
        const RawRecord lightweight = parts[TableId::lightweight];
        scale(spec.weight, lightweight.u16(data::lightweight_field::kWeight), 1000);
        scale(spec.yaw_inertia, lightweight.u8(data::lightweight_field::kInertia));
    }
}

void read_body(const Parts& parts, SpecBlock& spec) {
    using namespace data::body_field;
    const RawRecord body = parts[TableId::racing_modify];
    // These fields hold the bits of a float in 32 bits and have to be reinterpreted, not
    // converted. The result must fit 16 signed bits: with the factor of 10000, a frontal area of 2
    // becomes 20000, and the limit is a little under 3.28.
    const auto whole = [&](std::size_t offset, F factor = kOne) {
        return static_cast<std::int16_t>(to_int(ee::bits(body.u32(offset)) * factor));
    };
    // A zero overhang falls back to half the car's length, 2200 for a length of 4400. That length
    // comes from `read_chassis`, which therefore has to run before this function.
    const auto overhang = [&](std::size_t offset) {
        return static_cast<std::int16_t>(whole(offset) != 0 ? whole(offset) : spec.length / 2);
    };
    spec.modify_flag = body.u8(data::part_field::kStage) != 0;
    spec.body_front = overhang(kFront);
    spec.body_rear = overhang(kRear);
    spec.body_width = whole(kBodyWidth);
    spec.body_height = whole(kBodyHeight);
    spec.frontal_area = whole(kFrontalArea, F(10000));
    spec.drag_coef_pct = body.u8(kDrag);
    // The downforce settings come from the equipment, not from the body record.
    spec.aero = low_bytes(parts.equipment.aero_f, parts.equipment.aero_r);
    spec.track = {body.s16(kTreadFront), body.s16(kTreadRear)};
    spec.track_offset = {body.u8(kTrackOffsetFront), body.u8(kTrackOffsetRear)};
    spec.swing_arm = {body.u8(kSwingArmFront), body.u8(kSwingArmRear)};

    // Applied on top of the lightweight part's factor, so the two reductions multiply.
    scale(spec.weight, body.u16(kWeight), 1000);
    scale(spec.yaw_inertia, body.u8(kInertia));
    // Taken after the last scaling of the yaw inertia, so both stiffnesses include it. The halving
    // is in integers: 25 gives 12.
    spec.pitch_stiffness = spec.yaw_inertia;
    spec.roll_stiffness = spec.yaw_inertia / 2;
}

/// The steps of one axle's sliders.
struct SuspensionSteps {
    // `read_suspension` fills these by position and they share one type, so a change of order here
    // would compile and silently swap sliders.
    std::uint32_t bound, bound_2, rebound, rebound_2, stabilizer;
};

void read_axle(const RawRecord& record, const data::SuspensionFields& at, SuspensionSteps steps,
               int axle, SpecBlock& spec) {
    SpecSuspension& s = spec.suspension[axle];
    s.stabilizer = slider(record, at.stabilizer, steps.stabilizer);
    s.rate2 = record.u8(at.second_rate);
    s.unsprung = record.u8(at.unsprung);
    // The four speeds lie side by side in the record, bound first and then rebound. Each is paired
    // with a force that comes from a slider, so the settings change a damper's forces but not its
    // speeds.
    s.bound = {record.u8(at.damper_speeds), slider(record, at.bound, steps.bound),
               record.u8(at.damper_speeds + 1), slider(record, at.bound_2, steps.bound_2)};
    s.rebound = {record.u8(at.damper_speeds + 2), slider(record, at.rebound, steps.rebound),
                 record.u8(at.damper_speeds + 3), slider(record, at.rebound_2, steps.rebound_2)};
    s.bump_stop = record.u8(at.bump_stop);
    s.bump_stop_damping = record.u8(at.bump_stop_damping);

    spec.camber_gain[axle] = record.s8(at.camber_gain);
    spec.travel[axle] = record.u8(at.travel);
    spec.droop[axle] = record.u8(at.droop);
    // Split into three fields because the block keeps counts, x and y values in separate arrays
    // for both axles.
    const SpecCurve<4> camber_grip = read_curve<4>(record, at.camber_grip);
    spec.camber_grip_n[axle] = camber_grip.count;
    spec.camber_grip_x[axle] = camber_grip.x;
    spec.camber_grip_y[axle] = camber_grip.y;
}

void read_suspension(const Parts& parts, SpecBlock& spec) {
    const Equipment& e = parts.equipment;
    const RawRecord record = parts[TableId::suspension];
    // On the console the front's rebound follows the bound sliders.
    read_axle(record, data::suspension_field::kFront,
              {e.bound_f, e.bound_f_2, e.bound_f, e.bound_f_2, e.stabilizer_f}, 0, spec);
    read_axle(record, data::suspension_field::kRear,
              {e.bound_r, e.bound_r_2, e.rebound_r, e.rebound_r_2, e.stabilizer_r}, 1, spec);
    // The spring rate is the setting itself and not a slider step. `read_axle` leaves this field
    // alone.
    spec.suspension[0].rate = static_cast<Byte>(e.rate_f);
    spec.suspension[1].rate = static_cast<Byte>(e.rate_r);
    spec.camber = low_bytes(e.camber_f, e.camber_r);
    spec.height = low_bytes(e.height_f, e.height_r);
    spec.susp_set = low_bytes(e.susp_set_f, e.susp_set_r);
    spec.toe = low_bytes(e.toe_f, e.toe_r);
}

/// A number names a byte of the record.
void read_stability_control(const Parts& parts, SpecBlock& spec) {
    using namespace data::ascc_field;
    const Equipment& e = parts.equipment;
    const RawRecord ascc = parts[TableId::ascc];
    // Only the two lowest bits of a byte count, one pair for each aid, and the pairs are packed
    // from the top down. Values of 3, 0, 1 and 2 in bytes 28, 29, 22 and 23 give 0xC6. The top
    // pair is the one that `kAsccModesE` selects.
    const auto wheels = [&](std::size_t offset) { return ascc.u8(offset) & 3; };
    spec.ascc_modes =
        static_cast<Byte>(wheels(28) << 6 | wheels(29) << 4 | wheels(22) << 2 | wheels(23));
    spec.ascc_level = slider(ascc, kLevel, e.ascc);
    spec.ascc_level_2 = slider(ascc, kLevel2, e.ascc_2);
    spec.ascc_level_3 = slider(ascc, kLevel3, e.ascc_3);
    spec.ascc_level_4 = slider(ascc, kLevel4, e.ascc_4);
    spec.ascc_19 = ascc.u8(19);
    spec.ascc_34 = ascc.u8(34);
}

void read_aids(const Parts& parts, bool dirt, SpecBlock& spec) {
    // On dirt nothing is read, so the mode bits stay at the zero that the block started with.
    if (parts.fitted(TableId::ascc) && !dirt) {
        read_stability_control(parts, spec);
    }
    if (!parts.fitted(TableId::tcsc)) {
        return;
    }
    const RawRecord tcsc = parts[TableId::tcsc];
    // The level is filled in on dirt too, but `tcsc_19`, the gain that switches traction control
    // on, stays zero there.
    spec.tcsc_level = slider(tcsc, data::tcsc_field::kLevel, parts.equipment.tcsc);
    if (!dirt) {
        // A level of exactly 100 also gives a gain of zero and so switches traction control off.
        spec.tcsc_19 = spec.tcsc_level == 100 ? 0 : tcsc.u8(19);
        spec.tcsc_20 = tcsc.u8(20);
        spec.tcsc_23 = tcsc.u8(23);
    }
}

}  // namespace

SpecBlock build_spec(const data::CarDatabase& database, const ProgramData& program,
                     const Equipment& equipment, int course_category) {
    const Parts parts{database, equipment};
    const bool later = program.behaviour.vexlin(Rule::spec_builder);
    // The braces zero the whole block. Fields that no reader sets, and parts that are not fitted,
    // depend on this.
    SpecBlock spec{};
    spec.fixed_15 = 9;
    spec.fixed_16 = 2;
    spec.fixed_18 = 1;
    spec.special_car_kind = static_cast<Byte>(later ? special_kind(program, equipment.car) : 0);
    // Front, then rear. The rear value drops to 90 only under the `spec_builder` rule.
    spec.brake_slip = low_bytes(100, later ? 90 : 100);

    read_brakes(parts, spec);
    read_steering(parts, program, spec);
    read_chassis(parts, spec);
    read_body(parts, spec);
    read_suspension(parts, spec);
    read_powertrain(parts, program.behaviour, spec);
    read_tires(parts, spec);
    read_aids(parts, dirt_course(course_category), spec);
    // Not a part of the car: the program's own table decides which tyre variant is used on which
    // surface.
    TableView(program, ProgramData::Table::spec_surface_classes).read(0, spec.tire_class);
    return spec;
}

void keep_aids(SpecBlock& spec, const ProgramData& program, bool keep_ascc, bool keep_tcs) {
    if (!keep_ascc) {
        // Where the last aid does not count as stability control, the driver cannot switch it off.
        const bool always_on = aid_tunables(program, 0).switches.e_uncounted != 0;
        // Keeps the top pair of bits or nothing: 0xC6 becomes 0xC0 when the aid is always on,
        // otherwise 0. The mask can only remove bits, so an aid that was off stays off.
        spec.ascc_modes &= always_on ? SpecBlock::kAsccModesE : 0;
    }
    if (!keep_tcs) {
        // Clearing the gain is enough to switch it off; the level and the other traction bytes
        // keep their values.
        spec.tcsc_19 = 0;
    }
}

}  // namespace trov::sim::exact
