// The fields of a car record that hold its build's parameters.

#include "sim/car/image/field_visitor.h"

namespace trov::sim::exact::car_fields {

namespace {

// Hands build parameters of a car to a FieldVisitor, giving for each a name, an index, a byte
// offset in the record and the value. Three entry points split the work: body_fields,
// drivetrain_fields and chassis_fields, and the last loops over axles and tire records through the
// two file-local helpers. Nothing is kept between calls, and the car is read through a const
// reference. The calls do not run in offset order, so a field's place comes from its offset
// argument and not from where its line stands.
void axle_fields(const Car& car, FieldVisitor& v, int i) {
    // element takes the whole array, the array's starting offset and the index, so no stride is
    // written here. field takes a single value, and its offset must already include the index.
    // Swapping one form for the other without adapting the offset would misplace the second axle's
    // value.
    v.element("p.half_track", i, 0x0038, car.p.half_track);
    v.element("p.pitch_lever", i, 0x0130, car.p.pitch_lever);
    v.element("p.roll_lever", i, 0x0138, car.p.roll_lever);
    v.element("p.pitch_tire", i, 0x0140, car.p.pitch_tire);
    v.element("p.tire_radius", i, 0x0284, car.p.tire_radius);
    v.element("p.inv_tire_radius", i, 0x028C, car.p.inv_tire_radius);
    v.element("p.width", i, 0x0294, car.p.width);
    v.element("p.wheel_mass", i, 0x02C0, car.p.wheel_mass);
    v.element("p.camber", i, 0x0E0C, car.p.camber);
    v.element("p.camber_gain", i, 0x0E14, car.p.camber_gain);
    v.element("p.swing_arm", i, 0x0E24, car.p.swing_arm);
    v.element("p.brake_torque", i, 0x0E38, car.p.brake_torque);
    v.element("p.wear_load_offset", i, 0x0E7C, car.p.wear_load_offset);
    v.element("p.wear_load_gain", i, 0x0E84, car.p.wear_load_gain);
    v.element("p.axle_grip", i, 0x0E00, car.p.axle_grip);
    v.element("p.downforce_coef", i, 0x0E74, car.p.downforce_coef);
    const Table<4>& camber = car.p.camber_grip[i];
    // The two tables are not stored whole, one after the other. Their n values sit 12 bytes apart,
    // at 0x0350 and 0x035C, and the points of both axles follow in one shared x run and one shared
    // y run.
    v.field("p.camber_grip.n", i, 0x0350 + 12 * i, camber.n);
    for (int k = 0; k < 4; ++k) {
        // Numbers the points across both axles, so the second axle's points continue after the
        // first's. For i = 1 and k = 2 the point is 6, which puts x at 0x0368 + 24 = 0x0380 and y
        // at 0x0388 + 24 = 0x03A0.
        const int point = 4 * i + k;
        v.field("p.camber_grip.x", point, 0x0368 + 4 * point, camber.x[k]);
        v.field("p.camber_grip.y", point, 0x0388 + 4 * point, camber.y[k]);
    }
    v.element("p.abs_gain", i, 0x0E48, car.p.abs_gain);
    v.element("p.brake_slip_scale", i, 0x0E50, car.p.brake_slip_scale);
    v.element("p.abs_peak_scale", i, 0x0E58, car.p.abs_peak_scale);
    for (int slot = 0; slot < kSurfaceClasses; ++slot) {
        // p.tire_index is one flat array: the slots of axle 1 start at index kSurfaceClasses,
        // straight after the last slot of axle 0.
        v.element("p.tire_index", kSurfaceClasses * i + slot, 0x0DE0, car.p.tire_index);
    }
    // Each axle's block takes 68 bytes, so axle 0 starts at 0x02C8 and axle 1 at 0x030C. The
    // second block ends at 0x0350, where the camber_grip counts begin, so a block cannot grow
    // without moving them.
    const std::uint32_t susp = 0x02C8 + 68 * i;
    v.field("p.susp.knee", i, susp + 0, car.p.susp[i].knee);
    v.field("p.susp.bump_limit", i, susp + 4, car.p.susp[i].bump_limit);
    v.field("p.susp.droop", i, susp + 8, car.p.susp[i].droop);
    v.field("p.susp.offset", i, susp + 12, car.p.susp[i].offset);
    v.field("p.susp.x_static", i, susp + 16, car.p.susp[i].x_static);
    v.field("p.susp.k", i, susp + 20, car.p.susp[i].k);
    v.field("p.susp.bump_t", i, susp + 24, car.p.susp[i].bump_t);
    v.field("p.susp.bump_o", i, susp + 28, car.p.susp[i].bump_o);
    v.field("p.susp.bump_g", i, susp + 32, car.p.susp[i].bump_g);
    v.field("p.susp.reb_t", i, susp + 36, car.p.susp[i].reb_t);
    v.field("p.susp.reb_o", i, susp + 40, car.p.susp[i].reb_o);
    v.field("p.susp.reb_g", i, susp + 44, car.p.susp[i].reb_g);
    v.field("p.susp.anti_roll", i, susp + 48, car.p.susp[i].anti_roll);
    v.field("p.susp.k2", i, susp + 52, car.p.susp[i].k2);
    // The offset steps from 52 to 60 here, so offsets in this block cannot be found by counting
    // lines in fours.
    v.field("p.susp.preload", i, susp + 60, car.p.susp[i].preload);
    v.field("p.susp.bump_damping", i, susp + 64, car.p.susp[i].bump_damping);
}

// Reports one tire record, with literal offsets relative to the start that tire_at returns. The
// same record also holds peak_slip at +148 and brake_peak at +328, which driver_fields and
// start_fields report, so a change of layout has to reach those functions too.
void tire_fields(const Car& car, FieldVisitor& v, int i) {
    const std::uint32_t base = tire_at(i);
    const TireRecord& tire = car.p.tire[i];
    v.field("p.tire.grip", i, base + 0, tire.grip);
    v.field("p.tire.wear_rate", i, base + 4, tire.wear_rate);
    v.field("p.tire.slip_drive", i, base + 320, tire.slip_drive);
    v.field("p.tire.slip_brake", i, base + 324, tire.slip_brake);
    for (int k = 0; k < kSurfaceClasses; ++k) {
        // All classes of one tire share a name and the index i, so only the offset tells them
        // apart. The run starts at +8 and must stop before curve_a.n at +72, which leaves room for
        // sixteen four-byte entries.
        v.field("p.tire.mu", i, base + 8 + 4 * k, tire.mu[k]);
    }
    v.field("p.tire.curve_a.n", i, base + 72, tire.curve_a.n);
    v.field("p.tire.curve_b.n", i, base + 152, tire.curve_b.n);
    v.field("p.tire.curve_c.n", i, base + 212, tire.curve_c.n);
    // Each curve keeps its x run 12 bytes after its n and its y run straight after x. With eight
    // points, curve_a has n at 72, x from 84 and y from 84 + 32 = 116, so a new point count moves
    // y and whatever follows it.
    for (int k = 0; k < 8; ++k) {
        v.field("p.tire.curve_a.x", i, base + 84 + 4 * k, tire.curve_a.x[k]);
        v.field("p.tire.curve_a.y", i, base + 116 + 4 * k, tire.curve_a.y[k]);
    }
    for (int k = 0; k < 6; ++k) {
        v.field("p.tire.curve_b.x", i, base + 164 + 4 * k, tire.curve_b.x[k]);
        v.field("p.tire.curve_b.y", i, base + 188 + 4 * k, tire.curve_b.y[k]);
    }
    for (int k = 0; k < 12; ++k) {
        v.field("p.tire.curve_c.x", i, base + 224 + 4 * k, tire.curve_c.x[k]);
        v.field("p.tire.curve_c.y", i, base + 272 + 4 * k, tire.curve_c.y[k]);
        // curve_d shares this loop because it also has twelve entries, but it is a bare run with
        // no n or x. It covers +344 to +391 and ends where load_curve.n starts.
        v.field("p.tire.curve_d", i, base + 344 + 4 * k, tire.curve_d[k]);
    }
    v.field("p.tire.load_curve.n", i, base + 392, tire.load_curve.n);
    for (int k = 0; k < 4; ++k) {
        // The index counts points across tire records, while the offset uses k alone because base
        // already places the record. Tire 2 with k = 3 gets index 11 and x at base + 416.
        v.field("p.tire.load_curve.x", 4 * i + k, base + 404 + 4 * k, tire.load_curve.x[k]);
        v.field("p.tire.load_curve.y", 4 * i + k, base + 420 + 4 * k, tire.load_curve.y[k]);
    }
}

}  // namespace

void body_fields(const Car& car, FieldVisitor& v) {
    v.field("p.body_front", kPlain, 0x0010, car.p.body_front);
    v.field("p.body_rear", kPlain, 0x0014, car.p.body_rear);
    v.field("p.body_width", kPlain, 0x0018, car.p.body_width);
    v.field("p.body_height", kPlain, 0x001C, car.p.body_height);
    v.field("p.dist_front", kPlain, 0x0020, car.p.dist_front);
    v.field("p.dist_rear", kPlain, 0x0024, car.p.dist_rear);
    v.field("p.wheelbase", kPlain, 0x0028, car.p.wheelbase);
    v.field("p.track", kPlain, 0x002C, car.p.track);
    v.field("p.rear_weight", kPlain, 0x0030, car.p.rear_weight);
    v.field("p.x54", kPlain, 0x0064, car.p.x54);
    v.field("p.max_lock", kPlain, 0x0068, car.p.max_lock);
    v.field("p.xe54", kPlain, 0x0E64, car.p.xe54);
    // table takes three names, for n, x and y, and the offset where the table starts. The three
    // steering tables start 60 bytes apart, so resizing one shifts those after it.
    v.table({"p.steer_b.n", "p.steer_b.x", "p.steer_b.y"}, 0x006C, car.p.steer_b);
    v.table({"p.steer_a.n", "p.steer_a.x", "p.steer_a.y"}, 0x00A8, car.p.steer_a);
    v.table({"p.steer_c.n", "p.steer_c.x", "p.steer_c.y"}, 0x00E4, car.p.steer_c);
}

void drivetrain_fields(const Car& car, FieldVisitor& v) {
    v.table({"p.e.torque.n", "p.e.torque.x", "p.e.torque.y"}, 0x0148, car.p.e.torque);
    v.field("p.e.friction", kPlain, 0x01D8, car.p.e.friction);
    v.field("p.e.rev_limit", kPlain, 0x01D4, car.p.e.rev_limit);
    v.field("p.e.idle", kPlain, 0x01D6, car.p.e.idle);
    v.field("p.e.power_cap_on", kPlain, 0x01E3, car.p.e.power_cap_on);
    v.field("p.e.power_cap", kPlain, 0x01E4, car.p.e.power_cap);
    v.field("p.e.power_cap_soft", kPlain, 0x01E8, car.p.e.power_cap_soft);
    v.field("p.e.boost_max", kPlain, 0x0204, car.p.e.boost_max);
    v.field("p.d.unequal", kPlain, 0x0209, car.p.d.unequal);
    v.field("p.d.kind", kPlain, 0x021A, car.p.d.kind);
    v.field("p.d.layout", kPlain, 0x0208, car.p.d.layout);
    v.field("p.d.gears", kPlain, 0x020A, car.p.d.gears);
    v.field("p.d.driven_axle", kPlain, 0x020B, car.p.d.driven_axle);
    v.field("p.d.awd_k", kPlain, 0x020C, car.p.d.awd_k);
    v.field("p.d.awd_capacity", kPlain, 0x0210, car.p.d.awd_capacity);
    v.field("p.d.engine_inertia", kPlain, 0x0214, car.p.d.engine_inertia);
    v.field("p.d.launch_rpm", kPlain, 0x0234, car.p.d.launch_rpm);
    v.field("p.d.up_rpm", kPlain, 0x0236, car.p.d.up_rpm);
    v.field("p.d.shift_clutch_torque", kPlain, 0x02A4, car.p.d.shift_clutch_torque);
    v.field("p.d.inv_axle_inertia", kPlain, 0x02B8, car.p.d.inv_axle_inertia);
    v.field("p.d.inv_engine_inertia", kPlain, 0x02BC, car.p.d.inv_engine_inertia);
    // The pairs differ in width: diff_type has two bytes before kind at 0x021A, so one byte an
    // entry, while turbo_peak has eight before turbo_rate.
    for (int i = 0; i < 2; ++i) {
        v.element("p.e.turbo_knee", i, 0x01DC, car.p.e.turbo_knee);
        v.element("p.e.turbo_shape", i, 0x01E0, car.p.e.turbo_shape);
        v.element("p.e.turbo_peak", i, 0x01EC, car.p.e.turbo_peak);
        v.element("p.e.turbo_rate", i, 0x01F4, car.p.e.turbo_rate);
        v.element("p.e.turbo_coef", i, 0x01FC, car.p.e.turbo_coef);
        v.element("p.d.diff_type", i, 0x0218, car.p.d.diff_type);
        v.element("p.d.diff_initial", i, 0x021C, car.p.d.diff_initial);
        v.element("p.d.diff_accel", i, 0x0224, car.p.d.diff_accel);
        v.element("p.d.diff_decel", i, 0x022C, car.p.d.diff_decel);
        v.element("p.d.wheel_gain", i, 0x02A8, car.p.d.wheel_gain);
        v.element("p.d.axle_inertia", i, 0x02B0, car.p.d.axle_inertia);
    }
    // There is one step fewer between neighbouring gears than there are gears, hence kMaxGears -
    // 1. The run has to end before ratio at 0x0244.
    for (int i = 0; i < kMaxGears - 1; ++i) {
        v.element("p.d.down_rpm", i, 0x0238, car.p.d.down_rpm);
    }
    // These arrays hold two entries more than down_rpm, so the loops cannot be merged without
    // reading past its end.
    for (int i = 0; i < kMaxGears + 1; ++i) {
        v.element("p.d.ratio", i, 0x0244, car.p.d.ratio);
        v.element("p.d.gear_speed", i, 0x0264, car.p.d.gear_speed);
    }
}

void chassis_fields(const Car& car, FieldVisitor& v) {
    v.field("p.handbrake_torque", kPlain, 0x0E40, car.p.handbrake_torque);
    v.field("p.drag_coef", kPlain, 0x0E70, car.p.drag_coef);
    v.field("p.lat_transfer", kPlain, 0x0044, car.p.lat_transfer);
    v.field("p.long_transfer", kPlain, 0x0048, car.p.long_transfer);
    v.field("p.mass", kPlain, 0x0058, car.p.mass);
    v.field("p.inv_mass", kPlain, 0x005C, car.p.inv_mass);
    v.field("p.inv_sprung_mass", kPlain, 0x0060, car.p.inv_sprung_mass);
    v.field("p.steer_camber", kPlain, 0x0E2C, car.p.steer_camber);
    v.field("p.inv_yaw_inertia", kPlain, 0x012C, car.p.inv_yaw_inertia);
    for (int i = 0; i < kAxles; ++i) {
        axle_fields(car, v, i);
    }
    // Here i picks a tire record and not an axle, which is why this loop has its own bound.
    for (int i = 0; i < kTireRecords; ++i) {
        tire_fields(car, v, i);
    }
}

}  // namespace trov::sim::exact::car_fields
