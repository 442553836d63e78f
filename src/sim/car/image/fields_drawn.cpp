// The fields of a car record that the scene draws from.

#include "sim/car/image/field_visitor.h"

namespace trov::sim::exact::car_fields {

namespace {

// Reports what is needed to place and turn the car and its wheels on screen, both the present
// values and the earlier ones kept under prev and the _prev names. drawing_fields is the entry
// point; it visits two per-axle arrays, then car-wide angles, then calls wheel_pose_fields once
// per wheel, and ends with the earlier angles, the drawn positions and the display values. Wheel
// data comes from several places in the record, so the helper mixes offsets built from a per-wheel
// start with arrays indexed by wheel.
void wheel_pose_fields(const Car& car, FieldVisitor& v, int i) {
    const std::uint32_t wheel = wheel_at(i);
    // Each wheel's block is 52 bytes long, and flags at +51 is its last byte. Wheel 3 starts at
    // 0x14BC + 156 = 0x1558, and its block ends at 0x158C, exactly where draw_pos.x begins.
    const std::uint32_t ground = 0x14BC + 52 * i;
    v.field("w.ground", i, wheel + 4, car.w[i].ground);
    v.field("w.steer", i, wheel + 12, car.w[i].steer);
    v.field("w.camber", i, wheel + 16, car.w[i].camber);
    v.field("w.half_track", i, wheel + 20, car.w[i].half_track);
    v.field("w.susp", i, wheel + 24, car.w[i].susp);
    v.field("w.spin", i, wheel + 56, car.w[i].spin);
    v.field("w.brake_heat", i, wheel + 148, car.w[i].brake_heat);
    v.field("w.flap", i, wheel + 152, car.w[i].flap);
    v.field("g.x", i, ground + 0, car.g[i].x);
    v.field("g.h", i, ground + 4, car.g[i].h);
    v.field("g.z", i, ground + 8, car.g[i].z);
    v.field("g.seg", i, ground + 12, car.g[i].seg);
    v.field("g.height", i, ground + 16, car.g[i].height);
    v.field("g.attr_a", i, ground + 20, car.g[i].attr_a);
    v.field("g.attr_b", i, ground + 24, car.g[i].attr_b);
    v.field("g.normal.x", i, ground + 28, car.g[i].normal.x);
    v.field("g.normal.y", i, ground + 32, car.g[i].normal.y);
    v.field("g.normal.z", i, ground + 36, car.g[i].normal.z);
    v.field("g.plane_d", i, ground + 40, car.g[i].plane_d);
    v.field("g.attr_a_raw", i, ground + 44, car.g[i].attr_a_raw);
    v.field("g.attr_b_raw", i, ground + 46, car.g[i].attr_b_raw);
    v.field("g.miss", i, ground + 48, car.g[i].miss);
    v.field("g.material", i, ground + 49, car.g[i].material);
    v.field("g.x32", i, ground + 50, car.g[i].x32);
    v.field("g.flags", i, ground + 51, car.g[i].flags);
    // Only the sine and cosine are taken from this block here; wheel_state_fields reports its
    // other values, on both sides of +24 and +28.
    v.field("t.steer_sin", i, tire_force_at(i) + 24, car.t[i].steer_sin);
    v.field("t.steer_cos", i, tire_force_at(i) + 28, car.t[i].steer_cos);
    v.element("prev.susp", i, 0x15D4, car.prev.susp);
    v.element("prev.steer", i, 0x15E4, car.prev.steer);
    v.element("prev.camber", i, 0x15F4, car.prev.camber);
    v.element("prev.half_track", i, 0x1604, car.prev.half_track);
    v.element("prev.spin", i, 0x1614, car.prev.spin);
    v.element("prev.brake_heat", i, 0x1624, car.prev.brake_heat);
    // The present counterparts of these two are in car.g, while those of the prev arrays just
    // above are in car.w.
    v.element("prev.attr_a", i, 0x1634, car.prev.attr_a);
    v.element("prev.attr_b", i, 0x1644, car.prev.attr_b);
    // The three members are stored together per wheel, so the stride is 12 and each member has its
    // own start. For wheel 2 they land at 0x166C, 0x1670 and 0x1674.
    v.field("prev.hub.x", i, 0x1654 + 12 * i, car.prev.hub[i].x);
    v.field("prev.hub.ground", i, 0x1658 + 12 * i, car.prev.hub[i].ground);
    v.field("prev.hub.z", i, 0x165C + 12 * i, car.prev.hub[i].z);
    v.element("prev.flap", i, 0x1684, car.prev.flap);
}

}  // namespace

void drawing_fields(const Car& car, FieldVisitor& v) {
    // These arrays have one entry per axle, so they need a loop apart from the wheel loop below;
    // running them to kWheels would read past their end.
    for (int i = 0; i < kAxles; ++i) {
        v.element("p.steer_ratio", i, 0x0120, car.p.steer_ratio);
        v.element("p.toe", i, 0x0E30, car.p.toe);
    }
    v.field("steer_cmd", kPlain, 0x13A0, car.steer_cmd);
    v.field("pitch", kPlain, 0x13EC, car.pitch);
    v.field("roll", kPlain, 0x13F0, car.roll);
    v.field("heading", kPlain, 0x13F4, car.heading);
    v.field("ground_pitch", kPlain, 0x1418, car.ground_pitch);
    v.field("ground_roll", kPlain, 0x141C, car.ground_roll);
    v.field("f3e4", kPlain, 0x1368, car.f3e4);
    v.field("lag_heading_diff", kPlain, 0x147C, car.lag_heading_diff);
    v.field("lag_pitch_diff", kPlain, 0x1480, car.lag_pitch_diff);
    for (int i = 0; i < kWheels; ++i) {
        wheel_pose_fields(car, v, i);
    }
    v.field("prev.pitch", kPlain, 0x15C0, car.prev.pitch);
    v.field("prev.roll", kPlain, 0x15C4, car.prev.roll);
    v.field("prev.heading", kPlain, 0x15C8, car.prev.heading);
    v.field("prev.ground_pitch", kPlain, 0x15CC, car.prev.ground_pitch);
    v.field("prev.ground_roll", kPlain, 0x15D0, car.prev.ground_roll);
    // The present value, steer_view, is stored at 0x15A4 among the drawn positions and not with
    // the angles.
    v.field("prev.steer_view", kPlain, 0x1694, car.prev.steer_view);
    v.field("prev.lag_heading_diff", kPlain, 0x1698, car.prev.lag_heading_diff);
    v.field("prev.lag_pitch_diff", kPlain, 0x169C, car.prev.lag_pitch_diff);
    v.field("prev.f3e4", kPlain, 0x16A0, car.prev.f3e4);
    // The drawn positions form a block whose earlier copy lies 28 bytes further on: draw_pos.x at
    // 0x158C pairs with draw_pos_prev.x at 0x15A8, and draw_ground.x at 0x1598 with
    // draw_ground_prev.x at 0x15B4. steer_view fills the four bytes between the two copies.
    v.field("draw_pos.x", kPlain, 0x158C, car.draw_pos.x);
    v.field("draw_pos.h", kPlain, 0x1590, car.draw_pos.h);
    v.field("draw_pos.z", kPlain, 0x1594, car.draw_pos.z);
    v.field("draw_ground.x", kPlain, 0x1598, car.draw_ground.x);
    v.field("draw_ground.h", kPlain, 0x159C, car.draw_ground.h);
    v.field("draw_ground.z", kPlain, 0x15A0, car.draw_ground.z);
    v.field("steer_view", kPlain, 0x15A4, car.steer_view);
    v.field("draw_pos_prev.x", kPlain, 0x15A8, car.draw_pos_prev.x);
    v.field("draw_pos_prev.h", kPlain, 0x15AC, car.draw_pos_prev.h);
    v.field("draw_pos_prev.z", kPlain, 0x15B0, car.draw_pos_prev.z);
    v.field("draw_ground_prev.x", kPlain, 0x15B4, car.draw_ground_prev.x);
    v.field("draw_ground_prev.h", kPlain, 0x15B8, car.draw_ground_prev.h);
    v.field("draw_ground_prev.z", kPlain, 0x15BC, car.draw_ground_prev.z);
    // Only two bytes separate this from wheel_pos_prev, and two more separate that from speed_abs,
    // so neither can be widened in place.
    v.field("wheel_pos", kPlain, 0x16A4, car.wheel_pos);
    v.field("wheel_pos_prev", kPlain, 0x16A6, car.wheel_pos_prev);
    v.field("speed_abs", kPlain, 0x16A8, car.speed_abs);
    v.field("max_speed", kPlain, 0x16AC, car.max_speed);
    v.field("feedback", kPlain, 0x16C8, car.feedback);
    v.field("rumble", kPlain, 0x16D5, car.rumble);
    v.field("steer_force", kPlain, 0x16D6, car.steer_force);
    v.field("speedo", kPlain, 0x16D8, car.speedo);
}

}  // namespace trov::sim::exact::car_fields
