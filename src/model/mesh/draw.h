#pragma once

// What node programs are run with, and what they emit.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "model/scene/scene.h"

namespace trov::zvm1 {

/// Blend selections: the low byte of the GS ALPHA register.
constexpr std::uint8_t kBlendAlpha = 0x44;
constexpr std::uint8_t kBlendAdd = 0x48;
constexpr std::uint8_t kBlendByDestination = 0x54;
constexpr std::uint8_t kBlendAddByDestination = 0x58;
constexpr std::uint8_t kBlendMultiplyBehind = 0x89;

/// Alpha-test methods, which compare a texel's alpha with the reference.
constexpr std::uint8_t kTestNever = 0;
constexpr std::uint8_t kTestAlways = 1;
constexpr std::uint8_t kTestLess = 2;
constexpr std::uint8_t kTestLessEqual = 3;
constexpr std::uint8_t kTestEqual = 4;
constexpr std::uint8_t kTestGreaterEqual = 5;
constexpr std::uint8_t kTestGreater = 6;
constexpr std::uint8_t kTestNotEqual = 7;

/// What a texel that fails the alpha test still writes.
constexpr std::uint8_t kFailKeepNothing = 0;
constexpr std::uint8_t kFailKeepColour = 3;

constexpr std::size_t kSwitchKinds = 11;

/// Per switch kind, the branch that a draw belongs to; -1 when it does not depend on that kind.
using Branches = std::array<std::int8_t, kSwitchKinds>;
inline constexpr Branches kNoBranches = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

/// The run-time values that a car's switches of kinds 1 to 10 read.
struct CarCallback {
    std::array<float, kSwitchKinds> morphs{};
    std::array<std::int32_t, kSwitchKinds> branches{};

    bool operator==(const CarCallback&) const = default;
};

inline constexpr CarCallback kCarCallbackDefaults = {{0, 0, 0, 0, 0, 0.5f, 0, 0.5f},
                                                     {0, 0, 0, 0, 0, 0, 0, 1}};

/// Operand words that replace the file's, by the operand's offset in the model.
using Patches = std::map<std::uint32_t, std::uint32_t>;

struct RunParams {
    std::int32_t lod = 0;
    std::int32_t choice = 0;    ///< The branch of every switch that nothing else decides.
    std::uint8_t selector = 0;  ///< The branch of switches of kind 0.
    std::int32_t texture_lod = 0;
    const Patches* patches = nullptr;
    const CarCallback* callback = nullptr;
    std::uint8_t all_branches = 0;  ///< 1: switches of kinds 7 to 10 walk every branch.
};

/// The drawing state that can be carried from one node to the next.
struct DrawState {
    std::uint8_t alpha = kBlendAlpha;
    std::uint8_t fix = 0;       ///< The blend's fixed alpha.
    std::uint32_t fb_mask = 0;  ///< Frame-buffer bits that are not written.
    scene::Float4 env_c0{1, 1, 1, 1};
    scene::Float4 env_c1{};
    std::uint32_t fog_colour = 0;
    std::uint8_t fog = 0;
    std::uint8_t alpha_test = 1;
    std::uint8_t alpha_method = kTestGreater;
    std::uint8_t alpha_ref = 0x20;  ///< 128 is 1.0.
    std::uint8_t dest_alpha_test = 0;
    std::uint8_t alpha_fail = kFailKeepNothing;
    std::uint8_t depth_write = 1;
    std::uint8_t depth_test = 1;
    std::uint8_t cull = 1;

    bool operator==(const DrawState&) const = default;
};

/// One chunk drawn with the matrix and state in force.
struct Draw : DrawState {
    std::uint32_t chunk = 0;
    std::int32_t texture_set = 0;  ///< -1 for none.
    scene::Matrix matrix = scene::kIdentity;
    std::uint8_t placed = 0;     ///< A matrix op has run, so `matrix` applies.
    std::uint32_t position = 0;  ///< The offset of the draw op.
    /// A morph draw picks `chunk` from a range, and blends it toward its second shape.
    std::uint32_t morph_first = 0;
    std::uint32_t morph_count = 0;
    float morph_weight = 0;
    std::uint8_t morph = 0;  ///< The callback's channel that set the weight; 0 for none.
    Branches branches = kNoBranches;
    std::uint8_t env_point_set = 0;
    scene::Float3 env_point{};

    /// A vertex of the chunk, where the draw puts it.
    scene::Vertex place(const scene::Vertex& vertex) const;

    /// The fog colour counts only where there is fog.
    bool operator==(const Draw& other) const;
};

/// A weight limited to 0..1; 0 for a NaN.
constexpr float clamp_weight(float weight) {
    return weight > 0 ? std::min(weight, 1.0f) : 0;
}

/// Which of a run of shapes a weight selects, and how far that one is morphed.
struct MorphStep {
    std::uint32_t index;
    float weight;
};

/// `count` is at least 1.
constexpr MorphStep morph_step(float weight, std::size_t count) {
    const float scaled = clamp_weight(weight) * static_cast<float>(count);
    const auto index = std::min(static_cast<std::size_t>(scaled), count - 1);
    return {static_cast<std::uint32_t>(index), scaled - static_cast<float>(index)};
}

}  // namespace trov::zvm1
