#pragma once

#include <array>

#include "render/encode/scene_encoder.h"
#include "render/passes/view_targets.h"

namespace trov::render {

/// The pictures that a view draws besides its own: the environment cube, four offscreen slots and
/// a caller's texture. Each is one pass, submitted at once. `View3D` documents the calls.
class SideViews {
public:
    SideViews(GpuContext& context, FullViewQuad& quad) : context_(context), quad_(quad) {}

    SDL_GPUTexture* render_env_cube(Vec3 centre, std::span<const DrawItem> items,
                                    const DrawOptions& options, int size, unsigned face_mask);
    SDL_GPUTexture* env_cube() const { return cube_.faces.get(); }
    void release_cube() { cube_ = {}; }

    SDL_GPUTexture* render_offscreen(int slot, Size size, const SceneView& scene);
    bool draw_to(SDL_GPUTexture* texture, Size size, const SceneView& scene,
                 FrameCounters& counters);
    void release_offscreen();

private:
    struct Cube {
        Owned<SDL_GPUTexture> faces;
        Owned<SDL_GPUTexture> resolved;  ///< One face on its way from the samples to the cube.
        SampleTargets samples;
    };

    struct Offscreen {
        Owned<SDL_GPUTexture> color;
        SampleTargets samples;
    };

    /// Which of the textures that a face is drawn into may get fresh storage.
    struct FaceCycling {
        bool resolved = false;
        bool cube = false;
    };

    bool ensure_cube(int size);
    void draw_face(SDL_GPUCommandBuffer* commands, const SceneView& scene, int size,
                   std::uint32_t face, FaceCycling cycling);
    bool ensure_offscreen(Offscreen& slot, Size size);
    void draw_pass(SDL_GPUCommandBuffer* commands, const PassTarget& target,
                   const SceneView& scene);

    GpuContext& context_;
    FullViewQuad& quad_;
    Cube cube_;
    std::array<Offscreen, 4> slots_;
    SampleTargets caller_samples_;
    EncodeRoom room_;
};

}  // namespace trov::render
