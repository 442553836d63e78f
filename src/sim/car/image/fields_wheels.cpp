// The fields of a car record for each wheel's state, the driving aids and the inputs.

#include "sim/car/image/field_visitor.h"

namespace trov::sim::exact::car_fields {

// Reports each wheel's working state, the settings of the driving aids, and the inputs that steer
// a step of the car. wheel_state_fields and aids_fields handle one wheel or one block per call,
// and the caller supplies the index and, for the aids, the block's offset; input_fields covers the
// whole car by itself. None of them calls another or keeps state. The per-wheel records are shared
// with wheel_pose_fields, which reports the members skipped here, so a change to their layout
// touches both functions.
void wheel_state_fields(const Car& car, FieldVisitor& v, int i) {
    const std::uint32_t wheel = wheel_at(i);
    const std::uint32_t force = tire_force_at(i);
    v.field("w.ground0", i, wheel + 0, car.w[i].ground0);
    v.field("w.load", i, wheel + 8, car.w[i].load);
    v.field("w.damper_v", i, wheel + 28, car.w[i].damper_v);
    v.field("w.rim_speed", i, wheel + 32, car.w[i].rim_speed);
    v.field("w.surface", i, wheel + 36, car.w[i].surface);
    v.field("w.x25", i, wheel + 37, car.w[i].x25);
    v.field("w.surface_flags", i, wheel + 38, car.w[i].surface_flags);
    v.field("w.x28", i, wheel + 40, car.w[i].x28);
    v.field("w.smoke_count", i, wheel + 42, car.w[i].smoke_count);
    v.field("w.smoke_emit", i, wheel + 44, car.w[i].smoke_emit);
    v.field("w.slip_intensity", i, wheel + 48, car.w[i].slip_intensity);
    v.field("w.skid_pitch", i, wheel + 52, car.w[i].skid_pitch);
    // The hub takes 12 bytes, +60 to +71, just after spin at +56, which wheel_pose_fields reports.
    // slip_gain follows at once.
    v.vector({"w.hub.x", "w.hub.y", "w.hub.z"}, i, wheel + 60, car.w[i].hub);
    v.field("w.slip_gain", i, wheel + 72, car.w[i].slip_gain);
    v.field("w.hub_vx", i, wheel + 76, car.w[i].hub_vx);
    v.field("w.hub_vy", i, wheel + 80, car.w[i].hub_vy);
    v.field("w.peak_force", i, wheel + 84, car.w[i].peak_force);
    v.field("w.wear_grip", i, wheel + 88, car.w[i].wear_grip);
    // wear_byte and wear_level are on neighbouring bytes, and flags at +95 is the last byte before
    // bump, so a wider type for wear_byte or flags would run into the next field.
    v.field("w.wear_byte", i, wheel + 92, car.w[i].wear_byte);
    v.field("w.wear_level", i, wheel + 93, car.w[i].wear_level);
    v.field("w.flags", i, wheel + 95, car.w[i].flags);
    v.field("w.bump", i, wheel + 96, car.w[i].bump);
    v.field("w.circle", i, wheel + 100, car.w[i].circle);
    v.field("w.slip_ratio", i, wheel + 104, car.w[i].slip_ratio);
    v.field("w.speed_ramp", i, wheel + 108, car.w[i].speed_ramp);
    v.field("w.spring_f", i, wheel + 112, car.w[i].spring_f);
    v.field("w.damper_f", i, wheel + 116, car.w[i].damper_f);
    v.field("w.slip_dir", i, wheel + 120, car.w[i].slip_dir);
    v.field("w.slip_fade", i, wheel + 124, car.w[i].slip_fade);
    v.field("w.force_a", i, wheel + 128, car.w[i].force_a);
    v.field("w.force_b", i, wheel + 132, car.w[i].force_b);
    v.field("w.fx_drive", i, wheel + 136, car.w[i].fx_drive);
    v.field("w.fx_brake", i, wheel + 140, car.w[i].fx_brake);
    v.field("w.brake", i, wheel + 144, car.w[i].brake);
    // brake_heat at +148 and flap at +152 come between brake and this field and are reported by
    // wheel_pose_fields.
    v.field("w.flap_v", i, wheel + 156, car.w[i].flap_v);
    v.field("w.wear", i, wheel + 160, car.w[i].wear);
    v.field("t.brake_torque", i, force + 0, car.t[i].brake_torque);
    v.field("t.react_drive", i, force + 4, car.t[i].react_drive);
    v.field("t.react_brake", i, force + 8, car.t[i].react_brake);
    v.field("t.torque", i, force + 12, car.t[i].torque);
    v.field("t.slip_state", i, force + 16, car.t[i].slip_state);
    // Only two bytes separate slip_state, slip_sign and long_frac, so the first two must stay at
    // two bytes or less.
    v.field("t.slip_sign", i, force + 18, car.t[i].slip_sign);
    v.field("t.long_frac", i, force + 20, car.t[i].long_frac);
    v.field("t.slip_angle", i, force + 32, car.t[i].slip_angle);
    // susp_x and body_force are arrays of the car, outside the wheel's own record. They start 16
    // bytes apart, which is room for four entries of four bytes.
    v.element("susp_x", i, 0x1338, car.susp_x);
    v.element("body_force", i, 0x1348, car.body_force);
}

// Takes the Aids block alone, without the car, so one function can serve blocks at different
// places. Only base moves the offsets; i is just passed on as the index and must be matched to
// base by the caller.
void aids_fields(const Aids& aids, FieldVisitor& v, int i, std::uint32_t base) {
    v.field("aids.a_gain", i, base + 0, aids.a_gain);
    v.field("aids.a_thr", i, base + 4, aids.a_thr);
    v.field("aids.d_gain", i, base + 8, aids.d_gain);
    v.field("aids.c_gain", i, base + 16, aids.c_gain);
    v.field("aids.c_thr", i, base + 20, aids.c_thr);
    v.field("aids.e_gain", i, base + 24, aids.e_gain);
    // The wheel pairs are single bytes packed behind the gains: a and d share the four bytes from
    // +12, and c and e the four from +28. The offsets therefore go back here after e_gain at +24.
    v.field("aids.a_wheels[0]", i, base + 12, aids.a_wheels[0]);
    v.field("aids.a_wheels[1]", i, base + 13, aids.a_wheels[1]);
    v.field("aids.d_wheels[0]", i, base + 14, aids.d_wheels[0]);
    v.field("aids.d_wheels[1]", i, base + 15, aids.d_wheels[1]);
    v.field("aids.c_wheels[0]", i, base + 28, aids.c_wheels[0]);
    v.field("aids.c_wheels[1]", i, base + 29, aids.c_wheels[1]);
    v.field("aids.e_wheels[0]", i, base + 30, aids.e_wheels[0]);
    v.field("aids.e_wheels[1]", i, base + 31, aids.e_wheels[1]);
    v.field("aids.tcs_gain", i, base + 32, aids.tcs_gain);
    v.field("aids.tcs_lat_a", i, base + 36, aids.tcs_lat_a);
    v.field("aids.tcs_lat_b", i, base + 40, aids.tcs_lat_b);
    v.field("aids.tcs_scale", i, base + 44, aids.tcs_scale);
    // The four switches are the last bytes of a 52-byte block. With base at 1000 they would be at
    // 1048 to 1051.
    v.field("aids.on[0]", i, base + 48, aids.on[0]);
    v.field("aids.on[1]", i, base + 49, aids.on[1]);
    v.field("aids.on[2]", i, base + 50, aids.on[2]);
    v.field("aids.on[3]", i, base + 51, aids.on[3]);
}

void input_fields(const Car& car, FieldVisitor& v) {
    v.field("dt", kPlain, 0x0EC0, car.dt);
    v.field("ai.mode", kPlain, 0x0F4B, car.ai.mode);
    v.field("ai.steer", kPlain, 0x0F64, car.ai.steer);
    v.field("ai.throttle", kPlain, 0x0F68, car.ai.throttle);
    v.field("ai.brake", kPlain, 0x0F6C, car.ai.brake);
    v.field("ai.reverse", kPlain, 0x0F70, car.ai.reverse);
    v.field("ai.shift_lock", kPlain, 0x0F72, car.ai.shift_lock);
    v.field("ai.contact", kPlain, 0x0F78, car.ai.contact);
    for (int i = 0; i < 8; ++i) {
        // The eight entries are one byte each, since the run starts at 0x0F7C and pos.x starts at
        // 0x0F84.
        v.element("ai.zone", i, 0x0F7C, car.ai.zone);
    }
    v.field("reverse_req", kPlain, 0x1304, car.reverse_req);
    v.field("shift_req", kPlain, 0x1305, car.shift_req);
    v.field("throttle_state", kPlain, 0x1306, car.throttle_state);
    v.field("steer_class", kPlain, 0x1307, car.steer_class);
    // Each array here has two entries, but their widths differ: diff_lock has two bytes before
    // shift_lockout at 0x13BE, turbo_lag four before omega at 0x13CC, and axle_speed eight before
    // centre_locked at 0x13E4. element receives the array itself, so one loop serves them all.
    for (int i = 0; i < 2; ++i) {
        v.element("drive_torque", i, 0x1308, car.drive_torque);
        v.element("diff_lock", i, 0x13BC, car.diff_lock);
        v.element("turbo_lag", i, 0x13C8, car.turbo_lag);
        v.element("axle_speed", i, 0x13DC, car.axle_speed);
    }
}

}  // namespace trov::sim::exact::car_fields
