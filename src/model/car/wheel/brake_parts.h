#pragma once

// The disc, caliper and glow behind a race car's wheel: three flat pictures about its hub.

#include <array>
#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/scene/scene.h"

namespace trov {

/// A rectangle in the disc's plane, in disc radii, before it is turned to its place.
struct BrakeCaliper {
    float half_z = 0;
    float half_y = 0;
    float centre_z = 0;
    float centre_y = 0;
};

/// Every kind of disc and caliper, from "race/brake.bin".
struct BrakeParts {
    /// A flag of `discs`.
    static constexpr std::uint32_t kGlows = 1;

    std::vector<scene::Texture> textures;
    std::int32_t disc_texture_base = 0;
    std::int32_t caliper_texture_base = 0;
    std::int32_t glow_texture = -1;
    std::vector<std::uint32_t> discs;
    std::vector<BrakeCaliper> calipers;

    static bool is_brake_bin(ByteSpan bytes);
    /// Throws FormatError.
    static BrakeParts parse(ByteSpan bytes);
};

/// What one axle of a car wears. A kind of -1 is none.
struct BrakeRecord {
    std::int32_t caliper = -1;
    std::int32_t disc = -1;
    float radius = 0;
    float offset = 0;         ///< From the wheel's middle toward the car's.
    float caliper_angle = 0;  ///< Radians about the axle.
};

/// The front and the rear record of a car's information section.
std::array<BrakeRecord, 2> parse_brake_records(ByteSpan info);

/// `mirrored` is for the right side. Whatever the record or the parts lack is left out.
scene::Model build_brake_parts(const BrakeParts& parts, const BrakeRecord& record, bool mirrored,
                               float shininess);
scene::Model build_brake_glow(const BrakeParts& parts, const BrakeRecord& record, bool mirrored);

/// The record with its disc moved, at most to `limit`, by as much as `rim` reaches deeper than the
/// rim that the record was made for.
BrakeRecord brake_record_behind_rim(const BrakeParts& parts, const BrakeRecord& record,
                                    const scene::Model& rim, const scene::Model& reference_rim,
                                    bool mirrored, float limit);

/// The glow's brightness, in the console's steps of 1/128.
float brake_glow_fix(float level, float gain);

}  // namespace trov
