/*
 * Works out, wheel by wheel, how much each tyre smokes and how loud and how high it sounds, and
 * lets what is thrown up on surfaces outside the paved group build up as dirt on the car. A wheel
 * that has been off the ground too long is silenced; otherwise its slip is read through curves
 * chosen by effect and surface, while on kerbs load and rim speed set the sound instead. Two
 * further functions serve ghosts: one clears a ghost's smoke and sound, the other picks how a car
 * is drawn.
 */
#include "sim/car/feedback/effects.h"

#include "core/ee/zero_sums.h"
#include "sim/car/arithmetic.h"
#include "sim/car/tyre/slip.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

enum EffectBlock { kIntensityBlock, kPitchBlock, kSmokeBlock };
enum SurfaceGroup { kPaved, kLoose, kDusty };

constexpr std::uint8_t kSurfaceWet = 8;
constexpr std::uint8_t kSurfaceDustyKerb = 13;

// Surface 13, the dusty kerb, falls in the dusty group; 8, the wet one, counts as paved, as does
// every number outside 2 to 6 and 12 to 14.
SurfaceGroup group_of(std::uint8_t surface) {
    if (surface >= 2 && surface <= 5) {
        return kLoose;
    }
    return surface == 6 || (surface >= 12 && surface <= 14) ? kDusty : kPaved;
}

/// One wheel's slip, read through the effect curves of the surface it stands on.
class SlipEffects {
public:
    SlipEffects(const Wheel& w, const TireForce& t, const EffectTables& tables)
        : wheel_(w),
          tables_(tables),
          slip_angle_(magnitude(t.slip_angle)),
          side_speed_(magnitude(speed_across_wheel(w, t))) {
        // Flipping the sign for a wheel that rolls backwards makes the result positive when the
        // rim lags the ground: 10 along with a rim at 8 gives 2, and so does -10 with -8. It has
        // to be set before the places below, whose inputs may read it.
        const F along = speed_along_wheel(w, t);
        slip_speed_ = negated_if(negative(along), along - w.rim_speed);
        const EffectRecord& first = record(kIntensityBlock);
        place_a_ = place_among(first.curve_a, input_a(kIntensityBlock));
        place_b_ = place_among(first.curve_b, input_b(kIntensityBlock));
    }

    F intensity() const { return above_base(kIntensityBlock); }

    F pitch() const {
        return with_speed(kPitchBlock, record(kPitchBlock).base_level + slip(kPitchBlock));
    }

    F smoke() const { return at_most(above_base(kSmokeBlock), kOne); }

private:
    // Records run by block, then by group: smoke on loose ground is 3 * 2 + 1 = 7.
    int index(EffectBlock block) const { return 3 * block + group_of(wheel_.surface); }
    const EffectRecord& record(EffectBlock block) const { return tables_.records[index(block)]; }

    F input_a(EffectBlock block) const {
        return tables_.input_a[index(block)] ? side_speed_ : slip_angle_;
    }

    F input_b(EffectBlock block) const {
        return tables_.input_b[index(block)] ? slip_speed_ : wheel_.slip_ratio;
    }

    /// A curve over the first block's points reads its value at the first block's place.
    F slip(EffectBlock block) const {
        const EffectRecord& r = record(block);
        const F a = tables_.shares_a[index(block)] ? value_at(place_a_, r.curve_a)
                                                   : lookup(r.curve_a, input_a(block));
        const F b = tables_.shares_b[index(block)] ? value_at(place_b_, r.curve_b)
                                                   : lookup(r.curve_b, input_b(block));
        return planar_length(b, a);
    }

    /// A record without a ramp's gain adds the product of a zero, and one without a base level
    /// adds a zero, which leave most levels as they are. Inline in each block's level, where
    /// its test spares the calls.
    [[gnu::always_inline]] F with_speed(EffectBlock block, F level) const {
        const EffectRecord& r = record(block);
        if (is_zero(r.ramp_gain) && keeps_zero_sums(level)) {
            return level;
        }
        const F ramp = wheel_.speed_ramp - r.ramp_start;
        return positive(ramp) ? level + ramp * r.ramp_gain : level;
    }

    F above_base(EffectBlock block) const {
        const F level = with_speed(block, slip(block));
        const F base = record(block).base_level;
        // A level of zero stays zero without the base, so a wheel whose curves and ramp give
        // nothing is silent even where the record has a base level. The pitch differs: it adds its
        // base before the ramp.
        return is_zero(level) || (is_zero(base) && keeps_zero_sums(level)) ? level : level + base;
    }

    const Wheel& wheel_;
    const EffectTables& tables_;
    F slip_angle_, side_speed_, slip_speed_;
    CurvePlace place_a_, place_b_;  ///< The inputs among the first block's points.
};

F kerb_intensity(const Behaviour& b, const Wheel& w, const EffectTables& tables) {
    constexpr Paired kLoudLoad{0x45192000, 0x45191FFF};    // 2450 N
    constexpr Paired kSpeedScale{0x3E1374BC, 0x3E1374BD};  // full at 30 km/h
    // Silent up to a quarter of 2450 N, 612.5 N, and full from one and a quarter times it, 3062.5
    // N.
    const F by_load = clamp_unit(w.load / kLoudLoad(b) - kQuarter);
    const F by_speed = clamp_unit((magnitude(w.rim_speed) - kFiveKmh(b)) * kSpeedScale(b));
    return (by_speed * by_load) * tables.rim_intensity;
}

F kerb_pitch(const Wheel& w, const EffectTables& tables) {
    const F speeds[] = {tables.rim_speed_lo, tables.rim_speed_hi};
    const F pitches[] = {tables.rim_pitch_lo, tables.rim_pitch_hi};
    return lookup(2, speeds, pitches, magnitude(w.rim_speed));
}

void silence(Wheel& w) {
    w.smoke_emit = kZero;
    w.slip_intensity = kZero;
    w.skid_pitch = kOne;
}

/// Effects outlast a short hop, so that they do not flicker on rough ground.
bool touched_ground_lately(const Behaviour& b, Wheel& w) {
    // From a count of 6, five ticks in the air still pass and the sixth fails; any load starts the
    // count afresh.
    if (!is_zero(w.load)) {
        w.smoke_count = static_cast<std::uint8_t>(ticks(b, 6, 5));
    } else if (w.smoke_count != 0) {
        --w.smoke_count;
    }
    return w.smoke_count != 0;
}

void wheel_effects(const Behaviour& b, Wheel& w, const TireForce& t, const EffectTables& tables) {
    const SlipEffects effects(w, t, tables);
    if (w.surface == kSurfaceKerb || w.surface == kSurfaceDustyKerb) {
        w.slip_intensity = kerb_intensity(b, w, tables);
        w.skid_pitch = kerb_pitch(w, tables);
    } else {
        w.slip_intensity = effects.intensity();
        w.skid_pitch = effects.pitch();
    }
    // Smoke follows the slip curves on kerbs too, which is why `effects` is built before the kerb
    // test.
    w.smoke_emit =
        w.surface == kSurfaceWet && b.vexlin(Rule::tyre_effects) ? kZero : effects.smoke();
}

}  // namespace

void tyre_effects(Car& car, const EffectTables& tables, std::uint8_t course_category) {
    F dust = kZero;
    for (int i = 0; i < kWheels; ++i) {
        Wheel& w = car.w[i];
        if (!touched_ground_lately(car.behaviour, w)) {
            silence(w);
            continue;
        }
        wheel_effects(car.behaviour, w, car.t[i], tables);
        if (group_of(w.surface) != kPaved) {
            dust += w.smoke_emit;
        }
    }
    if (course_category == 0 || course_category == 255) {
        dust *= F(8);
    }
    // Four wheels at full smoke off the paved group give 4, or 32 in the two categories above;
    // that adds 0.032 per unit of `dt`, so a clean car reaches the limit of 0.8 after 25.
    car.dirt = at_most(car.dirt + (dust * kThousandth(car.behaviour)) * car.dt,
                       kFourFifths(car.behaviour));
}

void effects_reset(Car& car) {
    if (!car.ghost) {
        return;
    }
    for (Wheel& w : car.w) {
        silence(w);
    }
    car.turbo_spool = 0;
    car.x4e4 = 0;
    car.x4e5 = 0;
}

int draw_mode(const Car& car, unsigned setting_a, unsigned setting_b) {
    if (!car.ghost) {
        return 3;
    }
    // With `setting_b` at zero, a ghost is drawn in mode 1 if `setting_a` is zero too or the rule
    // follows the NTSC-J program; otherwise the driver decides below between 0 and 2.
    if (setting_b == 0 &&
        (setting_a == 0 || car.behaviour.follows(Rule::car_draw_mode) == Program::ntsc_j)) {
        return 1;
    }
    return car.control == kControlPadAndAi || car.driver_kind == kDriverDriveOn ? 0 : 2;
}

}  // namespace trov::sim::exact
