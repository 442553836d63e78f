#pragma once

#include <array>
#include <memory>

#include "course/visibility.h"
#include "race/scene/course/clut_animations.h"
#include "race/scene/wet/lamp_streaks.h"
#include "render/draw/gpu_model.h"
#include "render/view3d.h"

namespace trov {
class Vfs;
}

namespace trov::race {

/// The blurred reflection on a wet road. For each view and frame: collect the mirrored cars,
/// `add_buffer_items`, `render`, then `add_frame_items` into the view's own list. While the pass
/// is off those do nothing. Main thread only; it goes before its context.
class WetRoad {
public:
    using Car = ReflectedCar;

    /// Both never throw, drop what was loaded before, and say whether the pass is on.
    bool load(render::GpuContext& context, const Vfs& vfs, ByteSpan course_file, ByteSpan env0);
    bool load(render::GpuContext& context, const Vfs& vfs, const scene::Model& reflection,
              const scene::Model& mask, const course::RoadReflectionSettings& given);

    bool on() const { return reflection_model != nullptr; }

    /// The mirrored scenery and the streaks under the cars' lamps.
    void add_buffer_items(std::vector<render::DrawItem>& items, const render::Mat4& view, Vec3 eye,
                          std::span<const Car> cars);
    render::DrawOptions buffer_options(const render::DrawOptions& view_options) const;
    /// Draws and blurs the reflection in the view's offscreen slots 0 to 2. Null on failure.
    SDL_GPUTexture* render(render::View3D& view3d, const render::Mat4& view,
                           const render::Mat4& projection, Vec3 eye,
                           std::span<const render::DrawItem> items,
                           const render::DrawOptions& view_options) const;
    /// Lays `buffer` over the wet parts of the frame.
    void add_frame_items(std::vector<render::DrawItem>& items, const render::Mat4& view,
                         const render::Frustum& frustum, SDL_GPUTexture* buffer);

    course::RoadReflectionSettings settings;
    ClutAnimations reflection_clut;  ///< The owner advances and uploads them.
    std::unique_ptr<render::GpuModel> reflection_model;
    std::unique_ptr<render::GpuModel> mask_model;
    std::unique_ptr<render::GpuModel> streak_model;

private:
    /// A quad's model, and the scene model it was last given.
    struct Quad {
        scene::Model shape;
        std::unique_ptr<render::GpuModel> model;
    };

    /// Quads that fill a view of one shape, just behind its near plane.
    struct FrameQuads {
        render::Frustum extents;
        Quad mask;
        Quad reflection;
        std::uint64_t stamp = 0;  ///< Of its last use.
    };

    void load_course_models(ByteSpan course_file);
    void finish(const Vfs& vfs);
    void load_streaks(const Vfs& vfs);
    const FrameQuads& frame_quads(const render::Frustum& frustum);
    void place_frame_quads(FrameQuads& slot, const render::Frustum& frustum) const;
    /// The texture is shifted by `texels` along both axes of the buffer.
    std::array<scene::Vertex, 4> quad_corners(const render::Frustum& sides, float z, float texels,
                                              std::uint32_t colour) const;
    scene::Model quad_model(const render::Frustum& sides, float z, float texels,
                            std::uint32_t colour, std::uint32_t flags) const;
    std::unique_ptr<render::GpuModel> make_quad(const render::Frustum& sides, float z, float texels,
                                                std::uint32_t colour, std::uint32_t flags) const;
    /// Makes the quad, or gives the one made before these sides in the room its lists have.
    void place_quad(Quad& quad, const render::Frustum& sides, float z, float texels,
                    std::uint32_t colour, std::uint32_t flags) const;
    /// Draws `texture`, a picture of the buffer's size, with the console's filter.
    render::DrawItem buffer_item(const render::GpuModel& quad, SDL_GPUTexture* texture) const;

    render::GpuContext* context_ = nullptr;
    course::Visibility reflection_visibility_;
    course::Visibility mask_visibility_;
    std::array<FrameQuads, 2> frame_slots_;
    std::uint64_t stamp_ = 0;
    std::array<std::unique_ptr<render::GpuModel>, 2> blur_quads_;
    std::vector<scene::Vertex> streak_vertices_;  ///< What the streak model was last given.
    std::vector<scene::Vertex> streaks_;          ///< This view's streaks, reused for their room.
};

}  // namespace trov::race
