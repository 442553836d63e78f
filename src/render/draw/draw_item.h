#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/gpu/device/handles.h"
#include "render/gpu/pipelines/pipeline_key.h"
#include "render/math/matrix.h"

namespace trov::render {

class GpuModel;

/// Values of `lod` that are not a level.
constexpr int kEveryLod = -1;
constexpr int kViewLod = -2;

/// The lights of one item. With a `count` below 1 only the ambient colour lights it.
struct ItemLights {
    int count = 0;
    Vec3 ambient;
    std::array<Vec3, 4> dir;  ///< Towards each light, in world space.
    std::array<Vec3, 4> diffuse;
    std::array<Vec3, 4> specular;
};

enum class WheelBlur : std::uint8_t {
    none,
    tread,  ///< Eight taps along u.
    rim,    ///< Sixteen turns about the texture's centre.
};

enum class BlendOverride : std::uint8_t { none, mix_by_frame_alpha, add_by_frame_alpha };

enum class SampleHalf : std::uint8_t { all, even, odd };

/// One model placed in the world for one draw. What it points to outlives that draw.
struct DrawItem {
    const GpuModel* model = nullptr;
    Mat4 matrix;
    int lod = kViewLod;
    /// Never culled, fogged, outlined or cut at the far distance.
    bool no_cull = false;
    /// Like `no_cull`, and drawn before everything else without writing depth.
    bool sky = false;
    float draw_distance = -1;  ///< Negative: the view's. Zero: no limit.
    float opacity = 1;         ///< Below 1 everything of the item is blended.
    float brightness = 1;
    bool env_maps = false;  ///< Lets textured primitives use their environment mapping.
    float ambient_scale = 1;
    float diffuse_scale = 1;
    float specular_scale = 1;
    float reflection_scale = 1;
    const ItemLights* lights = nullptr;  ///< Null: the view's lights.

    /// A run of ordered items draws its blended parts right after its opaque ones, in list order.
    bool ordered = false;
    bool ordered_continue = false;   ///< Joins the run of the ordered item before it.
    bool depth_clear_after = false;  ///< Resets the depth after the run that this item ends.
    /// The item's primitives write, and blend by, the picture's alpha as their flags ask.
    bool dest_alpha = false;

    /// The near and far distances are divided by the product of these two.
    float scale = 1;
    float distance_scale = 1;
    float emission_scale = 0;  ///< How much of the materials' lamp emission shows.

    SDL_GPUTexture* texture = nullptr;  ///< Replaces every primitive's texture.
    /// Reads `texture` with the console's filter; `blur_steps` then holds its width and height.
    bool gs_filter = false;
    BlendOverride blend_override = BlendOverride::none;  ///< For primitives that blend.
    CullMode cull_marked = CullMode::none;               ///< For double-sided primitives.
    bool hide_marked = false;                            ///< Leaves out the glass.
    bool after_scene = false;                            ///< Drawn after depth of field and bloom.
    int color_level = 128;                               ///< In 128ths.

    WheelBlur wheel_blur = WheelBlur::none;
    float blur_lod = 0;         ///< The mip level of the rim blur.
    float blur_alpha_ref = -1;  ///< For blurred primitives without a reference of their own.
    Float4 blur_steps{};        ///< Offsets in u for the tread, angles for the rim.
    float spin_angle = 0;       ///< The turn in one frame, which the spin copies spread over.
    bool spin_mask = false;     ///< Not drawn: marks where spin copies are smoothed.

    bool no_fog = false;
    bool far_drop = false;  ///< Vanishes whole once any mesh reaches past the far distance.
    /// Triangles that leave the guard band are dropped, and redrawn clipped when the model keeps
    /// a processor copy.
    bool guard_clip = false;
    const std::vector<std::uint16_t>* nodes = nullptr;  ///< Only these nodes, in this order.
    float fade = 1;                                     ///< Below 1 dissolves by ordered dither.
    SampleHalf sample_half = SampleHalf::all;           ///< Cross-fades two models under MSAA.
};

}  // namespace trov::render
