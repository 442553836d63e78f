/*
 * Turns one car's telemetry and motion into four loops and a one-shot blow-off. `step` advances
 * `turbo_state` at the simulation's pace; `update` reads the turbo's level and pitch from it once
 * a frame, sets the loops' volume, pitch and place, and takes any blow-off that has gathered since
 * the last frame. The wind has a bank of its own from `load`, while the other loops are bound from
 * the race's effects once these are loaded.
 */
#include "audio/cars/car_extra_sounds.h"

#include <cmath>
#include <utility>

#include "audio/cars/wind_sound.h"
#include "core/log/log.h"

namespace trov::race {

bool CarExtraSounds::load(const Vfs& vfs, EngineBankCache* cache) {
    std::string error;
    const bool loaded = wind.load(vfs, kWindBankPath, &error, cache);
    if (!loaded) {
        log_message(LogLevel::warning, "Race: wind bank: %s", error.c_str());
    }
    return loaded;
}

bool CarExtraSounds::bind(const RaceSfx& sfx) {
    // Set before the outcome is known, so that a missing effect is not looked up again every
    // frame. The `&=` below does not short-circuit: one missing loop does not keep the next from
    // binding.
    bound = true;
    bool complete = whine.loop.bind(sfx.banks, sfx.index, "turbine2");
    complete &= turbo.loop.bind(sfx.banks, sfx.index, "turbine");
    complete &= in_car.loop.bind(sfx.banks, sfx.index, "in_car");
    return complete;
}

CarExtraSounds::Step CarExtraSounds::step_inputs(const sim::VehicleTelemetry& telemetry,
                                                 bool turbo_fitted) {
    return {.turbo_fitted = turbo_fitted,
            .throttle = telemetry.throttle,
            .boost = telemetry.boost,
            .torque = telemetry.clutch_torque,
            .rpm = telemetry.turbo_lag[0],
            .rpm2 = telemetry.turbo_lag[1]};
}

void CarExtraSounds::step(const Step& inputs) {
    // A step late, so that a lifted throttle still finds the boost that it blows off.
    const float boost = std::exchange(last_boost, inputs.boost);
    turbo_state.step(inputs.turbo_fitted, inputs.throttle, boost, inputs.torque, inputs.rpm,
                     inputs.rpm2);
    // Follows the step at once, because it scales down the level just computed and turns the
    // charge into a blow-off.
    turbo_state.tick();
}

void CarExtraSounds::update(RaceSfx& sfx, VoiceMixer& mixer, const Frame& frame) {
    if (!bound && sfx.loaded()) {
        bind(sfx);
    }
    const Vec2 offset{frame.x, frame.z};
    if (frame.wind_on) {
        update_wind(wind, mixer, car_sound::wind(frame.speed, frame.shelter, frame.drag),
                    frame.view, offset, frame.pitch);
    } else {
        wind.stop(mixer);
    }

    // Each tone gets the gain of its channel in this view. The factor is the Doppler shift, except
    // for the turbo, which passes 1 and keeps its own pitch.
    const auto heard = [&](Tone tone, SfxChannel channel, float pitch_factor) {
        return Tone{tone.volume * sfx_gain(frame.view, channel), tone.pitch * pitch_factor};
    };
    const Tone gears = car_sound::whine(frame.whine_on, frame.running, frame.torque,
                                        frame.gear_ratio, frame.first_ratio, frame.drive_spin);
    // After a tick the level is at most 127 / 5 = 25, so the whistle reaches about 0.2 before its
    // channel's gain.
    const Tone whistle{turbo_state.level / 128.0f,
                       turbo_state.pitch / car_sound::Turbo::kUnitPitch};
    const Tone cabin = car_sound::in_car(frame.speed, frame.shelter, frame.drag);
    whine.update(mixer, offset, heard(gears, SfxChannel::whine, frame.pitch));
    turbo.update(mixer, offset, heard(whistle, SfxChannel::turbo, 1.0f));
    in_car.update(mixer, offset, heard(cabin, SfxChannel::in_car, frame.pitch));
    play_blow_off(sfx, mixer, frame);
}

void CarExtraSounds::play_blow_off(RaceSfx& sfx, VoiceMixer& mixer, const Frame& frame) {
    // Taking the value resets it, so several frames between two ticks play it once.
    if (const float volume = std::exchange(turbo_state.blow_off, 0.0f); volume > 0.0f) {
        // Uses the raw offset, so distance still counts for a listener whose placed offset is 0.
        const float gain = sfx_gain(frame.view, SfxChannel::blow_off) *
                           closeness(std::hypot(frame.raw_x, frame.raw_z));
        sfx.play(mixer, "b_off", volume * gain, 1.0f, pan_for_offset(frame.raw_x, frame.raw_z));
    }
}

void CarExtraSounds::stop(VoiceMixer& mixer) {
    wind.stop(mixer);
    whine.stop(mixer);
    turbo.stop(mixer);
    in_car.stop(mixer);
}

}  // namespace trov::race
