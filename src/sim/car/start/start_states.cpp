/*
 * Puts a car into a known state for a race or a run. standing_start resets wheels, body, engine,
 * driveline and controls, but leaves position, heading and tyre wear alone; tyres_start deals with
 * wear and brake heat. moving_start builds on a car at rest: it sets the velocity, picks a gear,
 * and derives engine, turbo and axle speeds. event_overrides works apart from these on the AI's
 * scales, and multiplies or adds to most of them, so a second call would compound the first.
 */
#include "sim/car/start/start_states.h"

#include "sim/car/arithmetic.h"
#include "sim/car/drive/gearbox.h"
#include "sim/car/drive/turbo.h"
#include "sim/car/units.h"
#include "sim/course/course_query.h"

namespace trov::sim::exact {
namespace {

// Rows of the race configuration, four drive classes each.
constexpr int kThrottleRow = 12;
constexpr int kBrakeRow = 16;
constexpr int kSpeedRow = 20;
constexpr int kOffsetRow = 24;

// The player's drive class that spreads the AI field even in programs for which is_vexlin is
// false.
constexpr std::uint8_t kSpreadingDrive = 2;

// The brake heat and wear fields are not touched here, so a standing start keeps worn tyres worn.
void rest_wheel(Wheel& w) {
    w.hub_vx = w.hub_vy = w.rim_speed = w.speed_ramp = w.spin = kZero;
    w.slip_dir = w.slip_fade = w.slip_ratio = w.circle = kZero;
    w.force_a = w.force_b = w.fx_drive = w.fx_brake = w.brake = kZero;
    w.spring_f = w.damper_f = w.damper_v = w.bump = kZero;
    w.flap = w.flap_v = w.smoke_emit = w.slip_intensity = kZero;
    w.slip_gain = w.skid_pitch = kOne;
    w.flags = 0;
    w.x29 = 255;
}

void rest_body(Car& car) {
    car.vel = {};
    car.speed = car.lat_speed = car.speed_abs = car.max_speed = car.speedo = kZero;
    car.yaw_rate = car.pitch_rate = car.roll_rate = car.yaw_accel = kZero;
    car.a_x = car.a_y = car.lat_g = car.heave_acc = kZero;
    car.x4d0 = car.x4d4 = car.drive_sum = kZero;
    car.slip_target = car.slip_filter = kZero;
    car.downforce = {};
    car.bump_mask = 0;
}

void rest_engine(Car& car) {
    car.omega = car.torque_wot = car.torque_friction = kZero;
    car.turbo_load = car.turbo_load_prev = car.blowoff = car.intake = kZero;
    car.rpm = 0;
    car.rev_limiter = car.blip = car.turbo_spool = car.blowoff_state = 0;
    car.turbo_lag = {};
    car.turbo_pitch = 0;
    car.x4e4 = car.x4e5 = 127;
}

void rest_driveline(Car& car) {
    const Driveline& d = car.p.d;
    for (int axle = 0; axle < kAxles; ++axle) {
        car.diff_lock[axle] =
            d.diff_type[axle] == kDiffTorqueSensed || d.diff_type[axle] == kDiffTorqueSensedB;
    }
    // Relies on the layouts from kLayoutFixedShare to kLayoutSteerSensed being numbered in a row.
    car.centre_locked = d.layout >= kLayoutFixedShare && d.layout <= kLayoutSteerSensed;
    car.axle_speed = {};
    car.clutch = kClutchOpen;
    car.clutch_req = car.clutch_torque = kZero;

    set_gear(car, 1);
    car.antihunt = 0;
    car.kickdown = car.kickdown_timer = car.kickdown_count = 0;
    const bool automatic =
        active_style(car) == kStyleAutomatic || active_style(car) == kStyleKickdown;
    car.shift_lockout = static_cast<std::uint8_t>(automatic ? ticks(car.behaviour, 12, 10) : 0);
}

void rest_controls(Car& car) {
    car.lock_lo = -car.p.max_lock;
    car.lock_hi = car.p.max_lock;
    car.steer_cmd = car.steer_rate = car.countersteer = kZero;
    car.throttle_pedal = car.throttle = car.brake_pedal = kZero;
    car.full_throttle = 0;
    car.steer_pct = 0;
    car.wheel_pos = car.wheel_pos_prev = 0;
    car.ascc_status = car.tcs_status = kAidOff;

    car.x420 = kOne;
    car.steer_force = 128;
    car.hit_rumble = car.ffb = kZero;
    car.ffb_count = 0;
    car.rumble = car.x16d4 = 0;
}

void spin_up_engine(Car& car, F speed, bool later_start) {
    const Behaviour& b = car.behaviour;
    F omega = speed * car.p.d.gear_speed[car.gear];
    if (later_start) {
        // Preset because stepless_ratio writes nothing for other gearboxes, which then keep a
        // ratio of one.
        car.later.cvt_ratio = kOne;
        stepless_ratio(car.p.d, omega, car.later.cvt_ratio, b.late(Rule::soft_doubles));
    }
    const F idle = F(car.p.e.idle) * kRpmToRad(b);
    // At a crawl the gearing would put the engine below idle, so idle is the floor; the rev limit
    // is the ceiling.
    car.omega = omega < idle ? idle : at_most(omega, F(car.p.e.rev_limit) * kRpmToRad(b));
    car.rpm = static_cast<std::int16_t>(ee::to_int((car.omega * F(60)) / kFullTurn(b)));
}

void spin_up_turbo(Car& car) {
    car.turbo_lag[0] = car.rpm;
    if (positive(car.p.e.turbo_peak[1])) {
        car.turbo_lag[1] = car.rpm;
    }
    car.turbo_pitch = static_cast<std::uint16_t>(car.rpm);
    // The lag state has just been set to the engine's own rpm, so the same figure is passed twice.
    car.intake = boost(car.p.e, car.rpm, car.rpm);
    car.turbo_load = car.turbo_load_prev = kOne;
    car.blowoff = kZero;
    car.blowoff_state = 0;
}

}  // namespace

void event_overrides(Car& car, const std::array<std::uint8_t, 64>& config,
                     std::uint8_t player_drive, int drive_class) {
    // The mask keeps the column within the row's four: class 2 reads its brake figure from
    // config[18].
    const auto figure = [&](int row) { return config[row + (drive_class & 3)]; };
    // A figure of 0 stands for 100, which leaves the setting as it is.
    const auto percent = [&](int row) { return figure(row) == 0 ? 100 : int{figure(row)}; };
    const Program spread = car.behaviour.follows(Rule::computer_driver_spread);
    const int throttle = percent(kThrottleRow);
    int brake = percent(kBrakeRow);
    int speed = percent(kSpeedRow);
    int offset_kmh = is_late(spread) ? 0 : static_cast<std::int8_t>(figure(kOffsetRow));

    Driver& ai = car.ai;
    if (car.control == kControlAi && (player_drive == kSpreadingDrive || is_vexlin(spread))) {
        // Car 0 keeps the configured figures. Car 1 gets 1.03 times its yaw gain, 4 km/h off its
        // offset, 4 points off speed and 7 off braking.
        const int n = car.index;
        ai.yaw_gain *= F(97 + 3 * ((n + 1) % 3)) * kHundredth;
        offset_kmh -= 2 * (7 * n % 5);
        speed -= 4 * (n % 2);
        brake -= 7 * (n % 3);
    }
    // This figure replaces the scale where the others multiply, and one above 100 has no effect.
    if (throttle < 100) {
        ai.throttle_scale = F(throttle) * kHundredth;
    }
    if (brake != 100) {
        // A lower figure raises the factor: 93 multiplies it by about 1.075.
        ai.brake_factor *= F(100) / F(brake);
    }
    if (speed != 100) {
        ai.speed_scale *= F(speed) * kHundredth;
    }
    if (offset_kmh != 0) {
        ai.speed_offset += F(offset_kmh) * kOneKmh(car.behaviour);
    }
}

void tyres_start(Car& car, const WearParams& wear) {
    constexpr std::int8_t kColdLevel = -63;
    // A wear_limit of zero turns wear off, which leaves zero wear and full grip.
    const bool wears = !is_zero(wear.wear_limit);
    for (Wheel& w : car.w) {
        w.brake_heat = kZero;
        w.wear_byte = 0;
        w.wear = wears ? wear.fresh_wear : kZero;
        w.wear_level = negative(w.wear) ? kColdLevel : 0;
        w.wear_grip = wears ? kOne - wear.fresh_loss : kOne;
    }
}

void standing_start(Car& car) {
    for (Wheel& w : car.w) {
        rest_wheel(w);
    }
    rest_body(car);
    rest_engine(car);
    rest_driveline(car);
    rest_controls(car);
    clear_course_out(car);
    car.time_scale = kOne;
}

void moving_start(Car& car, F speed) {
    const bool later_start = car.behaviour.vexlin(Rule::moving_start);
    car.yaw_rate = kZero;
    car.vel = {car.fwd.x * speed, car.fwd.y * speed, car.fwd.z * speed};
    car.speed = car.speed_abs = car.speedo = speed;
    car.lat_speed = kZero;
    car.max_speed = ee::max(car.max_speed, speed);

    // spin_up_engine reads car.gear and spin_up_turbo reads car.rpm, so gear, engine and turbo
    // must stay in this order.
    set_gear(car, static_cast<std::uint8_t>(gear_for_speed(car, speed)));
    spin_up_engine(car, speed, later_start);
    if (!is_zero(car.p.e.boost_max)) {
        spin_up_turbo(car);
    }
    if (later_start && car.ai.mode == 0) {
        car.throttle = car.throttle_pedal = kOne;
    }
    car.clutch = kClutchClosed;
    car.clutch_req = kOne;

    for (Wheel& w : car.w) {
        // Equal rim and hub speeds start the wheel without slip.
        w.rim_speed = w.hub_vx = speed;
    }
    const bool by_driven_axle = later_start && car.p.d.unequal;
    for (int axle = 0; axle < kAxles; ++axle) {
        // Road speed over tyre radius: 30 m/s on a 0.3 m radius gives 100 rad/s. With
        // by_driven_axle set, both axles use the main axle's radius.
        car.axle_speed[axle] =
            car.p.inv_tire_radius[by_driven_axle ? car.p.d.main_axle() : axle] * speed;
    }
}

bool stepless_ratio(const Driveline& d, F& engine_side, F& ratio, bool later) {
    if (d.kind != kGearboxStepless) {
        return false;
    }
    const F target = F(d.down_rpm[0]) * kRpmToRad(later);
    if (engine_side < target) {
        ratio = kOne;
    } else {
        // The ratio brings the engine down to the target, but does not go below the one stored at
        // d.gears. With a target of 400, a speed of 800 gives 0.5 and 400, or 0.6 and 480 if the
        // stored ratio is 0.6. Below the target, the branch above leaves engine_side unchanged.
        ratio = ee::max(target / engine_side, d.ratio[d.gears & 7]);
        engine_side = ratio * engine_side;
    }
    return true;
}

F nose_progress(const Car& car, const CourseQuery& query) {
    // The nose lies body_front ahead of pos along fwd. The query takes the height last, with its
    // sign turned.
    const F reach = car.p.body_front;
    return query.progress(car.pos.x + car.fwd.x * reach, car.pos.z + car.fwd.z * reach,
                          -(car.pos.y + car.fwd.y * reach), car.road_seg);
}

void clear_course_out(Car& car) {
    car.off_count = 0;
    car.course_out = 0;
}

}  // namespace trov::sim::exact
