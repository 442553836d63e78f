#pragma once

#include <cstdint>

// The values of the AI's fields in `Driver`.

namespace trov::sim::exact {

/// `Driver::state`.
enum AiState : std::uint8_t {
    kAiDriving = 0,
    kAiBackingUp = 1,
    kAiRecovering = 2,  ///< Turning back to the line at low speed.
};

/// `Driver::mode`: the kind of the stretch that the car is in, until it brakes for the next.
enum AiMode : std::uint8_t {
    kModeStraight = 0,
    kModeLeftTurn = 1,
    kModeRightTurn = 2,
    kModeBraking = 3,
    kModeBrakingInTurn = 4,
};

constexpr bool is_braking(std::uint8_t mode) {
    return mode == kModeBraking || mode == kModeBrakingInTurn;
}

/// `Driver::status`, which tells the traffic step what the car is busy with.
enum AiStatus : std::int8_t {
    kStatusFree = 0,
    kStatusAboutToBrake = 1,
    kStatusBraking = 2,
    kStatusFlatOutRight = 3,
    kStatusFlatOutLeft = 4,
    kStatusCornering = 5,
};

/// `Driver::stop`: how far a car has come with its stop in a `StopZone`.
enum AiStop : std::int8_t {
    kStopNone = 0,
    kStopApproaching = 1,
    kStopWaiting = 2,
};

/// The cells of `Driver::zone`. Left is the negative side of the car's lateral axis.
enum ZoneCell {
    kAhead = 0,
    kAheadLeft = 1,
    kAheadRight = 2,
    kBesideLeft = 3,
    kBesideRight = 4,
    kBehindLeft = 5,
    kBehindRight = 6,
    kBehind = 7,
};

}  // namespace trov::sim::exact
