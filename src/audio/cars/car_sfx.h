#pragma once

#include <array>

#include "audio/cars/listener.h"
#include "audio/cars/placed_loop.h"
#include "audio/effects/race_sfx.h"
#include "sim/view/vehicle_setup.h"
#include "sim/view/vehicle_state.h"
#include "sim/view/vehicle_telemetry.h"

namespace trov::race {

/// One car's tyres, collisions and, if it has moods, its voice. It binds itself to the race's
/// effects at its first update. The owner stops it before destroying it.
class CarSfx {
public:
    struct Step {
        /// Nothing happens unless all three are there.
        const sim::VehicleState* state = nullptr;
        const sim::VehicleSetup* setup = nullptr;
        const sim::VehicleTelemetry* telemetry = nullptr;
        SoundView view = SoundView::chase_own;
        SoundListener listener{};
        /// The Doppler factor.
        float pitch = 1.0f;
        float wall_impulse = 0.0f;
        float car_impulse = 0.0f;
    };
    struct Wheel {
        /// Counts down in the air, so that small hops do not chop the road noise.
        int hold = 0;
        WheelSound sound;
        /// By `TyreLoop`.
        std::array<PlacedLoop, kTyreLoopCount> loops;
    };

    /// True when every loop was found.
    bool bind(const RaceSfx& sfx);
    void update(RaceSfx& sfx, VoiceMixer& mixer, const Step& step);
    void stop(VoiceMixer& mixer);

    /// For display.
    std::array<Wheel, 4> wheels;

private:
    void update_wheel(VoiceMixer& mixer, const Step& step, std::size_t index);
    void update_mood(const RaceSfx& sfx, VoiceMixer& mixer, const Step& step);

    bool bound = false;
    PlacedLoop mood;
};

}  // namespace trov::race
