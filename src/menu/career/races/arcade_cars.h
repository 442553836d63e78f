#pragma once

#include <cstdint>
#include <string>

// The cars behind the arcade carousels' entries, and the power-to-weight band that puts a garage
// or mod car into an arcade class. Entries are "hg" and a garage index (the player's garage),
// "gg" and an index (the trade partner's), a time-trial code (its compulsory car), an arcade
// car's picture name, or a car code. Main thread only.

namespace trov::game {

struct GarageCar;

/// The garage car of an "hg" or "gg" entry; null for other entries, an index outside the
/// garage, or "gg" without a trade partner.
GarageCar* arcade_garage_car(const std::string& entry);

/// The car code an entry stands for; empty for none or without a session.
std::string arcade_entry_car(const std::string& entry);

}  // namespace trov::game

namespace trov::game::zv_menu {

/// An arcade class by power to weight: the class letter ('C', 'B', 'A' or 'S') and its step
/// (1 or 2).
struct ArcadeBand {
    char letter = 'C';
    int step = 2;
};

/// The band of a car of that mass (with the 120 kg driver) and peak power in PS.
ArcadeBand arcade_band(float mass_kg, float power_ps);

}  // namespace trov::game::zv_menu
