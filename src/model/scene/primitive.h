#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace trov::scene {

using Float2 = std::array<float, 2>;
using Float3 = std::array<float, 3>;
using Float4 = std::array<float, 4>;

/// The bits of `Primitive::flags`.
constexpr std::uint32_t kAlphaBlend = 0x1;
constexpr std::uint32_t kAdd = 0x2;
constexpr std::uint32_t kAlphaTest = 0x4;
constexpr std::uint32_t kDoubleSided = 0x8;
constexpr std::uint32_t kEnvironmentMap = 0x10;
constexpr std::uint32_t kUnlit = 0x20;
constexpr std::uint32_t kNoDepthWrite = 0x40;
constexpr std::uint32_t kPaint = 0x80;
constexpr std::uint32_t kBlendBelowCutoff = 0x100;  ///< What the alpha test rejects is blended.
constexpr std::uint32_t kMultiplyBehind = 0x200;    ///< Scales what is behind by the source alpha.
constexpr std::uint32_t kFrameAlphaOnly = 0x400;
constexpr std::uint32_t kKeepFrameAlpha = 0x800;
constexpr std::uint32_t kAddByFrameAlpha = 0x1000;
constexpr std::uint32_t kVertexColor2x = 0x2000;  ///< A vertex colour of 128 is full intensity.
constexpr std::uint32_t kDepthOnly = 0x4000;
constexpr std::uint32_t kBelowFrameAlpha = 0x8000;  ///< The draw tested the frame's alpha.
constexpr std::uint32_t kGlass = 0x10000;
constexpr std::uint32_t kOverlay = 0x20000;  ///< A decal in the plane of the surface beneath.
constexpr std::uint32_t kClampU = 0x40000;   ///< Every u lies within the texture.
constexpr std::uint32_t kClampV = 0x80000;

/// How each flag is written as text; entry k names bit k.
inline constexpr std::array<std::string_view, 20> kFlagNames = {
    "alphaBlend",
    "add",
    "alphaTest",
    "doubleSided",
    "environmentMap",
    "unlit",
    "noDepthWrite",
    "paint",
    "blendBelowCutoff",
    "multiplyBehind",
    "frameAlphaOnly",
    "keepFrameAlpha",
    "addByFrameAlpha",
    "vertexColor2x",
    "depthOnly",
    "belowFrameAlpha",
    "glass",
    "overlay",
    "clampU",
    "clampV",
};

struct Material {
    Float3 ambient{0.2f, 0.2f, 0.2f};
    Float3 diffuse{0.8f, 0.8f, 0.8f};
    Float3 specular{};
    Float3 emission{};
    Float3 lamp_emission{};
    float shininess = 0;
    float scale = 1;
    bool enabled = false;  ///< When clear the primitive is not lit and the rest is ignored.
    bool local_viewer = false;

    bool operator==(const Material&) const = default;
};

/// Environment-map parameters.
struct Environment {
    bool rows = false;  ///< `c0` and `c1` apply.
    Float3 c0{1, 1, 1};
    Float3 c1{};
    std::uint8_t kind = 0;
    bool point_set = false;
    Float3 point{};      ///< In model space.
    Float2 alpha{1, 0};  ///< The alphas that go with `c0` and `c1`.

    bool operator==(const Environment&) const = default;
};

/// The pass drawn beneath a primitive.
struct Under {
    float ref = -1;  ///< Its alpha reference; -1 for none.
    float alpha = 0;

    bool operator==(const Under&) const = default;
};

struct Fog {
    bool enabled = false;
    Float3 colour{};

    bool operator==(const Fog&) const = default;
};

/// A run of a mesh's indices drawn with one texture and one render state.
struct Primitive {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::int32_t texture = -1;  ///< Index into the model's textures; -1 draws untextured.
    std::uint32_t flags = 0;
    float alpha_ref = -1;  ///< 0..1; -1 for none.
    Material material;
    Environment environment;
    Under under;
    Float4 uv_region{};  ///< u0, v0, u1, v1 of the part of the texture in use; all zero for all.
    Fog fog;
    std::int32_t native_index = -1;  ///< The producer's record that this came from; -1 for none.

    bool has(std::uint32_t flag) const { return (flags & flag) != 0; }
    bool operator==(const Primitive&) const = default;
};

}  // namespace trov::scene
