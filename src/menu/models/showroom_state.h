#pragma once

#include <cstdint>
#include <string>

#include "core/maths/vec.h"
#include "menu/models/menu_career.h"

namespace trov::render {
struct ShowroomCamera;
}

namespace trov::menu::models {

/// The camera animation of one showroom slot: after a restart it holds still for 25 steps, then
/// springs toward the camera's rest, 60 steps a second. A plain value.
struct ShowroomState {
    static constexpr int kHoldSteps = 25;

    std::string key;  ///< What the slot shows; another key restarts it.
    float yaw = 0;    ///< Degrees, and degrees a second.
    float yaw_speed = 0;
    float pitch = 0;
    float pitch_speed = 0;
    float distance = 0;
    float distance_speed = 0;
    Vec3 target;
    Vec3 target_speed;
    int steps = 0;  ///< Moving steps since the restart.
    int hold = 0;   ///< Still steps since the restart, up to 25.
    std::uint64_t clock = 0;
    int spin_id = 0;    ///< The car wash last seen.
    int spin_done = 0;  ///< Its spin impulses given so far.

    /// Restarts for a new key, or when a frame number lies behind what the slot has shown, and
    /// steps it on to `frame` (frame mode, `frame` >= 0) or to the clock `now` (clock mode).
    void advance(const render::ShowroomCamera& camera, const std::string& shown, int frame,
                 std::uint64_t now, const CarWashSpin* spin);

    /// How far the car has faded in, 0 to 1.
    float fade_in(bool quick) const;

    /// Where the camera is, looking at `target`.
    Vec3 eye() const;

private:
    void restart(const render::ShowroomCamera& camera, const std::string& shown, std::uint64_t now,
                 const CarWashSpin* spin);
    int due_steps(int frame, std::uint64_t now) const;
    void step(const render::ShowroomCamera& camera, const CarWashSpin* spin);
};

}  // namespace trov::menu::models
