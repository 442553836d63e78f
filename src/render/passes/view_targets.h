#pragma once

#include "render/passes/frame.h"

namespace trov::render {

/// What drawing a scene needs besides the texture that it ends up in: a depth target and, when
/// the context multisamples, the multisampled colour target.
class SampleTargets {
public:
    bool match(const GpuContext& context, Size size) const;
    /// A failure leaves them released.
    bool create(const GpuContext& context, Size size);

    SDL_GPUTexture* msaa() const { return msaa_.get(); }
    /// A pass through these targets that clears them and ends up in `color`.
    PassTarget into(SDL_GPUTexture* color, Size view, const Float4& clear = {0, 0, 0, 1}) const;

private:
    Owned<SDL_GPUTexture> msaa_;
    Owned<SDL_GPUTexture> depth_;
    Size size_;
    int samples_ = 0;
};

/// The textures of a view's own size. Dynamic resolution draws into a smaller part of them, so
/// that a change of scale allocates nothing.
struct ViewTargets {
    Size target_size;
    Size view_size;  ///< The part that the last frame was drawn into.
    SampleTargets samples;
    Owned<SDL_GPUTexture> color_target;  ///< The finished picture.

    // Made on demand.
    Owned<SDL_GPUTexture> half_target;
    Owned<SDL_GPUTexture> post_target;
    Owned<SDL_GPUTexture> post_target2;
    Owned<SDL_GPUTexture> screen_copy;
    Owned<SDL_GPUTexture> spin_mask;

    // The 2D renderer's views of `color_target` and `half_target`, which go before those do.
    sdl::Texture screen_texture;
    sdl::Texture half_screen_texture;

    bool match(const GpuContext& context, Size size) const;
    /// These three log a failure. `create` then leaves everything released.
    bool create(const GpuContext& context, SDL_Renderer* renderer, Size size);
    bool ensure_half(SDL_GPUDevice* device, SDL_Renderer* renderer);
    bool ensure_post(SDL_GPUDevice* device, Owned<SDL_GPUTexture>& slot) const;
    void release();

    Picture picture(SDL_GPUTexture* texture) const { return {texture, view_size, target_size}; }
};

/// Rounded up.
constexpr Size half_of(Size size) {
    return {(size.width + 1) / 2, (size.height + 1) / 2};
}

}  // namespace trov::render
