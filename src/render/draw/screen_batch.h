#pragma once

#include <SDL3/SDL_rect.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "render/gpu/device/handles.h"
#include "render/gpu/pipelines/pipeline_key.h"

namespace trov::render {

class GpuContext;

/// A small picture for screen effects, usable by the 2D renderer and inside a 3D view. It goes
/// before its renderer and context do. Main thread only.
struct SpriteTexture {
    sdl::Texture texture;
    Owned<SDL_GPUTexture> gpu_texture;

    /// Makes a texture for each of `renderer` and `context` that is given; true when one exists.
    bool create(SDL_Renderer* renderer, GpuContext* context, int width, int height,
                const std::uint32_t* pixels);
    void release() { *this = {}; }
};

/// One frame's screen-space triangles in window coordinates.
struct ScreenBatch {
    struct Vertex {
        float x = 0;
        float y = 0;
        float r = 1;
        float g = 1;
        float b = 1;
        float a = 1;
        float u = 0;
        float v = 0;
        float z = 1;  ///< Its depth inside a 3D view; 1 is nearest.
    };

    struct Run {
        const SpriteTexture* sprite = nullptr;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        int repeat = 1;  ///< How many times it is drawn.
        BlendMode mode = BlendMode::additive;
    };

    /// Room for so many corners, indices and runs.
    struct Room {
        std::size_t vertices = 0;
        std::size_t indices = 0;
        std::size_t runs = 0;

        Room& operator+=(const Room& other);
        Room operator*(std::size_t times) const;
    };

    SDL_FRect rect{};  ///< The window rectangle of the view that it belongs to.
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Run> runs;

    /// Adds whole triangles. An index past the given vertices stands for the last of them.
    void add(const SpriteTexture* sprite, std::span<const Vertex> corners,
             std::span<const std::uint32_t> triangles, int repeat, BlendMode mode);
    /// The same for corners that the caller has appended to `vertices` from `first_corner` on,
    /// which spares a list of their own; they are taken back where `add` would add nothing.
    void add_appended(const SpriteTexture* sprite, std::size_t first_corner,
                      std::span<const std::uint32_t> triangles, int repeat, BlendMode mode);
    /// The whole sprite, tinted and added to the picture.
    void add_rect(const SpriteTexture* sprite, const SDL_FRect& area,
                  const std::array<float, 4>& color);

    bool empty() const { return runs.empty(); }
    /// Empties the lists but keeps their room.
    void clear();
    void reserve(const Room& room);
};

/// Draws a batch through the 2D renderer, where every mode but `alpha` is additive.
void submit_2d(SDL_Renderer* renderer, const ScreenBatch& batch);

}  // namespace trov::render
