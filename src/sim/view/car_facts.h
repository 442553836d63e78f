#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trov::race {

/// What the rules, the HUD and the sounds need to know of a car. It does not change during a race.
struct CarFacts {
    /// Values of `drive`.
    static constexpr std::uint8_t kRearDrive = 0;
    static constexpr std::uint8_t kFrontDrive = 1;
    static constexpr std::uint8_t kAllWheelDrive = 2;

    float mass = 1300;
    float front_share = 0.55f;
    float front = 2.25f;  ///< From the centre of gravity to the nose,
    float rear = 2.25f;   ///< and to the tail.
    float width = 1.75f;
    float length = 4.5f;
    bool turbo = false;
    std::vector<float> gear_ratios;  ///< Overall, of the forward gears.
    float reverse_ratio = 0;
    std::uint8_t drive = kRearDrive;
    std::uint16_t sound_id = 0;
    std::uint8_t sound_byte = 0;
    std::string sound_name;
};

/// The facts behind `facts`, or an ordinary car's when there are none.
inline const CarFacts& facts_or_ordinary(const CarFacts* facts) {
    static const CarFacts kOrdinary;
    return facts ? *facts : kOrdinary;
}

}  // namespace trov::race
