/*
 * Collects coloured, optionally textured triangles for screen effects and plays them back through
 * SDL's 2D renderer. Shapes end up in add_appended, which checks them, shifts their indices to the
 * shared vertex list and either lengthens the last run or starts another. A run is a stretch of
 * `indices` with one sprite, blend mode and repeat count, and submit_2d draws the runs in the
 * order they were added. SpriteTexture holds the picture itself, once for each of the two
 * renderers.
 */
#include "render/draw/screen_batch.h"

#include <SDL3/SDL_render.h>

#include <algorithm>

#include "core/log/log.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/uploads/uploader.h"

namespace trov::render {
namespace {

sdl::Texture make_sprite_2d(SDL_Renderer* renderer, Size size, const std::uint32_t* pixels) {
    const auto width = static_cast<std::uint32_t>(size.width);
    const auto height = static_cast<std::uint32_t>(size.height);
    auto texture =
        sdl::upload_texture(renderer, width, height, {pixels, std::size_t{width} * height});
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_ADD);
    }
    return texture;
}

Owned<SDL_GPUTexture> make_sprite_3d(GpuContext& context, Size size, const std::uint32_t* pixels) {
    Uploader uploader(context.device());
    auto texture = uploader.texture_rgba(static_cast<std::uint32_t>(size.width),
                                         static_cast<std::uint32_t>(size.height), pixels, false);
    // The texture counts only once its upload has been submitted; otherwise it is let go here and
    // the caller gets an empty handle.
    if (texture && uploader.submit()) {
        return texture;
    }
    log_message(LogLevel::warning, "Sprite texture %dx%d: %s", size.width, size.height,
                SDL_GetError());
    return {};
}

// Writes out one vertex per index, because submit_run draws without an index list. The depth `z`
// has no place in an SDL_Vertex and is left behind.
std::vector<SDL_Vertex> vertices_of(const ScreenBatch& batch, const ScreenBatch::Run& run) {
    const std::size_t end = std::min(std::size_t{run.first} + run.count, batch.indices.size());
    std::vector<SDL_Vertex> vertices;
    for (std::size_t at = run.first; at < end; ++at) {
        const ScreenBatch::Vertex& v = batch.vertices[batch.indices[at]];
        vertices.push_back({{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
    }
    return vertices;
}

void submit_run(SDL_Renderer* renderer, const ScreenBatch& batch, const ScreenBatch::Run& run) {
    const std::vector<SDL_Vertex> vertices = vertices_of(batch, run);
    SDL_Texture* texture = run.sprite ? run.sprite->texture.get() : nullptr;
    const SDL_BlendMode blend =
        run.mode == BlendMode::alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD;
    // SDL blends textured geometry by the texture's mode and untextured geometry by the renderer's
    // draw mode, so both are set.
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
    }
    SDL_SetRenderDrawBlendMode(renderer, blend);
    for (int pass = 0; pass < run.repeat; ++pass) {
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           nullptr, 0);
    }
    // Back to the mode that make_sprite_2d gave it, so a sprite's state doesn't depend on the last
    // run that used it.
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    }
}

}  // namespace

bool SpriteTexture::create(SDL_Renderer* renderer, GpuContext* context, int width, int height,
                           const std::uint32_t* pixels) {
    // Released before the checks, so a failed call leaves an empty sprite and not the previous
    // picture.
    release();
    const Size size{width, height};
    if (!size.positive() || !pixels) {
        return false;
    }
    if (renderer) {
        texture = make_sprite_2d(renderer, size, pixels);
    }
    if (context) {
        gpu_texture = make_sprite_3d(*context, size, pixels);
    }
    return texture || gpu_texture;
}

void ScreenBatch::add(const SpriteTexture* sprite, std::span<const Vertex> corners,
                      std::span<const std::uint32_t> triangles, int repeat, BlendMode mode) {
    // Noted before the insert, as the new corners start here. `corners` must not point into
    // `vertices`, since a vector can't insert a range of its own elements.
    const std::size_t first_corner = vertices.size();
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    add_appended(sprite, first_corner, triangles, repeat, mode);
}

void ScreenBatch::add_appended(const SpriteTexture* sprite, std::size_t first_corner,
                               std::span<const std::uint32_t> triangles, int repeat,
                               BlendMode mode) {
    if (vertices.size() <= first_corner || triangles.size() < 3 || repeat < 1) {
        // Takes back the corners of a rejected shape. The minimum keeps the resize from growing
        // the list when `first_corner` lies past its end.
        vertices.resize(std::min(first_corner, vertices.size()));
        return;
    }
    const auto base = static_cast<std::uint32_t>(first_corner);
    const auto first = static_cast<std::uint32_t>(indices.size());
    const auto last_corner = static_cast<std::uint32_t>(vertices.size() - first_corner - 1);
    const auto count = static_cast<std::uint32_t>(triangles.size() / 3 * 3);
    // Indices are held to the last corner before they are shifted: with 4 corners from 100 on,
    // index 9 becomes 103. Leftover indices are cut, so 8 of them give 6.
    for (const std::uint32_t index : triangles.first(count)) {
        indices.push_back(base + std::min(index, last_corner));
    }

    // Only the last run may grow, which keeps the drawing order. A run at 0 with 6 indices,
    // followed by a like shape at 6, becomes one of 12; a gap between them starts a new run.
    Run* last = runs.empty() ? nullptr : &runs.back();
    if (last && last->sprite == sprite && last->repeat == repeat && last->mode == mode &&
        last->first + last->count == first) {
        last->count += count;
    } else {
        runs.push_back({sprite, first, count, repeat, mode});
    }
}

void ScreenBatch::add_rect(const SpriteTexture* sprite, const SDL_FRect& area,
                           const std::array<float, 4>& color) {
    // The same 0 to 1 pair places the corner and picks the texture coordinate: with x 10 and width
    // 20, u = 1 lands at 30. `z` keeps its default.
    const auto corner = [&](float u, float v) {
        return Vertex{
            area.x + u * area.w, area.y + v * area.h, color[0], color[1], color[2], color[3], u, v};
    };
    const Vertex corners[] = {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)};
    constexpr std::uint32_t kTriangles[] = {0, 1, 2, 1, 3, 2};
    add(sprite, corners, kTriangles, 1, BlendMode::additive);
}

ScreenBatch::Room& ScreenBatch::Room::operator+=(const Room& other) {
    vertices += other.vertices;
    indices += other.indices;
    runs += other.runs;
    return *this;
}

ScreenBatch::Room ScreenBatch::Room::operator*(std::size_t times) const {
    return {vertices * times, indices * times, runs * times};
}

// The room is a total, not an addition to what the lists already hold.
void ScreenBatch::reserve(const Room& room) {
    vertices.reserve(room.vertices);
    indices.reserve(room.indices);
    runs.reserve(room.runs);
}

// `rect` is left as it was.
void ScreenBatch::clear() {
    vertices.clear();
    indices.clear();
    runs.clear();
}

void submit_2d(SDL_Renderer* renderer, const ScreenBatch& batch) {
    if (batch.empty()) {
        return;
    }
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &previous);
    for (const ScreenBatch::Run& run : batch.runs) {
        submit_run(renderer, batch, run);
    }
    SDL_SetRenderDrawBlendMode(renderer, previous);
}

}  // namespace trov::render
