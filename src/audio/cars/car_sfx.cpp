/*
 * Drives the sounds of one car from its simulated state. Each `update` gives every wheel's loops a
 * volume and pitch from the surface, slip and speed, follows or changes the mood's voice, and
 * plays a clash when an impulse is strong enough. The sound laws decide the tones, and
 * `PlacedLoop` places them around the listener. Between updates only the contact countdown and the
 * loops themselves carry state.
 */
#include "audio/cars/car_sfx.h"

#include <algorithm>
#include <cmath>

#include "course/road.h"

namespace trov::race {
namespace {

// Counted in updates: a wheel that leaves the ground goes 5, 4, 3, 2, 1 and falls silent on the
// road at the sixth.
constexpr int kContactHold = 6;

void play_hit(RaceSfx& sfx, VoiceMixer& mixer, const CarSfx::Step& step) {
    const float wall = wall_strength(step.wall_impulse);
    const float car = car_strength(step.car_impulse);
    // Weak hits have a strength of 0 and play nothing. The impulses must belong to this update
    // alone, since each call with a strong one plays again; on a tie the car's sample wins.
    if (wall > 0 || car > 0) {
        const float distance = length(step.listener.offset_of(step.state->position));
        sfx.play(mixer, wall > car ? "clash" : "clash2",
                 clash_volume(step.view, std::max(wall, car), distance));
    }
}

}  // namespace

bool CarSfx::bind(const RaceSfx& sfx) {
    bound = true;
    bool complete = true;
    for (Wheel& wheel : wheels) {
        for (std::size_t i = 0; i < kTyreLoopCount; ++i) {
            complete &= wheel.loops[i].loop.bind(sfx.banks, sfx.index,
                                                 tyre_loop_effect(static_cast<TyreLoop>(i)));
        }
    }
    return complete;
}

void CarSfx::update(RaceSfx& sfx, VoiceMixer& mixer, const Step& step) {
    if (!step.state || !step.setup || !step.telemetry) {
        return;
    }
    if (!bound && sfx.loaded()) {
        bind(sfx);
    }
    for (std::size_t index = 0; index < wheels.size(); ++index) {
        update_wheel(mixer, step, index);
    }
    update_mood(sfx, mixer, step);
    play_hit(sfx, mixer, step);
}

void CarSfx::update_wheel(VoiceMixer& mixer, const Step& step, std::size_t index) {
    const sim::WheelState& state = step.state->wheels[index];
    const sim::VehicleSetup::Wheel& tyre = step.setup->wheels[index];
    Wheel& wheel = wheels[index];
    wheel.hold = state.grounded || state.load > 0 ? kContactHold : std::max(wheel.hold - 1, 0);
    // The speed comes from the wheel's turning, not the car's motion: a locked wheel has no road
    // noise, and one spinning on the spot does.
    wheel.sound = {.surface = course::surface_class_of_word(state.surface),
                   .on = wheel.hold > 0,
                   .level = step.telemetry->slip_intensity[index],
                   .tone = step.telemetry->skid_pitch[index],
                   .speed = std::abs(state.rate) * tyre.radius,
                   .width = tyre.tyre_width};

    // The wheel's loops all sound from its contact patch, so they share its place.
    const Vec2 offset = step.listener.offset_of(state.contact);
    const VoicePlace where = voice_place(offset.x, offset.y);
    const auto tones = wheel_loops(step.view, wheel.sound, step.pitch);
    // Loops whose tone was not set are updated too, so that the loop of a surface just left does
    // not hold its last volume.
    for (std::size_t i = 0; i < tones.size(); ++i) {
        wheel.loops[i].update(mixer, where, tones[i]);
    }
}

void CarSfx::update_mood(const RaceSfx& sfx, VoiceMixer& mixer, const Step& step) {
    // A reference to `mood.sent`, used by both branches below.
    const EffectLevels& levels =
        mood.place(mixer, step.listener.offset_of(step.state->position), {.volume = 1.0f});
    const char* name = mood_effect(step.state->look.look_event);
    // With no new event, or one whose effect is absent, the present voice plays on and only
    // follows the car.
    if (name && sound::find_effect(sfx.index, name)) {
        // Stops the loop alone: `mood.stop` would also clear `sent`, and with it the levels about
        // to be used.
        mood.loop.stop(mixer);
        mood.loop.bind(sfx.banks, sfx.index, name);
        mood.loop.restart(mixer, levels);
    } else {
        mood.loop.follow(mixer, levels);
    }
}

void CarSfx::stop(VoiceMixer& mixer) {
    mood.stop(mixer);
    for (Wheel& wheel : wheels) {
        for (PlacedLoop& loop : wheel.loops) {
            loop.stop(mixer);
        }
    }
}

}  // namespace trov::race
