// What each field of a PipelineKey means to the GPU.

#include <cstddef>

#include "core/log/log.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/pipelines/pipeline_state.h"
#include "render/gpu/pipelines/vertex_layout.h"
#include "render/gpu/uploads/resources.h"

namespace trov::render {
namespace {

using Stage = GpuContext::Stage;

constexpr SDL_GPUBlendFactor kZero = SDL_GPU_BLENDFACTOR_ZERO;
constexpr SDL_GPUBlendFactor kOne = SDL_GPU_BLENDFACTOR_ONE;
constexpr SDL_GPUBlendFactor kSourceAlpha = SDL_GPU_BLENDFACTOR_SRC_ALPHA;
constexpr SDL_GPUBlendFactor kSourceRest = SDL_GPU_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
// In these names "frame" is what SDL calls the destination: the value already in the target.
constexpr SDL_GPUBlendFactor kFrameAlpha = SDL_GPU_BLENDFACTOR_DST_ALPHA;
constexpr SDL_GPUBlendFactor kFrameRest = SDL_GPU_BLENDFACTOR_ONE_MINUS_DST_ALPHA;

constexpr SDL_GPUColorComponentFlags kRgb =
    SDL_GPU_COLORCOMPONENT_R | SDL_GPU_COLORCOMPONENT_G | SDL_GPU_COLORCOMPONENT_B;
constexpr SDL_GPUColorComponentFlags kRgba = kRgb | SDL_GPU_COLORCOMPONENT_A;

// Each channel becomes source x source factor + frame x frame factor. `backdrop` is no GPU setting
// of its own; it takes the place of `frame_alpha` when the key has `coverage_blend`.
struct BlendFactors {
    SDL_GPUBlendFactor source_color;
    SDL_GPUBlendFactor frame_color;
    SDL_GPUBlendFactor source_alpha;
    SDL_GPUBlendFactor frame_alpha;
    SDL_GPUBlendFactor backdrop;  ///< How much of what lies behind the view stays visible.
};

/// By `BlendMode`.
constexpr BlendFactors kBlendFactors[] = {
    {kOne, kZero, kOne, kZero, kZero},
    {kSourceAlpha, kSourceRest, kOne, kSourceRest, kSourceRest},
    {kSourceAlpha, kOne, kZero, kOne, kOne},
    {kZero, kSourceAlpha, kZero, kOne, kSourceAlpha},
    {kFrameAlpha, kOne, kZero, kOne, kOne},
    {kFrameAlpha, kFrameRest, kZero, kOne, kOne},
};

BlendFactors blend_factors(const PipelineKey& key) {
    // With every factor zero the result is black whatever the shader returns.
    if (key.spin_mask) {
        return {kZero, kZero, kZero, kZero, kZero};
    }
    // The rows of the table must stay in the order of `BlendMode`, whose value is the index.
    BlendFactors factors = kBlendFactors[static_cast<std::size_t>(key.blend)];
    // Stores the shader's alpha unchanged. This is tested first, so it wins over `coverage_blend`.
    if (key.alpha != AlphaWrite::off) {
        factors.source_alpha = kOne;
        factors.frame_alpha = kZero;
    } else if (key.coverage_blend) {
        // The target's alpha is only scaled by what the draw lets through. With alpha blending and
        // a source alpha of 0.25, a stored 0.8 becomes 0.8 x 0.75 = 0.6; an opaque draw makes it 0
        // and an additive one leaves it.
        factors.source_alpha = kZero;
        factors.frame_alpha = factors.backdrop;
    }
    return factors;
}

// The order of the tests decides between switches that are set together: a depth-only key with
// coverage still writes no colour, and a spin mask leaves the target's alpha as it was.
SDL_GPUColorComponentFlags write_mask(const PipelineKey& key) {
    if (key.depth_reset) {
        return 0;
    }
    if (key.spin_mask) {
        return kRgb;
    }
    if (key.depth_only) {
        return 0;
    }
    if (key.alpha == AlphaWrite::only) {
        return SDL_GPU_COLORCOMPONENT_A;
    }
    return key.coverage || key.coverage_blend || key.alpha != AlphaWrite::off ? kRgba : kRgb;
}

SDL_GPUColorTargetBlendState blend_state(const PipelineKey& key) {
    const BlendFactors factors = blend_factors(key);
    SDL_GPUColorTargetBlendState state{};
    // An opaque key needs blending only when its factors do more than copy the source: the mask
    // needs its zeros, and `coverage_blend` has to read the target's alpha.
    state.enable_blend = !key.depth_reset && (key.blend != BlendMode::opaque || key.spin_mask ||
                                              key.coverage_blend || key.alpha != AlphaWrite::off);
    state.src_color_blendfactor = factors.source_color;
    state.dst_color_blendfactor = factors.frame_color;
    state.src_alpha_blendfactor = factors.source_alpha;
    state.dst_alpha_blendfactor = factors.frame_alpha;
    state.color_blend_op = SDL_GPU_BLENDOP_ADD;
    state.alpha_blend_op = SDL_GPU_BLENDOP_ADD;
    // The mask counts only with this switch on; otherwise all four channels would be written.
    state.enable_color_write_mask = true;
    state.color_write_mask = write_mask(key);
    return state;
}

Stage vertex_stage(const PipelineKey& key) {
    // Clipped vertices have a layout of their own and need the matching shader, so this comes
    // before `spin_copy`.
    if (key.clipped) {
        return Stage::model_clip_vert;
    }
    return key.spin_copy ? Stage::model_vert_copy : Stage::model_vert;
}

// The first switch that is set wins, so the order of the rows matters: a key with `gs_filter` and
// `plain` gets the filter, one with `plain` and `clipped` the plain shader. `depth_only` has no
// row; such a key runs the shader its other switches pick, and the write mask keeps its colour
// out.
Stage fragment_stage(const PipelineKey& key) {
    const std::pair<bool, Stage> by_rank[] = {
        {key.depth_reset, Stage::no_color_frag},
        {key.spin_copy, Stage::model_frag_copy},
        {key.resample, Stage::model_frag_resample},
        {key.half_samples, Stage::model_frag_half},
        {key.fx, Stage::model_frag_fx},
        {key.gs_filter, Stage::model_frag_filter},
        {key.plain, Stage::model_frag_plain},
    };
    for (const auto& [wanted, stage] : by_rank) {
        if (wanted) {
            return stage;
        }
    }
    return Stage::model_frag;
}

// A location is the number of attributes added before it, so the order of the calls must match the
// shader inputs. An ordinary vertex uses 0 to 3; a clipped one uses 0 to 11 for its three corners
// and 12 for the weights.
std::vector<SDL_GPUVertexAttribute> vertex_attributes(bool clipped) {
    std::vector<SDL_GPUVertexAttribute> attributes;
    const auto add = [&](SDL_GPUVertexElementFormat format, std::size_t offset) {
        attributes.push_back(
            {static_cast<Uint32>(attributes.size()), 0, format, static_cast<Uint32>(offset)});
    };
    for (std::size_t corner = 0; corner < (clipped ? 3u : 1u); ++corner) {
        // Counts on the three corners lying back to back at the start of `ClippedVertex`.
        const std::size_t base = corner * sizeof(scene::Vertex);
        add(SDL_GPU_VERTEXELEMENTFORMAT_FLOAT3, base + offsetof(scene::Vertex, position));
        add(SDL_GPU_VERTEXELEMENTFORMAT_FLOAT3, base + offsetof(scene::Vertex, normal));
        add(SDL_GPU_VERTEXELEMENTFORMAT_FLOAT2, base + offsetof(scene::Vertex, uv));
        add(SDL_GPU_VERTEXELEMENTFORMAT_UBYTE4_NORM, base + offsetof(scene::Vertex, colour));
    }
    if (clipped) {
        add(SDL_GPU_VERTEXELEMENTFORMAT_FLOAT3, offsetof(ClippedVertex, weights));
    }
    return attributes;
}

// The constant bias is counted in the smallest steps of the depth format, and these differ in
// size. Two steps of D24 are about 0.00000012. A step of D32_FLOAT shrinks with the depth value:
// for depths from 0.5 to 1, 64 steps are about 0.0000038.
float depth_bias_steps(SDL_GPUTextureFormat depth_format) {
    if (depth_format == SDL_GPU_TEXTUREFORMAT_D32_FLOAT) {
        return 64;
    }
    return depth_format == SDL_GPU_TEXTUREFORMAT_D24_UNORM ? 2 : 1;
}

SDL_GPURasterizerState rasterizer_state(const PipelineKey& key, SDL_GPUTextureFormat depth_format) {
    SDL_GPURasterizerState state{};
    state.fill_mode = SDL_GPU_FILLMODE_FILL;
    state.front_face = SDL_GPU_FRONTFACE_COUNTER_CLOCKWISE;
    state.cull_mode = SDL_GPU_CULLMODE_NONE;
    // Lines have no faces to cull, so the key's cull mode is ignored for them.
    if (!key.lines && key.cull != CullMode::none) {
        state.cull_mode =
            key.cull == CullMode::back ? SDL_GPU_CULLMODE_BACK : SDL_GPU_CULLMODE_FRONT;
    }
    state.enable_depth_clip = true;
    // Larger depth is nearer here, so a positive bias pulls the surface towards the viewer and
    // lets it win over the one it lies on. The slope factor adds more where the surface is seen at
    // a steep angle.
    if (key.depth_bias) {
        state.enable_depth_bias = true;
        state.depth_bias_constant_factor = depth_bias_steps(depth_format);
        state.depth_bias_slope_factor = 0.0625f;
    }
    return state;
}

// Depth is reversed: near is 1 and far is 0.
SDL_GPUDepthStencilState depth_state(const PipelineKey& key) {
    SDL_GPUDepthStencilState state{};
    // Equality passes, so a surface can be drawn again at the same depth. A reset uses ALWAYS with
    // the test left on, because a GPU writes no depth while the test is off.
    state.compare_op =
        key.depth_reset ? SDL_GPU_COMPAREOP_ALWAYS : SDL_GPU_COMPAREOP_GREATER_OR_EQUAL;
    state.enable_depth_test = !key.single;
    // A spin mask writes no depth even if its key asks for it.
    state.enable_depth_write = (key.depth_write || key.depth_reset) && !key.spin_mask;
    return state;
}

}  // namespace

Owned<SDL_GPUGraphicsPipeline> create_pipeline(const GpuContext& context, const PipelineKey& key) {
    // `info` only points to the attributes, the buffer description and the target, so these locals
    // must live until SDL has created the pipeline.
    const std::vector<SDL_GPUVertexAttribute> attributes = vertex_attributes(key.clipped);
    SDL_GPUVertexBufferDescription vertices{};
    vertices.pitch = key.clipped ? sizeof(ClippedVertex) : sizeof(scene::Vertex);
    vertices.input_rate = SDL_GPU_VERTEXINPUTRATE_VERTEX;
    const SDL_GPUColorTargetDescription target{key.float_target ? context.color_format() : kRgba8,
                                               blend_state(key)};

    SDL_GPUGraphicsPipelineCreateInfo info{};
    info.vertex_shader = context.shader(vertex_stage(key));
    info.fragment_shader = context.shader(fragment_stage(key));
    info.vertex_input_state = {&vertices, 1, attributes.data(),
                               static_cast<Uint32>(attributes.size())};
    info.primitive_type =
        key.lines ? SDL_GPU_PRIMITIVETYPE_LINELIST : SDL_GPU_PRIMITIVETYPE_TRIANGLELIST;
    info.rasterizer_state = rasterizer_state(key, context.depth_format());
    // The sample count and the formats are fixed into the pipeline here. They must match the
    // render pass, so a stored pipeline no longer fits after the context changes one of them.
    info.multisample_state.sample_count = key.single ? SDL_GPU_SAMPLECOUNT_1 : context.msaa_level();
    info.depth_stencil_state = depth_state(key);
    info.target_info.color_target_descriptions = &target;
    info.target_info.num_color_targets = 1;
    info.target_info.depth_stencil_format = context.depth_format();
    info.target_info.has_depth_stencil_target = !key.single;

    SDL_GPUGraphicsPipeline* pipeline = nullptr;
    if (info.vertex_shader && info.fragment_shader) {
        pipeline = SDL_CreateGPUGraphicsPipeline(context.device(), &info);
    } else {
        // Gives the warning below its reason; otherwise it would print whatever error SDL had
        // last.
        SDL_SetError("a shader is missing");
    }
    if (!pipeline) {
        log_message(LogLevel::warning, "Pipeline creation failed: %s", SDL_GetError());
    }
    // A null pipeline is wrapped as well; a unique_ptr does not call its deleter for null.
    return own(context.device(), pipeline);
}

}  // namespace trov::render
