#pragma once

#include "audio/cars/placed_loop.h"
#include "audio/effects/race_sfx.h"
#include "audio/motor/engine_unit.h"
#include "sim/view/vehicle_telemetry.h"

namespace trov::race {

/// One car's wind, gearbox whine, turbo and cabin noise: `step` every simulation tick, `update`
/// every frame. It binds itself to the race's effects at its first update. The owner stops it
/// before destroying it.
class CarExtraSounds {
public:
    struct Step {
        bool turbo_fitted = false;
        float throttle = 0.0f;
        float boost = 0.0f;
        float torque = 0.0f;
        /// The speeds of the two turbines.
        int rpm = 0;
        int rpm2 = 0;
    };
    struct Frame {
        /// Metres a second.
        float speed = 0.0f;
        /// The telemetry's `slip_filter`.
        float shelter = 0.0f;
        float drag = 0.0f;
        bool whine_on = false;
        /// The clutch is closed.
        bool running = false;
        float torque = 0.0f;
        /// 0 in neutral.
        float gear_ratio = 1.0f;
        float first_ratio = 1.0f;
        /// The mean of the driven wheels, in radians a second.
        float drive_spin = 0.0f;
        /// To the listener's right and ahead; 0 for a listener inside this car.
        float x = 0.0f;
        float z = 0.0f;
        /// The same without that exception.
        float raw_x = 0.0f;
        float raw_z = 0.0f;
        /// The Doppler factor.
        float pitch = 1.0f;
        /// Off for opponents, whose wind is `OpponentEngines`'s.
        bool wind_on = true;
        SoundView view = SoundView::chase_own;
    };

    /// Loads the wind's bank, and warns when it cannot.
    bool load(const Vfs& vfs, EngineBankCache* cache);
    /// True when every loop was found.
    bool bind(const RaceSfx& sfx);

    static Step step_inputs(const sim::VehicleTelemetry& telemetry, bool turbo_fitted);
    void step(const Step& inputs);
    void update(RaceSfx& sfx, VoiceMixer& mixer, const Frame& frame);
    void stop(VoiceMixer& mixer);

    // For display.
    EngineUnit wind;
    PlacedLoop whine;
    PlacedLoop turbo;
    PlacedLoop in_car;
    car_sound::Turbo turbo_state;

private:
    void play_blow_off(RaceSfx& sfx, VoiceMixer& mixer, const Frame& frame);

    bool bound = false;
    float last_boost = 0.0f;
};

}  // namespace trov::race
