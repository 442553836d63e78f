#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace trov::render {

enum class BlendMode : std::uint8_t {
    opaque,
    alpha,
    additive,            ///< Weighted by the source's alpha.
    multiply,            ///< Scales what is behind by the source's alpha.
    add_by_frame_alpha,  ///< Additive, weighted by the target's alpha.
    mix_by_frame_alpha,
};

/// Front faces are counter-clockwise.
enum class CullMode : std::uint8_t { none, back, front };

/// Whether a draw puts its own alpha into the target.
enum class AlphaWrite : std::uint8_t { off, replace, only };

/// Everything that tells one graphics pipeline from another. The default draws opaque triangles.
struct PipelineKey {
    BlendMode blend = BlendMode::opaque;
    CullMode cull = CullMode::none;
    bool depth_write = false;
    bool lines = false;
    bool coverage = false;        ///< Alpha is written along with the colour.
    bool coverage_blend = false;  ///< The target's alpha keeps how much of the backdrop shows.
    AlphaWrite alpha = AlphaWrite::off;
    bool single = false;   ///< One sample and no depth target.
    bool clipped = false;  ///< Vertices clipped on the processor.
    bool spin_copy = false;
    bool spin_mask = false;  ///< Writes black.
    bool fx = false;
    bool resample = false;
    bool plain = false;
    bool gs_filter = false;
    bool depth_only = false;
    bool depth_reset = false;  ///< Writes depth whatever is there, and no colour.
    bool depth_bias = false;
    bool float_target = false;  ///< The target has the context's `color_format`.
    bool half_samples = false;

    auto operator<=>(const PipelineKey&) const = default;
};

/// The pipelines that the game is known to use, the most urgent first. `half_samples` adds those
/// that draw a ghost car into every other sample.
std::vector<PipelineKey> keys_to_warm(bool half_samples);

}  // namespace trov::render
