#pragma once

#include <span>

#include "course/track/walls.h"
#include "race/scene/pylons/pylon_body.h"

// Each of these moves a pylon out of something, and gives it the impulse of that contact.

namespace trov::race {

/// A car as the pylons see it.
struct PylonCar {
    Vec3 position;
    Vec3 velocity;
    Quat orientation;
    float yaw_rate = 0;  ///< Radians a second about the world's vertical.
    float front = 0;     ///< How far the body reaches ahead of `position`, and behind it.
    float rear = 0;
    float half_width = 0;
};

/// True when they touched.
bool car_contact(PylonBody& body, const PylonShape& shape, const PylonCar& car);

/// A pylon without ground beneath it has left the course, and becomes inactive.
void ground_contact(PylonBody& body, const PylonShape& shape, const sim::TrackQuery& track);

/// `before` is where the pylon stood a tick ago, which catches it passing through a wall.
void wall_contact(PylonBody& body, const PylonShape& shape, Vec3 before,
                  std::span<const track::WallLine> walls);

}  // namespace trov::race
