#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sim/view/car_entry.h"
#include "sim/view/vehicle_state.h"

namespace trov::net {

class Reader;
class Writer;

/// A car's motion as the simulation holds it. The 32-bit words are the car state's own bit
/// patterns; the 16-bit values are fixed point (see `to_fixed16`).
struct CarMotion {
    std::array<std::uint32_t, 3> pos{};
    std::array<std::uint32_t, 3> vel{};
    std::uint32_t heading = 0;
    std::uint32_t pitch = 0;
    std::uint32_t roll = 0;
    std::uint32_t yaw_rate = 0;
    std::uint32_t omega = 0;
    std::uint32_t steer_cmd = 0;
    std::array<std::uint32_t, 2> axle_speed{};

    std::int16_t pitch_rate = 0;              ///< x 1024
    std::int16_t roll_rate = 0;               ///< x 1024
    std::array<std::int16_t, 4> rim_speed{};  ///< x 128
    std::array<std::int16_t, 4> susp{};       ///< x 65536
    std::uint8_t gear = 0;
    std::uint8_t clutch = 0;

    bool operator==(const CarMotion&) const = default;
};

inline constexpr double kPitchRateScale = 1024.0;
inline constexpr double kRimSpeedScale = 128.0;
inline constexpr double kSuspScale = 65536.0;

/// `value` times `scale`, rounded half away from zero, saturated at the 16-bit ends.
std::int16_t to_fixed16(float value, double scale);

/// One step's pad frame as the simulation used it: byte 0 flags, 1 kind, 2 signed shift request,
/// 3 unused, then five 16-bit channels at bytes 4 to 12 (the brake at 8).
struct PadInput {
    std::array<std::uint8_t, 14> bytes{};

    std::uint16_t channel(std::size_t offset) const;
    void set_channel(std::size_t offset, std::uint16_t value);
    /// Whether the two are the same input; byte 3 is not compared.
    bool same_as(const PadInput& other) const;

    bool operator==(const PadInput&) const = default;
};

/// The largest gear a car has; a state naming a higher one is refused.
inline constexpr std::uint8_t kMaxWireGear = 7;

/// One car's state at one simulation step, sent many times a second during an online race.
struct CarSnapshot {
    std::uint8_t player = 0;  ///< 0x80 + index for the host's CPU cars
    std::uint32_t sequence = 0;
    std::int32_t time = 0;  ///< race time in 1/3000 s
    CarMotion motion;
    CarEntry entry;
    std::uint8_t laps = 0;
    bool rev_limiter = false;
    /// The receiver skips its jump and acceleration checks. This program never sets it; a peer
    /// may, and nothing stops it.
    bool unchecked = false;
    std::array<PadInput, 3> inputs{};  ///< newest first
    std::uint8_t input_count = 0;

    // Worked out on receipt for this machine's own use; never sent.
    float seconds = 0;
    sim::VehicleState state;
    float x = 0;
    float z = 0;
    float heading = 0;
    float yaw_rate = 0;
    float brake = 0;
};

inline constexpr std::size_t kMaxSnapshotBytes = 128;
/// A state's `time` counts these a second.
inline constexpr double kSnapshotTimeUnits = 3000.0;

void write_snapshot(Writer& writer, const CarSnapshot& snapshot);
/// Overwrites `snapshot`; false (and the snapshot is not to be used) on short or impossible
/// bytes: an input count above 3, a malformed input, a non-finite motion word or a gear above 7.
bool read_snapshot(Reader& reader, CarSnapshot& snapshot);

/// Kinds of suspicious driving that peers report about each other.
enum class FlagKind : std::uint8_t {
    too_fast = 1,
    jumped = 2,
    accelerated = 3,
    finish_unseen = 4,
    unlike_its_car = 5,
    /// Its states put it inside another car, where no solid car can stay.
    inside_another = 6,
    /// Its machine reports contacts that no crash between the cars could give.
    false_contacts = 7,
};

inline constexpr std::uint8_t kLastFlagKind = 7;

std::string_view flag_text(FlagKind kind);

}  // namespace trov::net
