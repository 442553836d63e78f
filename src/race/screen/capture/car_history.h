#pragma once

#include <cstdint>
#include <vector>

#include "race/camera/photo_camera.h"
#include "sim/view/vehicle_state.h"

namespace trov::race_screen {

struct CaptureRace;

/// The cars' states of the last ticks of normal running, which photos, videos and the film
/// picture spread their samples over: the race paused for a photo has them for the moments before
/// its frozen frame. Recorded after every tick while photos are allowed. Main thread only.
class CarHistory {
public:
    void record(const CaptureRace& race);
    const race::PhotoHistory& ticks() const { return history_; }
    /// Ticks recorded so far.
    std::uint32_t recorded() const { return recorded_; }

private:
    race::PhotoHistory history_;
    std::vector<sim::VehicleState> scratch_;
    std::uint32_t recorded_ = 0;
};

/// A car's state at `t` ticks before the latest: 0 the player, n opponent n - 1. From the history
/// once it holds two ticks, else between the car's last two ticks.
sim::VehicleState car_state_at(const CaptureRace& race, int car, float t);

}  // namespace trov::race_screen
