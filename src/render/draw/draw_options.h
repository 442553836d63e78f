#pragma once

#include <array>
#include <cstdint>

#include "render/gpu/device/handles.h"
#include "render/gpu/pipelines/pipeline_key.h"
#include "render/math/matrix.h"

namespace trov::render {

struct ScreenBatch;

/// A cube face mask with all six bits set.
constexpr unsigned kEveryFace = 0x3F;

enum class DebugMode : std::uint8_t {
    solid,
    outlined,
    outlines_only,  ///< Of the solid items only the `no_cull` ones remain.
};

enum class Accumulate : std::uint8_t {
    off,
    add,   ///< Averages this frame into the ones before it.
    show,  ///< Shows that average instead of drawing.
};

/// The settings of one view for one draw. What it points to outlives that draw.
struct DrawOptions {
    /// The console's colour grade: levels, then saturation, in whole bytes.
    struct PostGrade {
        using Table = std::array<std::array<std::uint8_t, 3>, 256>;

        bool on = false;
        float black = 0;
        float white = 1;
        Vec3 curve{0.5f, 0.5f, 0.5f};  ///< The bend of red, green and blue; 0.5 is straight.
        float saturation = 1;
        bool use_table = false;  ///< Takes the levels from `table` instead of the curve.
        Table table{};
    };

    /// A thin lens. Distances are in view units.
    struct DepthOfField {
        bool on = false;
        bool low = false;  ///< Blurs at the console's sizes whatever the view's size.
        float f_number = 10;
        float focal_mm = 35;
        float focus = 10;
        float far_limit = 1000;
    };

    DebugMode debug_mode = DebugMode::solid;
    int lod = 0;
    CullMode cull_mode = CullMode::none;
    bool cull_override = false;  ///< `cull_mode` replaces every primitive's own culling.
    Float4 clear_color{0.1f, 0.11f, 0.14f, 1};
    float view_opacity = 1;  ///< Of the finished picture over the screen.
    /// The picture's alpha records how much of the backdrop still shows.
    bool coverage_alpha = false;

    Vec3 sun_dir{0.45f, 0.8f, 0.4f};
    float shade_floor = 0.35f;  ///< Brightness facing away from the sun, without `full_lighting`.
    float alpha_ref = 0.5f;     ///< For alpha-tested primitives that have none of their own.
    float alpha_ref_blended = 0.02f;
    float reflection = 0.35f;     ///< Of environment-mapped primitives.
    float reflection_add = 0.4f;  ///< Of those that are also additive.
    bool full_lighting = false;   ///< Ambient and all lights instead of the `shade_floor` rule.
    float sheen_lift = 2;         ///< How far above the eye the sheen is seen from.
    Vec3 ambient{0.3f, 0.3f, 0.3f};
    Vec3 diffuse{1, 1, 1};
    Vec3 specular{0.7f, 0.7f, 0.7f};
    int light_count = 0;  ///< Lights besides the sun.
    std::array<Vec3, 3> light_dir;
    std::array<Vec3, 3> light_diffuse;
    std::array<Vec3, 3> light_specular;

    /// What is reflected: the sphere map, else the cube, else this gradient.
    Vec3 env_sky{0.35f, 0.55f, 0.85f};
    Vec3 env_horizon{0.75f, 0.78f, 0.82f};
    Vec3 env_ground{0.18f, 0.17f, 0.16f};
    float env_weight = 0;  ///< How much facing the eye darkens a reflection.
    SDL_GPUTexture* env_cube = nullptr;
    bool env_fisheye = false;
    float pano_scale = 4;
    float pano_offset = 0.25f;
    SDL_GPUTexture* env_sphere = nullptr;
    Mat4 env_matrix;  ///< Stands in for the view matrix in reflections, with `use_env_matrix`.
    bool use_env_matrix = false;

    bool color16 = false;  ///< Five bits a channel.
    float picture_level = 1;
    bool mirror = false;  ///< Swaps front and back faces.
    float near_drop = 0;  ///< Above 0: the near distance of `guard_clip` items.
    float far = 0;        ///< 0 or less: none.
    Float4 flat_color{0.55f, 0.95f, 0.55f, 1};
    bool frustum_cull = false;
    float draw_distance = 0;
    bool sort_blended = false;

    bool fog = false;
    Vec3 fog_color{0.7f, 0.75f, 0.8f};
    float fog_start = 300;
    float fog_end = 2000;
    float fog_amount = 1;
    bool vertex_fog = false;  ///< The console's fog instead of a linear ramp.

    PostGrade post_grade;
    bool hold_kept = false;  ///< Copies the kept frame into the held frame.
    float held_blend = 0;    ///< How strongly the held frame lies over the picture.
    float kept_blend = 0;
    bool keep_frame = false;  ///< This picture becomes the kept frame.

    bool bloom = false;
    bool bloom_tent = false;  ///< 2n - 1 taps an axis with tent weights instead of n equal ones.
    float bloom_threshold = 0;
    float bloom_radius = 0;  ///< As a fraction of the view's diagonal, as is the offset.
    float bloom_gain = 1;
    float bloom_strength = 0;
    Vec2 bloom_offset;
    int bloom_taps = 1;
    DepthOfField dof;

    /// Redraws parts of the scene; its texture coordinates are window positions.
    const ScreenBatch* screen_before = nullptr;
    const ScreenBatch* screen_after_scene = nullptr;
    const ScreenBatch* screen_after = nullptr;  ///< Over the graded picture.

    int fixed_width = 0;  ///< With `fixed_height`: the size to render at.
    int fixed_height = 0;
    bool nearest = false;          ///< Lays the picture over the screen unfiltered.
    bool present_flipped = false;  ///< Lays the picture over the screen flipped left to right.
    bool no_supersample = false;
    Accumulate accumulate = Accumulate::off;
    bool accumulate_only = false;  ///< With `Accumulate::add`: shows nothing.
};

}  // namespace trov::render
