// The one definition of where each member of a car lies in its record image.

#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "sim/car/image.h"

namespace trov::sim::exact {
namespace {

// Stands in the index for a member listed by its name alone, so that it cannot be taken for
// element 0.
constexpr int kPlain = -1;

/// Records each member of one car that it is shown as a `Slot`.
class FieldVisitor {
public:
    using Names = std::array<const char*, 3>;

    // Keeps the car's address alone, as the base from which member positions are measured. The
    // members shown later must belong to this same object, because the difference of two addresses
    // means nothing across objects.
    explicit FieldVisitor(const Car& car) : origin_(reinterpret_cast<const char*>(&car)) {}

    // Stores two positions for a member: `offset`, its place in the image as the caller states it,
    // and its distance from the start of the `Car`, measured here. Neither follows from the other:
    // `ai.sat_throttle` opens the `Driver` struct but lies behind `ai.yaw_gain` in the image.
    // `index` is recorded as given and never shifts the offset, so the caller adds an element's
    // stride itself.
    template <typename T>
    void field(const char* name, int index, std::uint32_t offset, const T& member) {
        // Rejects at compile time a whole struct such as a vector of three floats, or an
        // eight-byte number; these have to be shown part by part.
        static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);
        // The last flag is true for signed integers and false for unsigned ones, and also for
        // class types such as the float wrapper, because `std::is_signed_v` holds for arithmetic
        // types alone. `ai.gear_hint` shows why it counts: the byte 0xFF is -1 there, but 255 in
        // the unsigned `ai.gear_braking`.
        add({name, index, offset, sizeof(T), reinterpret_cast<const char*>(&member) - origin_,
             std::is_signed_v<T>});
    }

    /// One element of an array that starts at `offset`.
    template <typename T, std::size_t N>
    void element(const char* name, int index, std::uint32_t offset, const std::array<T, N>& array) {
        // The element type sets the stride, so changing it moves each element but the first.
        // `ai.zone` has single bytes from 0x0F7C, which puts element 7 at 0x0F83, right before
        // `pos.x`. The index must be below N, since `operator[]` of `std::array` need not check
        // it.
        field(name, index, offset + index * sizeof(T), array[index]);
    }

    // Spreads a vector over three slots that share one index. `names` has to list the parts in the
    // order x, y, z, since the offsets are tied to that order.
    void vector(const Names& names, int index, std::uint32_t offset, const Vec3& value) {
        field(names[0], index, offset, value.x);
        field(names[1], index, offset + 4, value.y);
        field(names[2], index, offset + 8, value.z);
    }

    /// The image keeps the console's two array pointers between a table's count and its points.
    template <int N>
    void table(const Names& names, std::uint32_t offset, const Table<N>& value) {
        // The count and the two pointers take four bytes each, and the pointers get no slot. The x
        // values follow at 12 and the y values at 12 + 4 * N: `p.steer_b` at 0x006C, with six
        // points, has x from 0x0078, y from 0x0090 and its end at 0x00A8, where `p.steer_a`
        // begins.
        constexpr std::uint32_t kHeaderSize = 12;
        field(names[0], kPlain, offset, value.n);
        // Points are recorded up to the capacity N, not up to `n`, so the slots do not depend on
        // how full a table is. The index is the point's number, which leaves no room to say which
        // of several like tables it belongs to; the tyre and camber curves are therefore written
        // out by hand.
        for (int k = 0; k < N; ++k) {
            element(names[1], k, offset + kHeaderSize, value.x);
            element(names[2], k, offset + kHeaderSize + 4 * N, value.y);
        }
    }

    // Moves the slots out, so it is called once, after the last member has been shown.
    std::vector<Slot> take() { return std::move(slots_); }

private:
    void add(const Slot& slot) {
        // Tests the member's end, not its start: a four-byte member may begin no later than
        // `kCarImageSize - 4`. Single fields, elements, vectors and tables all come through here,
        // so no slot in the table reaches past the record. A failure ends the program while the
        // table is being built, on the first call of `slots`.
        if (slot.offset + slot.size > kCarImageSize) {
            std::fprintf(stderr, "car_fields: %s at +0x%X is outside the record\n", slot.name,
                         slot.offset);
            std::abort();
        }
        slots_.push_back(slot);
    }

    const char* origin_;
    std::vector<Slot> slots_;
};

// Four wheels of 164 bytes run from 0x0FE4, right behind `ground_up`, to 0x1274, where the tyre
// forces start. Wheel 3 is at 0x0FE4 + 492 = 0x11D0.
constexpr std::uint32_t wheel_at(int wheel) {
    return 0x0FE4 + 164 * wheel;
}

// Steps of 36 bytes: the fourth record starts at 0x12E0 and ends at 0x1304, the offset of
// `reverse_req`.
constexpr std::uint32_t tire_force_at(int wheel) {
    return 0x1274 + 36 * wheel;
}

// Takes the number of a tyre record, not of a wheel. A record is 436 bytes long, up to the end of
// its load curve at 420 + 16; six of them reach 0x0DE0, where `p.tire_index` starts.
constexpr std::uint32_t tire_at(int record) {
    return 0x03A8 + 436 * record;
}

// A wheel's values are divided between this function, `wheel_state_fields` and, for `w.x29`,
// `start_fields`. They share `wheel_at`, so a changed stride moves them together. Here belong the
// values that pose the wheel, the ground under it and the previous values of both.
void wheel_pose_fields(const Car& car, FieldVisitor& v, int i) {
    const std::uint32_t wheel = wheel_at(i);
    // Ground records are 52 bytes apart; the last one, at 0x14BC + 156 = 0x1558, ends at 0x158C,
    // where `draw_pos.x` starts.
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
    v.field("t.steer_sin", i, tire_force_at(i) + 24, car.t[i].steer_sin);
    v.field("t.steer_cos", i, tire_force_at(i) + 28, car.t[i].steer_cos);
    // The previous values are not kept as one record per wheel but as one array per quantity, each
    // with the four wheels side by side. So the base stays fixed and the index does the stepping:
    // the arrays are 16 bytes apart, and wheel 2 of `prev.susp` is at 0x15D4 + 8 = 0x15DC.
    v.element("prev.susp", i, 0x15D4, car.prev.susp);
    v.element("prev.steer", i, 0x15E4, car.prev.steer);
    v.element("prev.camber", i, 0x15F4, car.prev.camber);
    v.element("prev.half_track", i, 0x1604, car.prev.half_track);
    v.element("prev.spin", i, 0x1614, car.prev.spin);
    v.element("prev.brake_heat", i, 0x1624, car.prev.brake_heat);
    v.element("prev.attr_a", i, 0x1634, car.prev.attr_a);
    v.element("prev.attr_b", i, 0x1644, car.prev.attr_b);
    // The previous hubs are the exception among these arrays: three values per wheel, 12 bytes
    // apart. Wheel 3 ends with its z at 0x165C + 36 = 0x1680, just before `prev.flap`.
    v.field("prev.hub.x", i, 0x1654 + 12 * i, car.prev.hub[i].x);
    v.field("prev.hub.ground", i, 0x1658 + 12 * i, car.prev.hub[i].ground);
    v.field("prev.hub.z", i, 0x165C + 12 * i, car.prev.hub[i].z);
    v.element("prev.flap", i, 0x1684, car.prev.flap);
}

// Shows the body's angles, the wheels' poses, the drawn positions and the values for the display
// and the controller. `rumble` and `steer_force` are therefore listed here and not in
// `feedback_fields`.
void drawing_fields(const Car& car, FieldVisitor& v) {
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
    // The previous values lie close together while the current ones are scattered, so no fixed
    // distance leads from one to the other: it is 0x1D4 for `pitch` but 0x21C for
    // `lag_heading_diff`. Each pair needs both its offsets written out.
    v.field("prev.pitch", kPlain, 0x15C0, car.prev.pitch);
    v.field("prev.roll", kPlain, 0x15C4, car.prev.roll);
    v.field("prev.heading", kPlain, 0x15C8, car.prev.heading);
    v.field("prev.ground_pitch", kPlain, 0x15CC, car.prev.ground_pitch);
    v.field("prev.ground_roll", kPlain, 0x15D0, car.prev.ground_roll);
    v.field("prev.steer_view", kPlain, 0x1694, car.prev.steer_view);
    v.field("prev.lag_heading_diff", kPlain, 0x1698, car.prev.lag_heading_diff);
    v.field("prev.lag_pitch_diff", kPlain, 0x169C, car.prev.lag_pitch_diff);
    v.field("prev.f3e4", kPlain, 0x16A0, car.prev.f3e4);
    // Seven values, the drawn position, the drawn ground point and `steer_view`, fill 0x158C to
    // 0x15A8. The previous position and ground point follow in the same order, but
    // `prev.steer_view` lies apart, at 0x1694.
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
    v.field("wheel_pos", kPlain, 0x16A4, car.wheel_pos);
    v.field("wheel_pos_prev", kPlain, 0x16A6, car.wheel_pos_prev);
    v.field("speed_abs", kPlain, 0x16A8, car.speed_abs);
    v.field("max_speed", kPlain, 0x16AC, car.max_speed);
    v.field("feedback", kPlain, 0x16C8, car.feedback);
    v.field("rumble", kPlain, 0x16D5, car.rumble);
    v.field("steer_force", kPlain, 0x16D6, car.steer_force);
    v.field("speedo", kPlain, 0x16D8, car.speedo);
}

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
    // The three tables lie end to end in the order b, a, c, 60 bytes each, and the last ends at
    // 0x0120, where `p.steer_ratio` starts. Since `table` takes its size from the type, a larger
    // capacity in one would run into its neighbour.
    v.table({"p.steer_b.n", "p.steer_b.x", "p.steer_b.y"}, 0x006C, car.p.steer_b);
    v.table({"p.steer_a.n", "p.steer_a.x", "p.steer_a.y"}, 0x00A8, car.p.steer_a);
    v.table({"p.steer_c.n", "p.steer_c.x", "p.steer_c.y"}, 0x00E4, car.p.steer_c);
}

void drivetrain_fields(const Car& car, FieldVisitor& v) {
    // From here to `p.e.rev_limit` at 0x01D4 there are 140 bytes: 12 for the table's head and 128
    // for the points, which is room for sixteen pairs.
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
    // These arrays have two elements each, but not of one size. `p.d.diff_type` has just two bytes
    // before `p.d.kind` at 0x021A, while `p.d.diff_initial` has eight before `p.d.diff_accel`.
    // `element` takes the stride from the member's type, so one loop serves them all.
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
    // One element fewer than there are gears. The 12 bytes up to `p.d.ratio` at 0x0244 fit six
    // two-byte values, which agrees with seven gears.
    for (int i = 0; i < kMaxGears - 1; ++i) {
        v.element("p.d.down_rpm", i, 0x0238, car.p.d.down_rpm);
    }
    // One element more than there are gears: with seven, eight four-byte values take 32 bytes,
    // from 0x0244 to 0x0264 for the ratios and on to 0x0284, the start of `p.tire_radius`, for the
    // speeds.
    for (int i = 0; i < kMaxGears + 1; ++i) {
        v.element("p.d.ratio", i, 0x0244, car.p.d.ratio);
        v.element("p.d.gear_speed", i, 0x0264, car.p.d.gear_speed);
    }
}

// `i` is an axle, 0 or 1, not a wheel. The offsets written here are those of axle 0, and `element`
// adds the step: `p.tire_radius` is at 0x0284 for axle 0 and at 0x0288 for axle 1.
void axle_fields(const Car& car, FieldVisitor& v, int i) {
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
    // The image does not keep these two tables one after the other, so `table` does not fit. First
    // come both heads, 12 bytes each from 0x0350, then the x values of both axles from 0x0368,
    // then the y values of both from 0x0388.
    const Table<4>& camber = car.p.camber_grip[i];
    v.field("p.camber_grip.n", i, 0x0350 + 12 * i, camber.n);
    for (int k = 0; k < 4; ++k) {
        // Numbers the points through both axles: point 2 of axle 1 is 4 + 2 = 6, with x at 0x0380
        // and y at 0x03A0.
        const int point = 4 * i + k;
        v.field("p.camber_grip.x", point, 0x0368 + 4 * point, camber.x[k]);
        v.field("p.camber_grip.y", point, 0x0388 + 4 * point, camber.y[k]);
    }
    v.element("p.abs_gain", i, 0x0E48, car.p.abs_gain);
    v.element("p.brake_slip_scale", i, 0x0E50, car.p.brake_slip_scale);
    v.element("p.abs_peak_scale", i, 0x0E58, car.p.abs_peak_scale);
    for (int slot = 0; slot < kSurfaceClasses; ++slot) {
        // One flat array holds both axles, a full set of surface classes for axle 0 and then one
        // for axle 1. With sixteen classes, class 3 of axle 1 is element 19.
        v.element("p.tire_index", kSurfaceClasses * i + slot, 0x0DE0, car.p.tire_index);
    }
    // The suspension records are 68 bytes long; the second starts at 0x030C and ends at 0x0350,
    // where the camber tables begin. The offsets below step by four, except from `k2` at 52 to
    // `preload` at 60.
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
    v.field("p.susp.preload", i, susp + 60, car.p.susp[i].preload);
    v.field("p.susp.bump_damping", i, susp + 64, car.p.susp[i].bump_damping);
}

// `i` is the number of a tyre record. For the friction values and curves a to d the index stays
// `i` for every point, so the eight points of `p.tire.curve_a.x` share both name and index, and
// the offset alone tells them apart. The load curve is numbered through all records instead.
void tire_fields(const Car& car, FieldVisitor& v, int i) {
    const std::uint32_t base = tire_at(i);
    const TireRecord& tire = car.p.tire[i];
    v.field("p.tire.grip", i, base + 0, tire.grip);
    v.field("p.tire.wear_rate", i, base + 4, tire.wear_rate);
    v.field("p.tire.slip_drive", i, base + 320, tire.slip_drive);
    v.field("p.tire.slip_brake", i, base + 324, tire.slip_brake);
    for (int k = 0; k < kSurfaceClasses; ++k) {
        // One friction value per surface class: the 64 bytes from 8 up to `curve_a` at 72 hold
        // sixteen of them.
        v.field("p.tire.mu", i, base + 8 + 4 * k, tire.mu[k]);
    }
    // Each curve keeps the usual layout, with its x values 12 bytes behind its count and its y
    // values behind those. For `curve_a` that is 72, 84 and 116, and its end at 148 is where
    // `peak_slip` lies, which `driver_fields` shows. `curve_b` goes on from 152 to 212 and
    // `curve_c` from there to 320.
    v.field("p.tire.curve_a.n", i, base + 72, tire.curve_a.n);
    v.field("p.tire.curve_b.n", i, base + 152, tire.curve_b.n);
    v.field("p.tire.curve_c.n", i, base + 212, tire.curve_c.n);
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
        v.field("p.tire.curve_d", i, base + 344 + 4 * k, tire.curve_d[k]);
    }
    v.field("p.tire.load_curve.n", i, base + 392, tire.load_curve.n);
    for (int k = 0; k < 4; ++k) {
        // The index counts four points to a record, so point 1 of record 2 is 4 * 2 + 1 = 9.
        v.field("p.tire.load_curve.x", 4 * i + k, base + 404 + 4 * k, tire.load_curve.x[k]);
        v.field("p.tire.load_curve.y", 4 * i + k, base + 420 + 4 * k, tire.load_curve.y[k]);
    }
}

// Values that exist once for the car come first; the loops then go by axle and by tyre record.
// Their counts differ, so `i` in one loop says nothing about `i` in the other.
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
    for (int i = 0; i < kTireRecords; ++i) {
        tire_fields(car, v, i);
    }
}

// Completes the wheel and tyre-force records begun in `wheel_pose_fields`. The steps between
// offsets vary because bytes, two-byte numbers and floats lie side by side, so an offset has to be
// taken from the record and not counted on from the line before.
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
    // The hub's three floats fill 60 to 72, up to `w.slip_gain`.
    v.vector({"w.hub.x", "w.hub.y", "w.hub.z"}, i, wheel + 60, car.w[i].hub);
    v.field("w.slip_gain", i, wheel + 72, car.w[i].slip_gain);
    v.field("w.hub_vx", i, wheel + 76, car.w[i].hub_vx);
    v.field("w.hub_vy", i, wheel + 80, car.w[i].hub_vy);
    v.field("w.peak_force", i, wheel + 84, car.w[i].peak_force);
    v.field("w.wear_grip", i, wheel + 88, car.w[i].wear_grip);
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
    v.field("w.flap_v", i, wheel + 156, car.w[i].flap_v);
    v.field("w.wear", i, wheel + 160, car.w[i].wear);
    // From here the base is the tyre-force record. Its offsets 24 and 28, the sine and cosine of
    // the steering, are missing from this run because the pose group shows them.
    v.field("t.brake_torque", i, force + 0, car.t[i].brake_torque);
    v.field("t.react_drive", i, force + 4, car.t[i].react_drive);
    v.field("t.react_brake", i, force + 8, car.t[i].react_brake);
    v.field("t.torque", i, force + 12, car.t[i].torque);
    v.field("t.slip_state", i, force + 16, car.t[i].slip_state);
    v.field("t.slip_sign", i, force + 18, car.t[i].slip_sign);
    v.field("t.long_frac", i, force + 20, car.t[i].long_frac);
    v.field("t.slip_angle", i, force + 32, car.t[i].slip_angle);
    // These two belong to the car, not to a wheel's record: plain arrays of four, 16 bytes apart,
    // so they take a fixed base and the wheel as element.
    v.element("susp_x", i, 0x1338, car.susp_x);
    v.element("body_force", i, 0x1348, car.body_force);
}

// Serves two sets of aids with one layout: the car's own, index 0 at 0x0E8C, and the AI's, index 1
// at 0x0EF8. A set is 52 bytes long, so the first ends at 0x0EC0, where `dt` lies, and the second
// at 0x0F2C, where `ai.front_weight` lies. A changed offset here moves both sets.
void aids_fields(const Aids& aids, FieldVisitor& v, int i, std::uint32_t base) {
    v.field("aids.a_gain", i, base + 0, aids.a_gain);
    v.field("aids.a_thr", i, base + 4, aids.a_thr);
    v.field("aids.d_gain", i, base + 8, aids.d_gain);
    v.field("aids.c_gain", i, base + 16, aids.c_gain);
    v.field("aids.c_thr", i, base + 20, aids.c_thr);
    v.field("aids.e_gain", i, base + 24, aids.e_gain);
    // The index already says which set is meant, so the element's number goes into the name. The
    // wheel flags are single bytes in pairs, and those of `a` and `d` fill the word between
    // `d_gain` and `c_gain`.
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
    // The switches follow the order a, d, c, e, not the alphabet: `aids.on[1]` belongs to `d`, and
    // for the AI's set it lies at 0x0EF8 + 49 = 0x0F29.
    v.field("aids.on[0]", i, base + 48, aids.on[0]);
    v.field("aids.on[1]", i, base + 49, aids.on[1]);
    v.field("aids.on[2]", i, base + 50, aids.on[2]);
    v.field("aids.on[3]", i, base + 51, aids.on[3]);
}

// Shows the time step, what the AI hands to the controls and the requests made of the gearbox. The
// AI's other figures are in `driver_fields`, which leaves a gap there for each member named here.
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
        v.element("ai.zone", i, 0x0F7C, car.ai.zone);
    }
    v.field("reverse_req", kPlain, 0x1304, car.reverse_req);
    v.field("shift_req", kPlain, 0x1305, car.shift_req);
    v.field("throttle_state", kPlain, 0x1306, car.throttle_state);
    v.field("steer_class", kPlain, 0x1307, car.steer_class);
    // The four arrays have two elements each but lie far apart. `diff_lock` has room for single
    // bytes only, with `shift_lockout` two bytes behind it, while the others step by four.
    for (int i = 0; i < 2; ++i) {
        v.element("drive_torque", i, 0x1308, car.drive_torque);
        v.element("diff_lock", i, 0x13BC, car.diff_lock);
        v.element("turbo_lag", i, 0x13C8, car.turbo_lag);
        v.element("axle_speed", i, 0x13DC, car.axle_speed);
    }
}

/// The car's own frame and the ground's frame under it.
void frame_fields(const Car& car, FieldVisitor& v) {
    // Eight vectors of 12 bytes lie end to end from 0x0F84 to 0x0FE4, where the first wheel
    // starts. The ground's frame repeats the order of the car's, position, forward, lateral and
    // up, so each of its vectors is 0x30 behind its counterpart.
    v.vector({"pos.x", "pos.y", "pos.z"}, kPlain, 0x0F84, car.pos);
    v.vector({"fwd.x", "fwd.y", "fwd.z"}, kPlain, 0x0F90, car.fwd);
    v.vector({"lat.x", "lat.y", "lat.z"}, kPlain, 0x0F9C, car.lat);
    v.vector({"up.x", "up.y", "up.z"}, kPlain, 0x0FA8, car.up);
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
    // `control`, `ghost` and `wheel_type` are neighbouring bytes in one word, whose first byte is
    // `index`, shown by `driver_fields`. Widening one of them would overlap the next.
    v.field("control", kPlain, 0x136D, car.control);
    v.field("ghost", kPlain, 0x136E, car.ghost);
    v.field("wheel_type", kPlain, 0x136F, car.wheel_type);
    v.field("clutch_req", kPlain, 0x139C, car.clutch_req);
    v.field("x420", kPlain, 0x13A4, car.x420);
    v.field("steer_rate", kPlain, 0x13A8, car.steer_rate);
}

/// The gearbox, the turbo's load and the engine's speed with the shift aids.
void gearbox_fields(const Car& car, FieldVisitor& v) {
    // `gear` and `clutch` are followed in the image by the two bytes of `diff_lock`, which
    // `input_fields` shows, and then by `shift_lockout` and `rev_limiter`.
    v.field("gear", kPlain, 0x13BA, car.gear);
    v.field("clutch", kPlain, 0x13BB, car.clutch);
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
    // Seven four-byte steps without a gap, from 0x1370 to 0x138C, where the array `x408` starts.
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
    // The velocity's 12 bytes end at 0x13DC, where `axle_speed` starts.
    v.vector({"vel.x", "vel.y", "vel.z"}, kPlain, 0x13D0, car.vel);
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
    v.field("rpm", kPlain, 0x1414, car.rpm);
    v.field("countersteer", kPlain, 0x1420, car.countersteer);
    v.field("throttle", kPlain, 0x1428, car.throttle);
    v.field("torque_wot", kPlain, 0x1434, car.torque_wot);
    v.field("torque_friction", kPlain, 0x1438, car.torque_friction);
    v.field("lock_lo", kPlain, 0x142C, car.lock_lo);
    v.field("lock_hi", kPlain, 0x1430, car.lock_hi);
    // Both elements are listed by name with a plain index, unlike the arrays shown through
    // `element`. Looking one up therefore takes the name `downforce[1]` with -1, not `downforce`
    // with 1.
    v.field("downforce[0]", kPlain, 0x1440, car.downforce[0]);
    v.field("downforce[1]", kPlain, 0x1444, car.downforce[1]);
    v.field("a_x", kPlain, 0x1448, car.a_x);
    v.field("a_y", kPlain, 0x144C, car.a_y);
    v.field("heave_acc", kPlain, 0x1450, car.heave_acc);
    v.field("x4d0", kPlain, 0x1454, car.x4d0);
    v.field("x4d4", kPlain, 0x1458, car.x4d4);
    v.field("drive_sum", kPlain, 0x145C, car.drive_sum);
}

// Adds the clutch's two values, which fill the gap between `drive_torque` and `inv_mass_eff`, and
// passes the rest on to the groups above. Splitting or moving a group changes the order of the
// slots but not their contents.
void motion_fields(const Car& car, FieldVisitor& v) {
    v.field("clutch_engine", kPlain, 0x1310, car.clutch_engine);
    v.field("clutch_wheel", kPlain, 0x1314, car.clutch_wheel);
    frame_fields(car, v);
    handling_fields(car, v);
    gearbox_fields(car, v);
    distance_fields(car, v);
    body_motion_fields(car, v);
    engine_load_fields(car, v);
}

void feedback_fields(const Car& car, FieldVisitor& v) {
    v.field("race_hold", kPlain, 0x1460, car.race_hold);
    v.field("bump_mask", kPlain, 0x1461, car.bump_mask);
    v.field("pit_box", kPlain, 0x1462, car.pit_box);
    v.field("finished", kPlain, 0x1464, car.finished);
    v.field("turbo_pitch", kPlain, 0x1466, car.turbo_pitch);
    // Four single bytes fill the word before `blowoff`: the two smoothed sound levels, the turbo's
    // spool and the blow-off state. `engine_sound` writes the first three as unsigned bytes, and
    // they are recorded with that size and sign.
    v.field("x4e4", kPlain, 0x1468, car.x4e4);
    v.field("x4e5", kPlain, 0x1469, car.x4e5);
    v.field("turbo_spool", kPlain, 0x146A, car.turbo_spool);
    v.field("blowoff_state", kPlain, 0x146B, car.blowoff_state);
    v.field("blowoff", kPlain, 0x146C, car.blowoff);
    v.field("intake", kPlain, 0x1470, car.intake);
    v.field("hit_rumble", kPlain, 0x1474, car.hit_rumble);
    v.field("clutch_torque", kPlain, 0x1478, car.clutch_torque);
    // The two differences at 0x147C and 0x1480, just before this run, are drawing values and come
    // from `drawing_fields`.
    v.field("lag_heading", kPlain, 0x1484, car.lag_heading);
    v.field("lag_heading_rate", kPlain, 0x1488, car.lag_heading_rate);
    v.field("lag_heading_acc", kPlain, 0x148C, car.lag_heading_acc);
    v.field("lag_pitch", kPlain, 0x1490, car.lag_pitch);
    v.field("lag_pitch_rate", kPlain, 0x1494, car.lag_pitch_rate);
    v.field("ffb", kPlain, 0x1498, car.ffb);
    v.field("ffb_count", kPlain, 0x149C, car.ffb_count);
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

// Holds the AI's figures that `input_fields` does not show. The offsets jump from 0x0EF4 to 0x0F2C
// because the AI's own aids lie between them and are shown by `aids_fields`. The `Driver` struct
// keeps its members in another order, so a new one needs its image offset stated and cannot take
// it from its neighbours there.
void driver_fields(const Car& car, FieldVisitor& v) {
    for (int i = 0; i < kTireRecords; ++i) {
        // The peak slip is a single float between `curve_a`, which ends at 148, and the count of
        // `curve_b` at 152.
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
    // Offset 0x0F4B between `ai.next` and this byte is `ai.mode`, shown with the inputs.
    v.field("ai.next_kind", kPlain, 0x0F4C, car.ai.next_kind);
    v.field("ai.pit_limit", kPlain, 0x0F4D, car.ai.pit_limit);
    v.field("ai.prev_line", kPlain, 0x0F4E, car.ai.prev_line);
    // A two-byte counter, so it starts at the even offset 0x0F50 and leaves the byte behind
    // `ai.prev_line` unused by any slot here.
    v.field("ai.arc_ticks", kPlain, 0x0F50, car.ai.arc_ticks);
    v.field("ai.v_cur", kPlain, 0x0F54, car.ai.v_cur);
    v.field("ai.v_next", kPlain, 0x0F58, car.ai.v_next);
    v.field("ai.blend", kPlain, 0x0F5C, car.ai.blend);
    v.field("ai.trim", kPlain, 0x0F60, car.ai.trim);
    v.field("ai.x99", kPlain, 0x0F61, car.ai.x99);
    v.field("ai.cooldown", kPlain, 0x0F62, car.ai.cooldown);
    v.field("ai.xa9", kPlain, 0x0F71, car.ai.xa9);
    // Signed, with -1 for no hint, whereas the braking gear in the next byte is unsigned.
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

// Picks up single members from several parts of the record: the chassis, the tyre records, the
// wheels and the car. The loops therefore differ in what they count, and each goes with its own
// base.
void start_fields(const Car& car, FieldVisitor& v) {
    for (int i = 0; i < kAxles; ++i) {
        v.element("p.cam_offset", i, 0x0E1C, car.p.cam_offset);
    }
    for (int i = 0; i < kTireRecords; ++i) {
        // Follows `slip_brake` at 324 in the same tyre record, so it relies on `tire_at` just as
        // `tire_fields` does.
        v.field("p.tire.brake_peak", i, tire_at(i) + 328, car.p.tire[i].brake_peak);
    }
    v.field("p.drive_class", kPlain, 0x0041, car.p.drive_class);
    v.field("p.special", kPlain, 0x0042, car.p.special);
    v.field("p.cog_height", kPlain, 0x004C, car.p.cog_height);
    v.field("p.xe58", kPlain, 0x0E68, car.p.xe58);
    for (int i = 0; i < kAxles; ++i) {
        v.element("p.ride_height", i, 0x0050, car.p.ride_height);
    }
    for (int i = 0; i < kWheels; ++i) {
        // Byte 41 of the wheel's record sits between `w.x28` at 40 and `w.smoke_count` at 42, so
        // there is room for one byte.
        v.field("w.x29", i, wheel_at(i) + 41, car.w[i].x29);
        // Unlike the line above, this is an array of the car itself: four values in the 16 bytes
        // up to `clutch_req` at 0x139C.
        v.element("x408", i, 0x138C, car.x408);
    }
}

// Covers the race's standing, laps, sector, rank and hits, from offsets spread over the whole
// record. Several are single bytes wedged between members of other groups: `lap_base` at 0x13EB
// comes straight after `kickdown_count`, and `rank` at 0x1465 after `finished`.
void race_fields(const Car& car, FieldVisitor& v) {
    v.field("sector", kPlain, 0x1416, car.sector);
    v.field("x493", kPlain, 0x1417, car.x493);
    v.field("x51c", kPlain, 0x14A0, car.x51c);
    v.field("x530", kPlain, 0x14B4, car.x530);
    v.field("best_lap", kPlain, 0x16C4, car.best_lap);
    v.field("ai_hold", kPlain, 0x16CE, car.ai_hold);
    v.field("x16d0", kPlain, 0x16D0, car.x16d0);
    v.field("x16d1", kPlain, 0x16D1, car.x16d1);
    // The byte before `rumble`; `pad_rumble` clears the two together while the pad is kept silent.
    v.field("x16d4", kPlain, 0x16D4, car.x16d4);
    v.field("laps", kPlain, 0x13B8, car.laps);
    v.field("lap_base", kPlain, 0x13EB, car.lap_base);
    v.field("off_count", kPlain, 0x1463, car.off_count);
    v.field("rank", kPlain, 0x1465, car.rank);
    v.field("course_out", kPlain, 0x14A2, car.course_out);
    v.field("flow", kPlain, 0x0EC4, car.flow);
    v.field("p.yaw_inertia", kPlain, 0x0128, car.p.yaw_inertia);
    v.field("hit_kind", kPlain, 0x16CC, car.hit_kind);
    v.field("hit_part", kPlain, 0x16CD, car.hit_part);
}

// A member gets a slot by being named in one of these groups, so one added to `Car` stays out of
// the table until it is listed. Slots keep the order of the calls, not of the offsets: the first
// is `p.steer_ratio` at 0x0120 and the second `p.toe` at 0x0E30. Code that needs them by offset
// has to sort.
void fields(const Car& car, FieldVisitor& v) {
    drawing_fields(car, v);
    body_fields(car, v);
    drivetrain_fields(car, v);
    chassis_fields(car, v);
    for (int i = 0; i < kWheels; ++i) {
        wheel_state_fields(car, v, i);
    }
    // The index tells the two sets apart, as their slots have the same names: 0 is the car's own
    // set, 1 the AI's.
    aids_fields(car.aids, v, 0, 0x0E8C);
    aids_fields(car.ai.aids, v, 1, 0x0EF8);
    input_fields(car, v);
    motion_fields(car, v);
    feedback_fields(car, v);
    driver_fields(car, v);
    start_fields(car, v);
    race_fields(car, v);
}

}  // namespace

// Builds the table on the first call and hands out the same one afterwards. C++ runs the
// initialiser of a local static once even if several threads arrive together, and the constant
// table can then be read by all of them.
const std::vector<Slot>& slots() {
    static const std::vector<Slot> table = [] {
        // This car lends its addresses and not its values: the loops run to fixed counts, so
        // nothing in the table depends on what a car contains. It is gone when the lambda returns,
        // which does no harm, since a slot holds a distance from the car's start and no pointer
        // into it. The distances hold for every `Car`.
        const Car reference;
        FieldVisitor visitor(reference);
        fields(reference, visitor);
        return visitor.take();
    }();
    return table;
}

}  // namespace trov::sim::exact
