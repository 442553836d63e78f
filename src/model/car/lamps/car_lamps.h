#pragma once

// A car's lamps, in the frame of its body.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/bytes/bytes.h"
#include "core/maths/vec.h"

namespace trov::race {

enum LampList : std::size_t { kHeadLamps, kTailLamps, kBrakeLamps, kLampLists };

inline constexpr std::array<std::string_view, kLampLists> kLampListNames = {"head", "tail",
                                                                            "brake"};
constexpr std::size_t kMostLampsInList = 32;

/// Where a lamp's record holds its fields.
namespace lamp_field {
constexpr std::size_t kAcross = 0;
constexpr std::size_t kFaces = 32;
constexpr std::size_t kPoint = 48;
constexpr std::size_t kScale = 64;
constexpr std::size_t kTest = 76;
constexpr std::size_t kColor = 88;
constexpr std::size_t kPower = 100;
constexpr std::size_t kFlags = 104;
}  // namespace lamp_field

struct CarLampRecord {
    Vec3 across;  ///< The long axis of a bar.
    Vec3 faces;   ///< Into the lamp, against its light.
    Vec3 point;
    Vec3 test;   ///< The glow shows while this point can be seen.
    Vec2 scale;  ///< Along `across`, and across that; equal for a round lamp.
    Vec3 color;
    std::uint32_t power = 0;  ///< How sharply the glow fades toward the side; 0 for not at all.
    bool fade = false;        ///< A brake lamp follows the pedal instead of switching.

    bool operator==(const CarLampRecord&) const = default;
};

struct CarLampSet {
    std::vector<CarLampRecord> head;
    std::vector<CarLampRecord> tail;
    std::vector<CarLampRecord> brake;

    /// From a car's information section. Whatever does not fit in it is left out.
    static CarLampSet parse(ByteSpan info);

    bool operator==(const CarLampSet&) const = default;
};

/// A lamp with all that a mod can say about it.
struct LampDef : CarLampRecord {
    std::int32_t flash_pattern = 0;
    float flash_value = 0;
    bool spoiler = false;

    bool operator==(const LampDef&) const = default;
};

using LampDefs = std::array<std::vector<LampDef>, kLampLists>;

LampDefs lamp_defs(const CarLampSet& set);
/// Replaces all three lists.
void to_lamp_set(const LampDefs& defs, CarLampSet& set);

}  // namespace trov::race
