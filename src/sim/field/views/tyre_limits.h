#pragma once

// How close a car's tyres are to letting go: 0 far from it, 0.4 at the limit, 1 well past it.
// Trigger effects and the HUD show these; the simulation does not read them.

namespace trov::sim::exact {
struct Car;
}

namespace trov::race {

float brake_limit(const sim::exact::Car& car);
float drive_limit(const sim::exact::Car& car);

}  // namespace trov::race
