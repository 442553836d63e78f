#pragma once

#include <optional>

#include "render/encode/uniforms.h"
#include "render/encode/visible.h"

// From one primitive of one visible mesh to the pipeline key and the uniforms that draw it.

namespace trov::render {

/// Which share of its fragments a range draws. Two kinds of range are drawn twice: once among
/// the opaque surfaces and once among the blended ones.
enum class RangePart {
    whole,
    above_cutoff,     ///< A soft cut-out's solid middle, with depth writes.
    below_cutoff,     ///< Its soft edge.
    under_reference,  ///< A reflection where its mask is at or below the reference.
    over_reference,   ///< The rest of that reflection.
};

/// What stays the same for every range of one encoding.
struct EncodeState {
    const SceneView& scene;
    bool mask_pass = false;
    bool clipping = false;  ///< Replacements for dropped triangles are at hand.
    /// The sample count, when an item can be drawn into half of the samples; else 0.
    int split_samples = 0;
    float anisotropy = 1;

    const Mat4& env_view() const {
        return scene.options.use_env_matrix ? scene.options.env_matrix : scene.view;
    }
};

struct RangeDraw {
    const Visible& visible;
    const scene::Primitive& range;
    RangePart part = RangePart::whole;

    const DrawItem& item() const { return *visible.item; }
    /// The model's texture for this range, if it names one.
    const GpuModel::TextureSlot* slot() const;
    bool textured() const;
    /// Its texture is an environment map, read by a reflection in place of its coordinates.
    bool texture_is_environment() const;
    bool environment_per_vertex() const;
};

/// Nothing when the range is left out.
std::optional<PipelineKey> range_key(const EncodeState& state, const RangeDraw& draw);

VertexUniforms vertex_uniforms(const EncodeState& state, const Visible& visible,
                               const Mat4& view_projection);

/// The part of the fragment block that the view alone decides.
FragmentUniforms view_uniforms(const EncodeState& state);
FragmentUniforms range_uniforms(const EncodeState& state, const FragmentUniforms& view,
                                const RangeDraw& draw, const PipelineKey& key);

VertexLighting vertex_lighting(const EncodeState& state, const RangeDraw& draw,
                               const FragmentUniforms& fragment);

}  // namespace trov::render
