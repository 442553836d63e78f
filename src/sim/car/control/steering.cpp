/*
 * Turns the pad's steer value into the steering angle steer_cmd. Each call picks a set of rates
 * from the course and surface and a lock from the speed, then hands them to the branch for
 * buttons, stick or steering wheel. Buttons and sticks approach their target through steer_follow,
 * whose rate the car keeps between calls. A steering wheel skips that spring and sets the angle
 * from its position.
 */
#include "sim/car/control/steering.h"

#include "sim/car/arithmetic.h"
#include "sim/car/control/response.h"

namespace trov::sim::exact {
namespace {

enum SteerClass : std::uint8_t { kSteerWheel = 0, kSteerButtons = 1, kSteerStick = 2 };

constexpr int kRatesTarmac = 0;
constexpr int kRatesDirt = 1;
constexpr int kRatesOval = 2;
constexpr std::uint8_t kOvalCourse = 1;

/// This type of steering wheel turns the road wheels directly, whatever the speed.
constexpr std::uint8_t kDirectWheel = 4;

struct Lock {
    F low, high;
};

int rate_set(const Car& car, const PadConstants& constants, bool wheel, std::uint8_t category) {
    if (category != kDirtCourse) {
        return category == kOvalCourse ? kRatesOval : kRatesTarmac;
    }
    if (wheel) {
        return kRatesDirt;
    }
    // Without a steering wheel, dirt courses go by the surfaces under wheels 0 and 1, and by the
    // tarmac rates while these two disagree. The min keeps the index from passing the last rate
    // set.
    const int first = constants.surface_set[surface_slot(car.w[0].surface)];
    const int second = constants.surface_set[surface_slot(car.w[1].surface)];
    return first == second ? std::min(first, kRatesOval) : kRatesTarmac;
}

F speed_lock(const Car& car, const PadConstants& constants, bool wheel, int rates) {
    const Table<6>& on_tarmac = wheel ? car.p.steer_a : car.p.steer_b;
    const F lock = lookup(rates == kRatesDirt ? car.p.steer_c : on_tarmac, non_negative(car.speed));
    if (wheel && car.wheel_type >= 1 && car.wheel_type <= 3) {
        // Types 1 and 3 use entries 0 and 1, type 2 uses entries 2 and 3. Type 2 on dirt gives 2 *
        // 1 + 1 = 3.
        return ee::max(lock, constants.min_lock[2 * (car.wheel_type == 2) + (rates == kRatesDirt)]);
    }
    return lock;
}

void open_toward_slide(Car& car, Lock& lock) {
    const F slide = (car.w[0].slip_dir + car.w[1].slip_dir) * kHalf;
    // Holds the slide's angle for now; pad_steering turns it into a share once the steering is
    // known.
    car.countersteer = slide;
    if (slide > lock.high) {
        lock.high = slide;
    } else if (slide < lock.low) {
        lock.low = slide;
    } else {
        car.countersteer = kZero;
    }
}

Lock steering_lock(Car& car, const PadConstants& constants, bool wheel, int rates) {
    const F symmetric = speed_lock(car, constants, wheel, rates);
    Lock lock{-symmetric, symmetric};
    if (!wheel || (car.wheel_type != 3 && car.wheel_type != kDirectWheel)) {
        open_toward_slide(car, lock);
    }
    // Capped after the slide has widened it. A lock of 0.2 with a slide of 0.5 gives -0.2 to 0.5,
    // or -0.2 to 0.4 if max_lock is 0.4.
    return {ee::max(lock.low, -car.p.max_lock), ee::min(lock.high, car.p.max_lock)};
}

void steer_by_buttons(Car& car, const PadConstants& constants, int steer, Lock lock, int rates) {
    car.steer_class = kSteerButtons;
    car.lock_hi = lock.high;
    car.lock_lo = lock.low;
    F target = kZero;
    if (steer != 0) {
        target = steer > 0 ? lock.high : lock.low;
    }
    steer_follow(car, constants, target, constants.follow_in[rates], constants.follow_out[rates]);
}

void steer_by_stick(Car& car, const PadConstants& constants, const PadFrame& frame, Lock lock,
                    int rates) {
    car.lock_hi = lock.high;
    car.lock_lo = lock.low;
    const F travel = F(frame.steer) * kInv4096;
    const F target = (negative(travel) ? -lock.low : lock.high) * travel;
    // A centred stick keeps its former class, so the way back to the centre uses the limits that
    // belong to the last deflection.
    if (frame.steer != 0) {
        car.steer_class = frame.source == PadFrame::kPressure ? kSteerButtons : kSteerStick;
    }
    if (car.steer_class == kSteerButtons) {
        steer_follow(car, constants, target, constants.follow_in[rates],
                     constants.follow_out[rates]);
    } else {
        steer_follow(car, constants, target, constants.follow_slow[rates],
                     constants.follow_slow[rates]);
    }
}

void steer_by_wheel(Car& car, const PadConstants& constants, std::int16_t position, Lock lock) {
    car.steer_class = kSteerWheel;
    car.wheel_pos_prev = car.wheel_pos;
    car.wheel_pos = position;
    const F travel = F(position) * kInv4096;
    const auto type = static_cast<std::uint8_t>(car.wheel_type);
    if (type >= kDirectWheel) {
        car.steer_cmd = type == kDirectWheel ? travel * car.p.max_lock : kZero;
        return;
    }
    // The limits move at lock_rate per second, so a slide that suddenly widens the lock doesn't
    // jerk the road wheels while the steering wheel is held still.
    slew(car.lock_hi, lock.high, constants.lock_rate * car.dt);
    slew(car.lock_lo, lock.low, constants.lock_rate * car.dt);
    car.steer_cmd = travel * (negative(travel) ? -car.lock_lo : car.lock_hi);
}

}  // namespace

void steer_follow(Car& car, const PadConstants& constants, F target, F limit_in, F limit_out) {
    const F before = car.steer_cmd;
    F acceleration =
        (target - before) * constants.steer_spring - car.steer_rate * constants.steer_damping;
    const bool returning =
        (positive(before) && target < before) || (negative(before) && target > before);
    if (returning) {
        acceleration -= before * constants.return_spring;
    }
    const F rate =
        clamp_symmetric(car.steer_rate + acceleration * car.dt, returning ? limit_out : limit_in);
    const F after = before + rate * car.dt;
    // This also holds when the target equals the present angle, whichever way the rate points, so
    // the steering rests there. From 0.10 toward 0.11, a step to 0.12 ends at 0.11 with the rate
    // cleared.
    const bool arrived =
        (before <= target && target <= after) || (after <= target && target <= before);
    car.steer_cmd = arrived ? target : after;
    car.steer_rate = arrived ? kZero : rate;
}

void pad_steering(Car& car, const PadConstants& constants, const PadFrame& frame,
                  std::uint8_t course_category) {
    const bool wheel = frame.source == PadFrame::kWheel;
    const int rates = rate_set(car, constants, wheel, course_category);
    const Lock lock = steering_lock(car, constants, wheel, rates);
    car.x420 = kOne;

    if (!(frame.flags & PadFrame::kAnalogSteer)) {
        steer_by_buttons(car, constants, frame.steer, lock, rates);
    } else if (frame.source == PadFrame::kStick || frame.source == PadFrame::kPressure) {
        steer_by_stick(car, constants, frame, lock, rates);
    } else if (wheel) {
        steer_by_wheel(car, constants, frame.steer, lock);
    }

    const bool on_pad = car.steer_class == kSteerButtons || car.steer_class == kSteerStick;
    if (on_pad && car.behaviour.vexlin(Rule::pad_control_frame)) {
        car.steer_pct = static_cast<std::int8_t>(
            hud_steer(car.steer_cmd, car.behaviour.late(Rule::pad_control_frame)));
    }
    if (!is_zero(car.countersteer)) {
        // The share of the slide's angle that the steering has reached: 0.3 against a slide of 0.4
        // gives 0.75.
        car.countersteer = clamp_unit(car.steer_cmd / car.countersteer);
    }
}

}  // namespace trov::sim::exact
