#pragma once

namespace trov::scene {
struct Model;
}

namespace trov {

/// Lifts a car's body, every mesh but the wheels ("wheel_..."), by `lift` metres above them, and
/// its box's top with it; the wheels and the box's bottom stay. The race draws a body at its
/// suspension's ride height above the wheels, so screens that show a car standing still do the
/// same. Nothing happens for a lift that is not above 0.
void raise_body(scene::Model& model, float lift);

}  // namespace trov
