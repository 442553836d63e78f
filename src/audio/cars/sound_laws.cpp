/*
 * Holds the formulas that turn speeds, slip, torque and impulses into volumes and pitches. The
 * functions keep no state, except for `Turbo`, whose `step` and `tick` run as a pair, in that
 * order. `wheel_loops` picks the loops by surface and applies the view's gains itself, as
 * `clash_volume` does; the tones of `car_sound` come without them, so the caller has to apply
 * them.
 */
#include "audio/cars/sound_laws.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/maths/numeric.h"

namespace trov::race {
namespace {

constexpr float kKmh = 1 / 3.6f;

struct LoopInfo {
    const char* effect;
    SfxChannel channel;
};

// Indexed by the value of `TyreLoop`, so the rows must keep the order of that enumeration.
constexpr LoopInfo kTyreLoops[kTyreLoopCount] = {
    {"on_skill", SfxChannel::squeal},
    {"off_skill", SfxChannel::off_road_squeal},
    {"off_roadnoiz", SfxChannel::off_road_noise},
    {"rumble", SfxChannel::rumble},
    {"on_road", SfxChannel::road_noise},
    {"rain_noiz", SfxChannel::wet_road},
};

/// Goes from `first` to `last` as x goes from `from` to `to`, and stays there beyond them.
float ramp(float x, float from, float to, float first, float last) {
    // `from` and `to` must differ, as their distance is the divisor; `last` may be below `first`.
    return first + (last - first) * std::clamp((x - from) / (to - from), 0.0f, 1.0f);
}

std::optional<TyreLoop> slip_loop(int surface) {
    switch (surface) {
    case 0:
    case 7:
    case 8:
    case 9:
        return TyreLoop::squeal;
    case 1:
    case 13:
        return TyreLoop::rumble;
    case 2:
    case 3:
    case 4:
        return TyreLoop::off_road_squeal;
    case 5:
        return TyreLoop::off_road_noise;
    case 6:
    case 12:
    case 14:
        return TyreLoop::wet;
    default:
        return std::nullopt;
    }
}

float hit_strength(float impulse, float full) {
    const float strength = std::min(std::abs(impulse) / full, 1.0f);
    // Hits under a fifth of full strength are dropped. Against a wall, with 50000 as full, 9000
    // gives 0.18 and so 0, while 25000 gives 0.5.
    return strength < 0.2f ? 0.0f : strength;
}

// Grows with the square of the speed; a shelter of 1 removes it altogether.
float air_pressure(float speed, float shelter, float drag) {
    return (1 - shelter) * speed * speed * drag;
}

}  // namespace

const char* tyre_loop_effect(TyreLoop loop) {
    return loop <= TyreLoop::wet ? kTyreLoops[static_cast<int>(loop)].effect : "";
}

const char* mood_effect(int mood) {
    constexpr const char* kNames[] = {"pod_wink",    "pod_genki", "pod_kyoro",    "pod_okoru",
                                      "pod_odoroku", "pod_iya",   "pod_sabishii", "pod_kowai1",
                                      "pod_naku",    "pod_nemui"};
    // Moods count from 1, so 1 is the first name, and both 0 and 11 give null.
    return mood >= 1 && mood <= std::ssize(kNames) ? kNames[mood - 1] : nullptr;
}

Tone road_noise(float width, float speed) {
    // At 25 m/s a tyre 0.355 wide gets 0.25 * 0.25 * 2.55 = 0.16 as volume, and 90 km/h, halfway
    // up the ramp, gives a pitch of 0.75.
    const float share = std::abs(speed) / 100;
    return {std::min(share * share * 2.55f * ramp(width, 0.135f, 0.355f, 0.5f, 1), 0.3f),
            ramp(std::abs(speed), 30 * kKmh, 150 * kKmh, 0.5f, 1)};
}

std::array<Tone, kTyreLoopCount> wheel_loops(SoundView view, const WheelSound& wheel,
                                             float pitch_factor) {
    std::array<Tone, kTyreLoopCount> tones;
    const auto set = [&](TyreLoop loop, Tone tone) {
        const auto i = static_cast<std::size_t>(loop);
        tones[i] = {sfx_gain(view, kTyreLoops[i].channel) * tone.volume, pitch_factor * tone.pitch};
    };
    // At most two loops get a tone: the one for the surface, and road noise where that one is the
    // squeal. A surface without a slip loop gets neither.
    const std::optional<TyreLoop> slip = slip_loop(wheel.surface);
    if (slip) {
        set(*slip, {wheel.level, wheel.tone});
    }
    // Only the road noise depends on the contact hold; the slip loop follows its level alone.
    if (slip == TyreLoop::squeal && wheel.on) {
        set(TyreLoop::road_noise, road_noise(wheel.width, wheel.speed));
    }
    return tones;
}

float wall_strength(float impulse) {
    return hit_strength(impulse, 50000);
}

float car_strength(float impulse) {
    return hit_strength(impulse, 7500);
}

float clash_volume(SoundView view, float strength, float distance) {
    return std::min(strength * sfx_gain(view, SfxChannel::clash) * 0.6f * closeness(distance),
                    1.0f);
}

namespace car_sound {

Wind wind(float speed, float shelter, float drag) {
    // Halfway, at 230 km/h, the first value is 5000. At 40 m/s with a drag of 0.25 and no shelter
    // the pressure is 400, which gives a volume of 0.4 here and 1.6 in the cabin.
    return {saturate_cast(ramp(std::abs(speed), 10 * kKmh, 450 * kKmh, 2500, 7500)),
            std::min(air_pressure(speed, shelter, drag) * 0.001f, 0.5f)};
}

Tone in_car(float speed, float shelter, float drag) {
    return {std::min(air_pressure(speed, shelter, drag) * 0.004f, 2.0f),
            ramp(std::abs(speed), 10 * kKmh, 320 * kKmh, 0.9f, 1.5f)};
}

Tone whine(bool fitted, bool running, float torque, float ratio, float first_ratio, float spin) {
    constexpr float kFullTorque = 490;
    constexpr float kTenThousandRpm = 1047.1976f;
    if (!fitted || !running) {
        return {};
    }
    const float load = std::min(std::abs(torque), kFullTorque) / kFullTorque;
    // The lower the gear, the louder: half of full torque at half the first ratio gives 0.25, and
    // a volume of 0.475. Neutral, with a ratio of 0, leaves the base of 0.3.
    const float strain = first_ratio == 0 ? 0 : load * ratio / first_ratio;
    return {0.3f + 0.7f * strain, 0.3f + std::abs(spin) * 3.2f / kTenThousandRpm};
}

void Turbo::step(bool fitted, float throttle, float boost, float torque, int rpm, int rpm2) {
    if (!fitted) {
        level = 0;
        return;
    }
    // The gap between 0.75 and 0.9 keeps a trembling throttle from charging again; it has to pass
    // 0.9 before the next lift counts.
    if (throttle > 0.9f) {
        lifted = false;
    } else if (!lifted && throttle < 0.75f) {
        // A boost below 0.8 gives a negative value, which the maximum discards.
        charge = std::max(charge, (boost - 0.8f) / 256);
        lifted = true;
    }
    pitch = static_cast<std::uint16_t>(std::max<int>(static_cast<std::uint16_t>(rpm), rpm2));
    const float drive = std::max(boost - 0.75f, 0.0f) * std::clamp(torque / 588, 0.0f, 1.0f);
    // A boost of 1.25 at full torque gives a drive of 0.5 and a level of 32, which `tick` makes 6.
    // Levels under 5 end at 0 there.
    level = static_cast<std::uint8_t>(std::clamp(saturate_cast(drive * drive * 128), 1, 127));
}

void Turbo::tick() {
    // Relies on `step` having set the level afresh; a second tick in a row would divide it again.
    level /= 5;
    // Keeps the loudest blow-off until it is taken, so none is lost when several ticks pass
    // between frames. Clearing the charge makes each lift count once.
    blow_off = std::max(blow_off, charge * 2.5f);
    charge = 0.0f;
}

}  // namespace car_sound
}  // namespace trov::race
