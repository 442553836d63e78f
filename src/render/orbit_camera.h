#pragma once

#include <array>
#include <cstdint>

#include "render/math/matrix.h"

union SDL_Event;

namespace trov {
struct PadState;
}

namespace trov::render {

/// The camera of the screens that show one model: it orbits a target under the pad, the mouse or
/// touch, and turns slowly by itself when left alone. Angles are in radians.
class OrbitCamera {
public:
    float yaw = 0.6f;
    float pitch = 0.35f;
    float distance = 5;
    float fov = 0.8f;  ///< Vertical.
    bool auto_spin = true;
    float spin_speed = 0.35f;
    Vec3 target;
    float radius = 1;  ///< Of what was framed; it sets the zoom limits and the depth range.

    /// Aims at a box from just far enough to see all of it.
    void frame(const std::array<float, 3>& low, const std::array<float, 3>& high);
    void zoom(float factor);

    /// Once a frame.
    void update(const PadState& pad, double dt);
    /// True when the camera used the event.
    bool handle_event(const SDL_Event& event);

    Vec3 eye() const;
    Mat4 view() const { return look_at(eye(), target, {0, 1, 0}); }
    Mat4 projection(float aspect) const;

private:
    struct Finger {
        std::uint64_t id = 0;
        Vec2 position;
    };

    bool use_event(const SDL_Event& event);
    void turn(Vec2 angles);
    void pan(Vec2 motion);
    bool drag(Vec2 motion);
    void set_button(int button, bool down);
    Finger* find_finger(std::uint64_t id);
    void lift_finger(std::uint64_t id);
    bool move_finger(std::uint64_t id, Vec2 position, Vec2 motion);

    double idle_ = 10;  ///< Seconds without input; a new camera spins at once.
    bool rotating_ = false;
    bool panning_ = false;
    std::array<Finger, 2> fingers_;
    int touches_ = 0;
};

}  // namespace trov::render
