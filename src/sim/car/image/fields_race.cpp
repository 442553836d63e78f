// The fields of a car record for feedback, the AI driver, the start and the race.

#include "sim/car/image/field_visitor.h"

namespace trov::sim::exact::car_fields {

// Reports the values behind sound, rumble and driving-aid feedback, the computer driver's settings
// and state, and what the start and the race itself need. The four functions are independent entry
// points that share no state and do not call one another. Several read build parameters as well,
// including single tire and wheel members whose neighbours are reported elsewhere. Because the
// split follows use and not memory, one run of bytes in the record can be spread over several of
// these functions.
void feedback_fields(const Car& car, FieldVisitor& v) {
    v.field("race_hold", kPlain, 0x1460, car.race_hold);
    v.field("bump_mask", kPlain, 0x1461, car.bump_mask);
    v.field("pit_box", kPlain, 0x1462, car.pit_box);
    // finished sits between two bytes that race_fields reports, off_count at 0x1463 and rank at
    // 0x1465.
    v.field("finished", kPlain, 0x1464, car.finished);
    v.field("turbo_pitch", kPlain, 0x1466, car.turbo_pitch);
    v.field("x4e4", kPlain, 0x1468, car.x4e4);
    v.field("x4e5", kPlain, 0x1469, car.x4e5);
    v.field("turbo_spool", kPlain, 0x146A, car.turbo_spool);
    v.field("blowoff_state", kPlain, 0x146B, car.blowoff_state);
    v.field("blowoff", kPlain, 0x146C, car.blowoff);
    v.field("intake", kPlain, 0x1470, car.intake);
    v.field("hit_rumble", kPlain, 0x1474, car.hit_rumble);
    v.field("clutch_torque", kPlain, 0x1478, car.clutch_torque);
    // The eight bytes between clutch_torque and this field hold lag_heading_diff and
    // lag_pitch_diff, which drawing_fields reports.
    v.field("lag_heading", kPlain, 0x1484, car.lag_heading);
    v.field("lag_heading_rate", kPlain, 0x1488, car.lag_heading_rate);
    v.field("lag_heading_acc", kPlain, 0x148C, car.lag_heading_acc);
    v.field("lag_pitch", kPlain, 0x1490, car.lag_pitch);
    v.field("lag_pitch_rate", kPlain, 0x1494, car.lag_pitch_rate);
    v.field("ffb", kPlain, 0x1498, car.ffb);
    v.field("ffb_count", kPlain, 0x149C, car.ffb_count);
    // The four bytes from 0x14A0 are split three ways: x51c and course_out go through race_fields,
    // x51d is reported here, and blip at 0x14A3 goes through driver_fields.
    v.field("x51d", kPlain, 0x14A1, car.x51d);
    v.field("ascc_status", kPlain, 0x14A4, car.ascc_status);
    v.field("tcs_status", kPlain, 0x14A5, car.tcs_status);
    v.field("full_throttle", kPlain, 0x14A6, car.full_throttle);
    v.field("steer_pct", kPlain, 0x14A7, car.steer_pct);
    v.field("time_scale", kPlain, 0x14A8, car.time_scale);
    v.field("slip_target", kPlain, 0x14AC, car.slip_target);
    v.field("slip_filter", kPlain, 0x14B0, car.slip_filter);
    v.field("driver_kind", kPlain, 0x14B8, car.driver_kind);
    v.field("x535", kPlain, 0x14B9, car.x535);
    v.field("hold", kPlain, 0x14BA, car.hold);
}

void driver_fields(const Car& car, FieldVisitor& v) {
    for (int i = 0; i < kTireRecords; ++i) {
        // This lies inside the record that tire_fields walks. The y run of curve_a ends at 116 +
        // 32 = 148, and curve_b.n starts at 152, so peak_slip exactly fills the four bytes between
        // them.
        v.field("p.tire.peak_slip", i, tire_at(i) + 148, car.p.tire[i].peak_slip);
    }
    v.field("ai.brake_factor", kPlain, 0x0ED4, car.ai.brake_factor);
    v.field("ai.speed_scale", kPlain, 0x0ED8, car.ai.speed_scale);
    v.field("ai.speed_offset", kPlain, 0x0EDC, car.ai.speed_offset);
    v.field("ai.yaw_gain", kPlain, 0x0EE0, car.ai.yaw_gain);
    v.field("ai.sat_throttle", kPlain, 0x0EE4, car.ai.sat_throttle);
    v.field("ai.sat_brake", kPlain, 0x0EE8, car.ai.sat_brake);
    v.field("ai.look_speed", kPlain, 0x0EEC, car.ai.look_speed);
    v.field("ai.look_min", kPlain, 0x0EF0, car.ai.look_min);
    v.field("ai.look_max", kPlain, 0x0EF4, car.ai.look_max);
    // The offset jumps from 0x0EF4 to 0x0F2C, so a line added here cannot take its offset from the
    // line above.
    v.field("ai.front_weight", kPlain, 0x0F2C, car.ai.front_weight);
    v.field("ai.corner_bonus", kPlain, 0x0F30, car.ai.corner_bonus);
    v.field("ai.steer_rate", kPlain, 0x0F34, car.ai.steer_rate);
    v.field("ai.pit_speed", kPlain, 0x0F38, car.ai.pit_speed);
    v.field("ai.bonus_ticks", kPlain, 0x0F3C, car.ai.bonus_ticks);
    v.field("ai.throttle_scale", kPlain, 0x0F40, car.ai.throttle_scale);
    v.field("ai.downforce", kPlain, 0x0F44, car.ai.downforce);
    v.field("ai.state", kPlain, 0x0F48, car.ai.state);
    v.field("ai.line", kPlain, 0x0F49, car.ai.line);
    v.field("ai.next", kPlain, 0x0F4A, car.ai.next);
    // The skipped byte, 0x0F4B, is ai.mode, which input_fields reports with the driver's commands.
    v.field("ai.next_kind", kPlain, 0x0F4C, car.ai.next_kind);
    v.field("ai.pit_limit", kPlain, 0x0F4D, car.ai.pit_limit);
    v.field("ai.prev_line", kPlain, 0x0F4E, car.ai.prev_line);
    v.field("ai.arc_ticks", kPlain, 0x0F50, car.ai.arc_ticks);
    v.field("ai.v_cur", kPlain, 0x0F54, car.ai.v_cur);
    v.field("ai.v_next", kPlain, 0x0F58, car.ai.v_next);
    v.field("ai.blend", kPlain, 0x0F5C, car.ai.blend);
    v.field("ai.trim", kPlain, 0x0F60, car.ai.trim);
    v.field("ai.x99", kPlain, 0x0F61, car.ai.x99);
    v.field("ai.cooldown", kPlain, 0x0F62, car.ai.cooldown);
    // Between cooldown and this field lie ai.steer, ai.throttle, ai.brake and ai.reverse, from
    // 0x0F64 to 0x0F70. They are the driver's outputs and are reported by input_fields.
    v.field("ai.xa9", kPlain, 0x0F71, car.ai.xa9);
    v.field("ai.gear_hint", kPlain, 0x0F74, car.ai.gear_hint);
    v.field("ai.gear_braking", kPlain, 0x0F75, car.ai.gear_braking);
    v.field("ai.stop", kPlain, 0x0F76, car.ai.stop);
    v.field("ai.status", kPlain, 0x0F77, car.ai.status);
    v.field("index", kPlain, 0x136C, car.index);
    v.field("blip", kPlain, 0x14A3, car.blip);
    v.field("p.top_speed", kPlain, 0x0E08, car.p.top_speed);
    v.field("p.brake_coef", kPlain, 0x0E44, car.p.brake_coef);
    v.field("p.weight", kPlain, 0x0E60, car.p.weight);
}

void start_fields(const Car& car, FieldVisitor& v) {
    for (int i = 0; i < kAxles; ++i) {
        v.element("p.cam_offset", i, 0x0E1C, car.p.cam_offset);
    }
    for (int i = 0; i < kTireRecords; ++i) {
        // The record has slip_brake at +324 just before this and curve_d from +344 after it; both
        // are reported by tire_fields.
        v.field("p.tire.brake_peak", i, tire_at(i) + 328, car.p.tire[i].brake_peak);
    }
    // drive_class and special are on neighbouring bytes, 0x0041 and 0x0042, after the half_track
    // pair that ends at 0x0040. Widening drive_class would overlap special.
    v.field("p.drive_class", kPlain, 0x0041, car.p.drive_class);
    v.field("p.special", kPlain, 0x0042, car.p.special);
    v.field("p.cog_height", kPlain, 0x004C, car.p.cog_height);
    v.field("p.xe58", kPlain, 0x0E68, car.p.xe58);
    for (int i = 0; i < kAxles; ++i) {
        // The two entries take 0x0050 and 0x0054 and end where p.mass starts at 0x0058.
        v.element("p.ride_height", i, 0x0050, car.p.ride_height);
    }
    for (int i = 0; i < kWheels; ++i) {
        // A single byte between x28 at +40 and smoke_count at +42, which wheel_state_fields
        // reports for the same wheel.
        v.field("w.x29", i, wheel_at(i) + 41, car.w[i].x29);
        // This array belongs to the car and not to the wheel's own record, so it is indexed by
        // wheel from one fixed start. Its 16 bytes end where clutch_req begins at 0x139C.
        v.element("x408", i, 0x138C, car.x408);
    }
}

void race_fields(const Car& car, FieldVisitor& v) {
    v.field("sector", kPlain, 0x1416, car.sector);
    v.field("x493", kPlain, 0x1417, car.x493);
    v.field("x51c", kPlain, 0x14A0, car.x51c);
    v.field("x530", kPlain, 0x14B4, car.x530);
    v.field("best_lap", kPlain, 0x16C4, car.best_lap);
    v.field("ai_hold", kPlain, 0x16CE, car.ai_hold);
    v.field("x16d0", kPlain, 0x16D0, car.x16d0);
    v.field("x16d1", kPlain, 0x16D1, car.x16d1);
    v.field("x16d4", kPlain, 0x16D4, car.x16d4);
    v.field("laps", kPlain, 0x13B8, car.laps);
    v.field("lap_base", kPlain, 0x13EB, car.lap_base);
    v.field("off_count", kPlain, 0x1463, car.off_count);
    v.field("rank", kPlain, 0x1465, car.rank);
    v.field("course_out", kPlain, 0x14A2, car.course_out);
    // flow stands right after dt at 0x0EC0, far from the other race values, so its offset says
    // nothing about the group it is in.
    v.field("flow", kPlain, 0x0EC4, car.flow);
    // The inverse, p.inv_yaw_inertia, is the next four bytes at 0x012C and is reported by
    // chassis_fields.
    v.field("p.yaw_inertia", kPlain, 0x0128, car.p.yaw_inertia);
    // hit_kind, hit_part and ai_hold occupy three bytes in a row from 0x16CC.
    v.field("hit_kind", kPlain, 0x16CC, car.hit_kind);
    v.field("hit_part", kPlain, 0x16CD, car.hit_part);
}

}  // namespace trov::sim::exact::car_fields
