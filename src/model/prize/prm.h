#pragma once

// Prize scenes: a model with its shadow and lights, and key frames that move it and the camera.

#include <array>
#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/scene/scene.h"

namespace trov::prm {

struct Light {
    scene::Float4 direction{};
    scene::Float4 diffuse{};
    scene::Float4 ambient{};
    scene::Float4 specular{};
};

/// Views the caller's bytes, which must outlive it. Time is counted in frames.
struct PrmFile {
    /// Flags: the track is one fixed key.
    static constexpr std::uint16_t kFixedView = 1;
    static constexpr std::uint16_t kFixedModel = 2;

    bool prm0 = false;  ///< The magic is "PRM0", not "PRZ0".
    float first_frame = 0;
    float last_frame = 0;
    float loop_frame = 0;  ///< Where the time goes on after the last frame.
    float fps = 0;
    std::uint16_t flags = 0;
    /// The depth of field the scene is shown with: the distance in focus (on above 1) and the
    /// radius of the lens.
    std::array<float, 2> display{};
    std::vector<scene::Matrix> view_keys;
    std::vector<scene::Matrix> model_keys;
    std::vector<Light> lights;
    ByteSpan model;  ///< A ZVM1 model: node 0 is the prize, node 1 its shadow.

    static bool is_prm(ByteSpan bytes);
    /// Throws FormatError.
    static PrmFile parse(ByteSpan bytes);

    /// The time after `dt` sixtieths of a second.
    float advance(float t, float dt) const;
    scene::Matrix view_at(float t) const;
    scene::Matrix model_at(float t) const;
};

/// A track at a time: rotations turn along the shorter arc, and all else blends linearly.
scene::Matrix sample(const std::vector<scene::Matrix>& keys, const PrmFile& file, float t);

/// `a` acts on a point first, then `b`.
scene::Matrix multiply(const scene::Matrix& a, const scene::Matrix& b);

/// Flattens a model along a light onto a plane just under y = 0, lower for each layer. False, with
/// `out` untouched, for a level light.
bool shadow_matrix(const Light& light, int layer, scene::Matrix& out);

}  // namespace trov::prm
