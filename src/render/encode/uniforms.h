#pragma once

#include <array>

#include "render/math/matrix.h"

// The uniform blocks of the model programs. shaders/vertex_work.glsl and
// shaders/fragment_inputs.glsl declare the same members and say what each component holds.
// `VertexUniforms::far_clip` and `FragmentUniforms::picture` keep 0 in w: the programs read
// every member at that index (the shaders say why).

namespace trov::render {

struct VertexUniforms {
    Mat4 mvp;
    Mat4 model;
    Mat4 normal_mat;
    Float4 view_z{};
    Float4 fog{};
    Float4 far_clip{};
    Float4 spin_axis{};
    Float4 spin_pivot{};
};
static_assert(sizeof(VertexUniforms) == 272);

/// The work done for each vertex, in `VertexLighting::eye_dir`'s w.
namespace vertex_mode {
constexpr float kLights = 1;
constexpr float kSheen = 2;
constexpr float kSphereMap = 3;
constexpr float kPanorama = 4;
}  // namespace vertex_mode

struct VertexLighting {
    Float4 eye_dir{};
    std::array<Float4, 4> light_dir{};
    std::array<Float4, 4> light_diffuse{};
    std::array<Float4, 4> light_specular{};
    Float4 light_ambient{};
    Float4 mat_ambient{};
    Float4 mat_diffuse{};
    Float4 mat_specular{};
    Float4 mat_emission{};
    std::array<Float4, 3> env_rows{};
    Float4 env_c0{};
    Float4 env_c1{};
    Float4 env_pano{};
    Float4 vertex_color{};
};
static_assert(sizeof(VertexLighting) == 400);

/// Values of `ShadingParams::mode`.
namespace shading {
constexpr float kTextured = 0;
constexpr float kFlat = 1;
constexpr float kSheen = 2;
constexpr float kReflection = 3;
constexpr float kSphereReflection = 4;
constexpr float kPictureCopy = 5;
constexpr float kResample = 6;
}  // namespace shading

/// Added to an alpha reference, it keeps exactly what the reference would reject.
constexpr float kInvertedAlphaTest = 2;

struct ShadingParams {
    float alpha_ref = -1;
    float unlit = 1;
    float reflection = 0;
    float mode = shading::kTextured;
};

struct ExtraLight {
    Float4 dir{};
    Float4 diffuse{};
    Float4 specular{};
};

/// The default draws a texture as it is.
struct FragmentUniforms {
    Float4 light_dir{};
    Float4 camera_pos{};
    ShadingParams params;
    Float4 flat_color{};
    Float4 fog_color{};
    Float4 fog_params{};
    Float4 tint{1, 1, 1, 1};
    Float4 view_row0{};
    Float4 view_row1{};
    Float4 grade{};
    Float4 light_ambient{};
    Float4 light_diffuse{};
    Float4 env_sky{};
    Float4 env_horizon{};
    Float4 env_ground{};
    Float4 light_specular{};
    Float4 mat_ambient{};
    Float4 mat_diffuse{};
    Float4 mat_specular{};
    Float4 mat_emission{};
    std::array<ExtraLight, 3> extra_lights{};  ///< Lights 2 to 4.
    Float4 grade2{};
    Float4 env_c0{};
    Float4 env_c1{};
    Float4 output_mode{};
    Float4 wheel_blur{};
    Float4 wheel_steps{};
    Float4 uv_region{};
    Float4 picture{};
};
static_assert(sizeof(FragmentUniforms) == 592);

/// A switch as the programs read it.
constexpr float on_if(bool condition) {
    return condition ? 1.0f : 0.0f;
}

}  // namespace trov::render
