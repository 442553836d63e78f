#pragma once

#include <array>
#include <vector>

#include "core/bytes/bytes.h"
#include "render/draw/screen_batch.h"
#include "render/math/matrix.h"

namespace trov::race {

/// The little coloured meshes that are drawn over a bright light. Having none is valid.
struct Flare {
    struct Vertex {
        float x = 0, y = 0;
        float z = 0;  ///< Towards the eye.
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    struct Mesh {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    /// Reads "race/flare.bin"; no bytes give no meshes. Throws FormatError.
    static std::vector<Mesh> parse(ByteSpan file);
    void load(ByteSpan file) { meshes = parse(file); }

    /// A unit disc, white at its centre and clear at its rim. Callable from any thread.
    static const Mesh& disc_mesh();

    /// The most that one light's glow and halo add to a batch: every mesh of the flare, or a
    /// sprite's quad when it has none, and the halo's disc.
    render::ScreenBatch::Room glow_room() const;

    static std::uint32_t gs_color(const Vertex& vertex, Vec3 tint, float alpha);

    /// Adds a mesh whose centre lies at (x, y) in view space, `depth` in front of the eye. `z` is
    /// the depth at which it is drawn inside a 3D view.
    static void add_mesh(const Mesh& mesh, render::ScreenBatch& batch,
                         const render::Frustum& frustum, const SDL_FRect& rect, float x, float y,
                         float depth, float scale_x, float scale_y, Vec3 tint, float alpha,
                         float z);
    /// The same, with the mesh's x and y axes carried to (m0, m1) and (m2, m3).
    static void add_mesh(const Mesh& mesh, render::ScreenBatch& batch,
                         const render::Frustum& frustum, const SDL_FRect& rect, float x, float y,
                         float depth, const std::array<float, 4>& m, Vec3 tint, float alpha,
                         float z);

    /// Every mesh, in front of everything.
    void add(render::ScreenBatch& batch, const render::Frustum& frustum, const SDL_FRect& rect,
             float x, float y, float depth, float size, Vec3 tint, float alpha) const;

    std::vector<Mesh> meshes;
};

}  // namespace trov::race
