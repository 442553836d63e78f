#pragma once

#include <memory>

#include "render/gpu/device/handles.h"

struct SDL_GPURenderState;

namespace trov::render {

class GpuContext;

/// Applies the display gamma to the whole picture: the frame is drawn into a texture that stands
/// in for the window, then to the window through a shader. Main thread only.
class GammaPass {
public:
    explicit GammaPass(GpuContext& context);
    ~GammaPass();

    /// Redirects the 2D renderer. False means that the frame goes straight to the window.
    bool begin(int width, int height);
    /// Only after a `begin` that succeeded.
    void end(float gamma);
    void release_targets();

private:
    struct DestroyState {
        void operator()(SDL_GPURenderState* state) const;
    };

    bool ensure_state();
    bool ensure_targets(Size size);

    GpuContext& context_;
    SDL_Renderer* renderer_;
    Owned<SDL_GPUShader> shader_;
    std::unique_ptr<SDL_GPURenderState, DestroyState> state_;
    bool broken_ = false;  ///< The shader or the state could not be made; the pass stays off.
    Size size_;
    Size failed_size_;
    Owned<SDL_GPUTexture> frame_gpu_;
    sdl::Texture frame_;
};

}  // namespace trov::render
