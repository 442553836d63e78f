#include "sim/car/feedback/controller.h"
#include "sim/car/car_slot.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "core/ee/quotient_use.h"
#include "core/maths/numeric.h"
#include "core/memo/recent_results.h"
#include "sim/car/arithmetic.h"
#include "sim/car/axes.h"
#include "sim/car/control/response.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

constexpr Paired kFullForce{0x46992000, 0x46991FFF};  // 19600 N
constexpr std::uint8_t kNoSteerForce = 128;

enum FilterMode : std::uint8_t { kFilterNone, kFilterAverage, kFilterPeak, kFilterHold };

/// The PAL release leaves the controller alone while the AI drives.
bool is_silenced(const Car& car, Rule rule) {
    return car.behaviour.follows(rule) == Program::pal && ai_drives(car);
}

/// The rumble's quotients: the divider's own, or each the plain truncated quotient, with a note of
/// whether the divider's last bit was open in any.
class RumbleDivides {
public:
    explicit RumbleDivides(bool exact) : exact_(exact) {}

    F operator()(F a, F b) {
        if (exact_) {
            return a / b;
        }
        const ee::PlainQuotient q = ee::plain_quotient(a.bits, b.bits);
        open_ = open_ || q.open;
        return ee::bits(q.plain);
    }

    bool open() const { return open_; }

private:
    bool exact_;
    bool open_ = false;
};

F front_tyre_rumble(const Car& car, RumbleDivides& divide) {
    constexpr Paired kDriveScale{0x3A2A7EFA, 0x3A2A7EF9};  // 0.00065
    constexpr Paired kCeiling{0x3EAA7EFA, 0x3EAA7EF9};     // 0.333
    const Behaviour& b = car.behaviour;
    const Wheel& first = car.w[0];
    const Wheel& second = car.w[1];
    const F slip =
        (first.slip_ratio * first.slip_ratio + second.slip_ratio * second.slip_ratio) * kHalf;
    const F drive =
        magnitude((slip + kTenth(b)) * (first.fx_drive + second.fx_drive)) * kDriveScale(b);
    const F brake = divide(first.fx_brake + second.fx_brake, kFullForce(b));
    return at_most(drive, kCeiling(b)) + at_most(brake * brake, kCeiling(b));
}

F road_rumble(const Car& car, RumbleDivides& divide) {
    constexpr Paired kKerbLoad{0x4537C000, 0x4537BFFF};  // 2940 N
    constexpr F kInv64 = ee::bits(0x3C800000);
    F dampers = kZero;
    F kerbs = kZero;
    for (int i = 0; i < kWheels; ++i) {
        const Wheel& w = car.w[i];
        if (positive(w.damper_f)) {
            dampers += at_most(divide(w.damper_f, kFullForce(car.behaviour)), kOne);
        }
        if (axle_of(i) == 0 && w.surface == kSurfaceKerb) {
            const F by_load = divide(w.load, kKerbLoad(car.behaviour));
            kerbs += at_most(magnitude(by_load * (car.speed * kInv64)), kQuarter);
        }
    }
    return dampers + kerbs;
}

/// The strongest rumble, a 256th of full, before its cut to a whole number.
F rumble_level(const Car& car, RumbleDivides& divide) {
    const F road = car.race_hold ? kZero : road_rumble(car, divide);
    const F hit = positive(car.hit_rumble) ? car.hit_rumble * F(8) + kQuarter : kZero;
    return ee::max(ee::max(road, front_tyre_rumble(car, divide)), hit) * F(256);
}

/// Whether a level made with plain quotients cuts to the same whole number, up to 127, as the
/// divider's quotients would give. Each value the level is made of is at least zero, and where the
/// divider's last bit is open its quotient is the plain one or one unit above. That unit never
/// takes a fraction of all ones to none: the mantissas' exact quotient would lie within one unit
/// of its last place below 1 or 2, so the dividend's mantissa less than one unit of its own below
/// the divisor's or twice the divisor's, where only a dividend with no remainder lies. So a
/// quotient below one moves
/// by at most 2^-24, one of one or more only where a limit of one holds it; the kerbs' and the
/// brake's terms, limited to a quarter and a third, by under 2^-22 where they lie below their
/// limits; and each sum or product the adder and multiplier cut moves by less than the change of
/// its operands and two units of its own last place. The dampers' sum of at most 4, the road's of
/// at most 4.5 and the front tyres' of at most two thirds so move by less than 2^-17, and a
/// maximum by no more than its operands: the level, the strongest of those times 256, which is
/// exact, by less than 2^-9. A level 2^-6 or more from every whole number, or past 127 by that,
/// cuts alike whatever the last bits.
bool cuts_alike(F level) {
    constexpr double kMargin = 1.0 / 64;
    const double value = ee::to_double(level);
    if (value >= 127 + kMargin) {
        return true;
    }
    const double below = value - whole_below(value);
    return (value < 1 || below >= kMargin) && below <= 1 - kMargin;
}

F raw_steer_force(const Car& car, const SteerFeel& feel) {
    F tyres = (car.w[0].force_a + car.w[1].force_a) / car.p.xe54;
    if (feel.scale_by_x420) {
        tyres *= car.x420;
    }
    F force = pedal_curve(feel.curve, clamp_symmetric(tyres * feel.force_gain, kOne));
    force += F(tick_rate(car.behaviour) * (car.wheel_pos - car.wheel_pos_prev)) * feel.rate_gain;
    force += clamp_symmetric(car.steer_cmd, feel.steer_limit) * feel.steer_gain;
    force += clamp_symmetric(car.t[0].slip_angle, feel.slip_limit) * feel.slip_gain;
    return force + feel.slip_gain * clamp_symmetric(car.t[1].slip_angle, feel.slip_limit);
}

/// Holds a peak for a few ticks and then lets it decay, until a stronger or opposite force comes.
F hold_and_decay(Car& car, F force) {
    if (car.ffb_count < tick_rate(car.behaviour)) {
        ++car.ffb_count;
    }
    const bool pulling = negative(car.ffb);
    if (car.ffb_count >= ticks(car.behaviour, 7, 6)) {
        const F decayed = car.ffb + negated_if(!pulling, car.dt * F(8));
        car.ffb = (pulling ? negative(decayed) : positive(decayed)) ? decayed : kZero;
    }
    const bool weaker =
        pulling ? !positive(force) && force >= car.ffb : !negative(force) && car.ffb >= force;
    if (!weaker) {
        car.ffb = force;
        car.ffb_count = 0;
    }
    return car.ffb;
}

F filtered(Car& car, std::uint8_t mode, F force) {
    const F previous = car.ffb;
    switch (mode) {
    case kFilterNone:
        car.ffb = force;
        return force;
    case kFilterAverage:
        car.ffb = force;
        return (previous + force) * kHalf;
    case kFilterPeak:
        car.ffb = force;
        return negative(force) ? ee::min(force, previous) : ee::max(force, previous);
    case kFilterHold:
        return hold_and_decay(car, force);
    default:
        return kZero;
    }
}

/// The stiffnesses of the front springs met lately, by the patterns of the three operands, in each
/// car's slot. They change only with a car's build, so each is divided once a build rather than
/// every tick; an entry cannot go stale. Each thread has its own.
using RecentStiffness = RecentResults<std::array<std::uint32_t, 3>, F, kCarSlotBits>;

constinit thread_local RecentStiffness t_stiffness;

/// The spring's share in the aligning pull: (rate + offset) / scale.
F stiffness(const Car& car, F rate, F offset, F scale) {
    const std::array<std::uint32_t, 3> key{rate.bits, offset.bits, scale.bits};
    return t_stiffness.get_at(car_slot(car), key, [=] { return (rate + offset) / scale; });
}

/// A road that slopes across the front wheels pulls them downhill: the pull before its division
/// by the car's feel scale.
F aligning_pull(const Car& car, const SteerFeel& feel) {
    constexpr Paired kSpringOffset{0x473F6800, 0x473F67FF};  // 49000 N/m
    constexpr Paired kSpringScale{0x483F6800, 0x483F67FF};   // 196000 N/m
    F pull = kZero;
    for (int i = 0; i < 2; ++i) {
        const F c = car.t[i].steer_cos;
        const F s = car.t[i].steer_sin;
        const Vec3 axis{car.lat.x * c - car.fwd.x * s, car.lat.y * c - car.fwd.y * s,
                        car.lat.z * c - car.fwd.z * s};
        const Vec3& normal = car.g[i].normal;
        pull += summed_dot(axis, {normal.x, -normal.z, normal.y}) * car.w[i].load;
    }
    const F spring =
        stiffness(car, car.p.susp[0].k, kSpringOffset(car.behaviour), kSpringScale(car.behaviour));
    return (pull * spring) * feel.align_gain;
}

/// The wheel's force as its byte: 128 for none.
std::uint8_t force_byte(F force) {
    return static_cast<std::uint8_t>(kNoSteerForce -
                                     ee::to_int(clamp_symmetric(force, kOne) * F(127)));
}

}  // namespace

void pad_rumble(Car& car) {
    if (is_silenced(car, Rule::pad_vibration)) {
        car.x16d4 = 0;
        car.rumble = 0;
        return;
    }
    // The level is only cut to a whole number: made with the plain quotients, it stands unless a
    // quotient's last bit was open and the cut could tell.
    RumbleDivides plain(false);
    F level = rumble_level(car, plain);
    if (plain.open() && !cuts_alike(level)) {
        RumbleDivides exact(true);
        level = rumble_level(car, exact);
    }
    car.rumble = static_cast<std::uint8_t>(std::min(ee::to_int(level), 127));
}

void steer_force(Car& car, const SteerFeel& feel) {
    constexpr Paired kCentringLimit{0x3DB2B8C2, 0x3DB2B8C1};  // 5 degrees
    constexpr Paired kCentringGain{0x40B758B4, 0x40B758B5};   // half force there
    if (is_silenced(car, Rule::wheel_force)) {
        car.steer_force = kNoSteerForce;
        return;
    }
    const Behaviour& b = car.behaviour;
    const F force = filtered(car, feel.filter_mode, raw_steer_force(car, feel));
    if (planar_length(car.vel.x, car.vel.y) < kTwoKmh(b)) {
        car.steer_force =
            force_byte(clamp_symmetric(car.steer_cmd, kCentringLimit(b)) * kCentringGain(b));
        return;
    }
    // The aligning force is only added to the filtered one, and the sum cut to a byte.
    const auto with_aligning = [force](F aligning) { return force_byte(force + aligning); };
    car.steer_force =
        ee::with_quotient(aligning_pull(car, feel), car.p.xe54, with_aligning, std::equal_to<>());
}

}  // namespace trov::sim::exact
