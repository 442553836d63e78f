#pragma once

#include <SDL3/SDL_rect.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "render/draw/draw_item.h"
#include "render/draw/draw_options.h"
#include "render/encode/render_pass.h"

namespace trov::render {

class GpuContext;
struct Frame;

/// One 3D view on the screen. It draws a list of items into targets of its own, which follow the
/// view's size and the context's settings, and lays the picture into a rectangle of the 2D
/// renderer. Failures are logged. Main thread only; it goes before its context.
class View3D {
public:
    explicit View3D(GpuContext& context);
    ~View3D();

    /// False when the targets or a command buffer could not be had.
    bool draw(SDL_Renderer* renderer, const SDL_FRect& rect, const Mat4& view,
              const Mat4& projection, Vec3 eye, std::span<const DrawItem> items,
              const DrawOptions& options);

    /// Takes the room that a first picture of `items` (or of fewer of their meshes) takes in the
    /// view's lists, so that it allocates nothing there; its targets are made when it is drawn.
    void take_room(std::span<const DrawItem> items);

    /// Draws the faces of the environment cube whose bits are set: +x, -x, +y, -y, +z, -z.
    /// This and `render_offscreen` return a texture that the view keeps, or null.
    SDL_GPUTexture* render_env_cube(Vec3 centre, std::span<const DrawItem> items,
                                    const DrawOptions& options, int size,
                                    unsigned face_mask = kEveryFace);
    /// Draws into one of four slots (0 to 3), without any later pass.
    SDL_GPUTexture* render_offscreen(int slot, int width, int height, const Mat4& view,
                                     const Mat4& projection, Vec3 eye,
                                     std::span<const DrawItem> items, const DrawOptions& options);
    /// Draws into the caller's RGBA8 colour target of that size, without any later pass.
    bool draw_to(SDL_GPUTexture* texture, int width, int height, const Mat4& view,
                 const Mat4& projection, Vec3 eye, std::span<const DrawItem> items,
                 const DrawOptions& options);

    /// The last picture as opaque RGBA pixels. It waits for the GPU.
    bool read_picture(std::vector<std::uint32_t>& pixels, int& width, int& height);
    /// Arms a capture of coming frames from TROV_CAPTURE3D=start,count,path.
    void capture_from_env();

    /// The size of the last picture; 0 by 0 until the first.
    Size view_size() const;
    Size target_size() const;
    /// Of the last `draw` or `draw_to`.
    const FrameCounters& counters() const { return counters_; }
    /// Null until `render_env_cube` has made it.
    SDL_GPUTexture* env_cube() const;

    /// How many pictures `Accumulate::add` has averaged.
    int accum_count() const;
    /// The next picture added starts a new average.
    void restart_accumulation();

    /// For a view that goes out of use for a while. What is needed again is made again.
    void release_target();
    void release_dof_levels();
    void release_accumulation();
    void release_cube();
    void release_offscreen();

private:
    struct Parts;

    struct Layout {
        Vec2 screen;  ///< The rectangle's size in window pixels.
        Size view;
        Size target;
        float supersampling = 1;
    };

    Layout lay_out(SDL_Renderer* renderer, const SDL_FRect& rect, const DrawOptions& options) const;
    bool ensure_target(SDL_Renderer* renderer, const Layout& layout);
    bool may_cycle(SDL_Renderer* renderer) const;
    bool show_accumulated(const Frame& frame);
    void present(SDL_Renderer* renderer, const SDL_FRect& rect, const DrawOptions& options,
                 const Frame& frame, const Layout& layout);

    GpuContext& context_;
    std::unique_ptr<Parts> parts_;
    FrameCounters counters_;
    bool marks_written_ = false;
    float supersample_ceiling_ = 4;  ///< Lowered for good each time a large target fails.
    std::optional<std::uint64_t> presented_in_;  ///< The context's frame number.
};

}  // namespace trov::render
