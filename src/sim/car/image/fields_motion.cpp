// The fields of a car record for its body's motion, gearbox and engine.

#include "sim/car/image/field_visitor.h"

namespace trov::sim::exact::car_fields {

namespace {

/// The car's own frame and the ground's frame under it.
void frame_fields(const Car& car, FieldVisitor& v) {
    // Reports the state that changes as the car drives, from its position and axes to its gearbox,
    // pedals, speeds and engine loads. motion_fields is the entry point: it visits the two clutch
    // values itself and then runs six file-local helpers, one per group. The helpers share nothing
    // but the car and the visitor, and none uses a result of another. The groups follow meaning
    // and not memory, so neighbouring offsets may be reported by different helpers or by functions
    // such as drawing_fields and input_fields.
    v.vector({"pos.x", "pos.y", "pos.z"}, kPlain, 0x0F84, car.pos);
    v.vector({"fwd.x", "fwd.y", "fwd.z"}, kPlain, 0x0F90, car.fwd);
    v.vector({"lat.x", "lat.y", "lat.z"}, kPlain, 0x0F9C, car.lat);
    v.vector({"up.x", "up.y", "up.z"}, kPlain, 0x0FA8, car.up);
    // The ground's frame has the same layout as the car's and starts 48 bytes later, since four
    // vectors of 12 bytes come first: pos at 0x0F84 gives ground_pos at 0x0FB4. A vector added to
    // one frame would break that match.
    v.vector({"ground_pos.x", "ground_pos.y", "ground_pos.z"}, kPlain, 0x0FB4, car.ground_pos);
    v.vector({"ground_fwd.x", "ground_fwd.y", "ground_fwd.z"}, kPlain, 0x0FC0, car.ground_fwd);
    v.vector({"ground_lat.x", "ground_lat.y", "ground_lat.z"}, kPlain, 0x0FCC, car.ground_lat);
    v.vector({"ground_up.x", "ground_up.y", "ground_up.z"}, kPlain, 0x0FD8, car.ground_up);
}

/// The load and the grip, who controls the car, and the clutch and steering requests.
void handling_fields(const Car& car, FieldVisitor& v) {
    v.field("inv_mass_eff", kPlain, 0x1318, car.inv_mass_eff);
    v.field("rolling", kPlain, 0x131C, car.rolling);
    v.field("terrain", kPlain, 0x1328, car.terrain);
    v.field("understeer", kPlain, 0x1320, car.understeer);
    v.field("oversteer", kPlain, 0x1324, car.oversteer);
    v.field("control", kPlain, 0x136D, car.control);
    v.field("ghost", kPlain, 0x136E, car.ghost);
    v.field("wheel_type", kPlain, 0x136F, car.wheel_type);
    v.field("clutch_req", kPlain, 0x139C, car.clutch_req);
    // The four bytes before this, at 0x13A0, hold steer_cmd, which drawing_fields reports.
    v.field("x420", kPlain, 0x13A4, car.x420);
    v.field("steer_rate", kPlain, 0x13A8, car.steer_rate);
}

/// The gearbox, the turbo's load and the engine's speed with the shift aids.
void gearbox_fields(const Car& car, FieldVisitor& v) {
    v.field("gear", kPlain, 0x13BA, car.gear);
    v.field("clutch", kPlain, 0x13BB, car.clutch);
    // The two bytes between clutch and this field, 0x13BC and 0x13BD, are the diff_lock pair that
    // input_fields reports.
    v.field("shift_lockout", kPlain, 0x13BE, car.shift_lockout);
    v.field("rev_limiter", kPlain, 0x13BF, car.rev_limiter);
    v.field("turbo_load_prev", kPlain, 0x13C0, car.turbo_load_prev);
    v.field("turbo_load", kPlain, 0x13C4, car.turbo_load);
    v.field("omega", kPlain, 0x13CC, car.omega);
    v.field("centre_locked", kPlain, 0x13E4, car.centre_locked);
    v.field("pedal_style", kPlain, 0x13E5, car.pedal_style);
    v.field("antihunt", kPlain, 0x13E6, car.antihunt);
    v.field("kickdown", kPlain, 0x13E8, car.kickdown);
    v.field("kickdown_timer", kPlain, 0x13E9, car.kickdown_timer);
    v.field("kickdown_count", kPlain, 0x13EA, car.kickdown_count);
}

/// The road segment, the distances driven and the wear they bring.
void distance_fields(const Car& car, FieldVisitor& v) {
    v.field("road_seg", kPlain, 0x1370, car.road_seg);
    v.field("dist_total", kPlain, 0x1374, car.dist_total);
    v.field("odo_carry", kPlain, 0x1378, car.odo_carry);
    v.field("odometer", kPlain, 0x137C, car.odometer);
    v.field("engine_wear", kPlain, 0x1380, car.engine_wear);
    v.field("oil", kPlain, 0x1384, car.oil);
    v.field("dirt", kPlain, 0x1388, car.dirt);
}

/// The pedals, the body's velocity and its rates of turn.
void body_motion_fields(const Car& car, FieldVisitor& v) {
    v.field("throttle_pedal", kPlain, 0x13AC, car.throttle_pedal);
    v.field("brake_pedal", kPlain, 0x13B0, car.brake_pedal);
    v.field("handbrake", kPlain, 0x13B4, car.handbrake);
    // One call covers three components, at 0x13D0, 0x13D4 and 0x13D8. The next four bytes, at
    // 0x13DC, already belong to axle_speed.
    v.vector({"vel.x", "vel.y", "vel.z"}, kPlain, 0x13D0, car.vel);
    // pitch, roll and heading fill the 12 bytes just before this, from 0x13EC, and are reported by
    // drawing_fields.
    v.field("lat_g", kPlain, 0x13F8, car.lat_g);
    v.field("yaw_accel", kPlain, 0x13FC, car.yaw_accel);
    v.field("yaw_rate", kPlain, 0x1400, car.yaw_rate);
    v.field("pitch_rate", kPlain, 0x1404, car.pitch_rate);
    v.field("roll_rate", kPlain, 0x1408, car.roll_rate);
    v.field("speed", kPlain, 0x140C, car.speed);
    v.field("lat_speed", kPlain, 0x1410, car.lat_speed);
    v.field("inv_dt", kPlain, 0x1424, car.inv_dt);
}

/// The engine's torque and the forces that load the body.
void engine_load_fields(const Car& car, FieldVisitor& v) {
    v.field("drag", kPlain, 0x143C, car.drag);
    // rpm has two bytes at most, because race_fields reports sector at 0x1416.
    v.field("rpm", kPlain, 0x1414, car.rpm);
    v.field("countersteer", kPlain, 0x1420, car.countersteer);
    v.field("throttle", kPlain, 0x1428, car.throttle);
    v.field("torque_wot", kPlain, 0x1434, car.torque_wot);
    v.field("torque_friction", kPlain, 0x1438, car.torque_friction);
    v.field("lock_lo", kPlain, 0x142C, car.lock_lo);
    v.field("lock_hi", kPlain, 0x1430, car.lock_hi);
    // The subscript is part of the name here and the index stays kPlain, unlike arrays passed to
    // element. Each entry therefore needs its own line with its own full offset, 0x1440 and then
    // 0x1444.
    v.field("downforce[0]", kPlain, 0x1440, car.downforce[0]);
    v.field("downforce[1]", kPlain, 0x1444, car.downforce[1]);
    v.field("a_x", kPlain, 0x1448, car.a_x);
    v.field("a_y", kPlain, 0x144C, car.a_y);
    v.field("heave_acc", kPlain, 0x1450, car.heave_acc);
    v.field("x4d0", kPlain, 0x1454, car.x4d0);
    v.field("x4d4", kPlain, 0x1458, car.x4d4);
    v.field("drive_sum", kPlain, 0x145C, car.drive_sum);
}

}  // namespace

void motion_fields(const Car& car, FieldVisitor& v) {
    // The two clutch values follow the drive_torque pair that input_fields reports from 0x1308,
    // and end where inv_mass_eff starts at 0x1318.
    v.field("clutch_engine", kPlain, 0x1310, car.clutch_engine);
    v.field("clutch_wheel", kPlain, 0x1314, car.clutch_wheel);
    frame_fields(car, v);
    handling_fields(car, v);
    gearbox_fields(car, v);
    distance_fields(car, v);
    body_motion_fields(car, v);
    engine_load_fields(car, v);
}

}  // namespace trov::sim::exact::car_fields
