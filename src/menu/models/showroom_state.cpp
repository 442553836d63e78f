/*
 * Animates a showroom camera in fixed steps, so its pace does not hang on the drawing rate alone.
 * Each advance first settles whether to restart or take up a new car wash, then works out how many
 * steps are due and runs them one by one. Still and moving steps are counted apart, and their sum
 * is the slot's place in frame mode. The eye and the fade are worked out from that state on
 * request.
 */
#include "menu/models/showroom_state.h"

#include "core/time/tick.h"
#include "menu/models/samples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/showroom.h"

namespace trov::menu::models {
namespace {

constexpr float kStep = kTickSecondsF;
constexpr int kMostClockSteps = 30;
constexpr int kMostFrameSteps = 600;
/// Degrees a second squared, for every step that the car wash releases.
constexpr float kSpinImpulse = 10000;

/// One 1/60 s of a damped spring toward `goal`.
void spring(float& value, float& speed, float goal, float stiffness, float damping) {
    // The speed changes first and the value then moves by the new speed; the other order would
    // make a stiff spring less stable.
    speed += stiffness * (goal - value) * kStep;
    speed -= damping * speed * kStep;
    value += speed * kStep;
}

}  // namespace

void ShowroomState::restart(const render::ShowroomCamera& camera, const std::string& shown,
                            std::uint64_t now, const CarWashSpin* spin) {
    key = shown;
    target = camera.look_start;
    yaw = camera.yaw_start;
    pitch = camera.pitch_start;
    distance = camera.distance_start;
    yaw_speed = pitch_speed = distance_speed = 0;
    target_speed = {};
    steps = 0;
    hold = 0;
    clock = now;
    // A wash already under way gives no impulse after a restart.
    spin_id = spin ? spin->wash : 0;
    spin_done = spin ? spin->released : 0;
}

int ShowroomState::due_steps(int frame, std::uint64_t now) const {
    if (frame >= 0) {
        // Frame 100 after a restart means 25 still and 75 moving steps. Beyond 600, the remainder
        // is left for later calls.
        return std::clamp(frame - (steps + hold), 0, kMostFrameSteps);
    }
    const double dt = now >= clock ? static_cast<double>(now - clock) / 1e9 : 0.0;
    if (dt < 0.001) {
        return 1;
    }
    // Rounds to the nearest step: 50 ms gives 3. A stall of one second gives 30, and the rest is
    // dropped.
    return static_cast<int>(std::min(dt * 60 + 0.5, static_cast<double>(kMostClockSteps)));
}

void ShowroomState::step(const render::ShowroomCamera& camera, const CarWashSpin* spin) {
    if (hold < kHoldSteps) {
        ++hold;
        return;
    }
    spring(distance, distance_speed, camera.distance_rest, camera.distance_stiffness,
           camera.distance_damping);
    spring(target.x, target_speed.x, camera.look_rest.x, camera.look_stiffness,
           camera.look_damping);
    spring(target.y, target_speed.y, camera.look_rest.y, camera.look_stiffness,
           camera.look_damping);
    spring(target.z, target_speed.z, camera.look_rest.z, camera.look_stiffness,
           camera.look_damping);
    float impulse = 0;
    // One impulse a step, however many are outstanding, each adding about 167 degrees a second
    // before damping. The hold uses none up.
    if (spin && spin_done < spin->released) {
        impulse = kSpinImpulse;
        ++spin_done;
    }
    yaw_speed += (impulse + camera.yaw_push) * kStep;
    yaw_speed -= camera.turn_damping * yaw_speed * kStep;
    yaw += yaw_speed * kStep;
    pitch_speed += camera.pitch_push * kStep;
    pitch_speed -= camera.turn_damping * pitch_speed * kStep;
    pitch += pitch_speed * kStep;
    ++steps;
}

void ShowroomState::advance(const render::ShowroomCamera& camera, const std::string& shown,
                            int frame, std::uint64_t now, const CarWashSpin* spin) {
    if (key != shown || (frame >= 0 && frame < steps + hold)) {
        restart(camera, shown, now, spin);
    } else if (spin && spin->wash != spin_id) {
        spin_id = spin->wash;
        spin_done = 0;
    }
    const int n = due_steps(frame, now);
    clock = now;
    for (int i = 0; i < n; ++i) {
        step(camera, spin);
    }
}

float ShowroomState::fade_in(bool quick) const {
    // Counted in moving steps: the fade leaves 0 after step 5 and is full at step 38 when quick,
    // otherwise at 88.
    const float span = quick ? 33.0f : 83.0f;
    return std::clamp((static_cast<float>(steps) - 5.0f) / span, 0.0f, 1.0f);
}

Vec3 ShowroomState::eye() const {
    const float psi = radians(yaw);
    const float theta = radians(pitch);
    return target + Vec3{std::sin(psi) * std::cos(theta), -std::sin(theta),
                         std::cos(psi) * std::cos(theta)} *
                        distance;
}

}  // namespace trov::menu::models
