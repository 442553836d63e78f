/*
 * Draws a frame into a texture instead of the window, then copies it to the window through a
 * fragment shader that applies gamma. `begin` creates the shader state and the texture when needed
 * and redirects the renderer; `end` must follow only if it returned true. Both carry the logical
 * presentation along, so drawing in between uses the same coordinates as on the window.
 */
#include "render/gpu/gamma_pass.h"

#include "core/log/log.h"
#include "render/display/window_target.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/uploads/resources.h"
#include "render/shaders/shader_code.h"

namespace trov::render {
namespace {

// Padded to 16 bytes, the unit in which uniform blocks are commonly laid out.
struct GammaUniforms {
    float exponent;
    float unused[3];
};

/// The logical presentation of the renderer's current target.
struct Presentation {
    int width = 0;
    int height = 0;
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_DISABLED;

    static Presentation of(SDL_Renderer* renderer) {
        Presentation current;
        SDL_GetRenderLogicalPresentation(renderer, &current.width, &current.height, &current.mode);
        return current;
    }

    void apply(SDL_Renderer* renderer) const {
        SDL_SetRenderLogicalPresentation(renderer, width, height, mode);
    }

    bool operator==(const Presentation&) const = default;
};

}  // namespace

void GammaPass::DestroyState::operator()(SDL_GPURenderState* state) const {
    SDL_DestroyGPURenderState(state);
}

GammaPass::GammaPass(GpuContext& context) : context_(context), renderer_(context.renderer()) {}

GammaPass::~GammaPass() {
    release_targets();
}

bool GammaPass::begin(int width, int height) {
    const Size size{width, height};
    if (!size.positive() || broken_) {
        return false;
    }
    // A missing shader or render state turns the pass off for good. A failed target does not set
    // this flag, as another size may still work.
    broken_ = !ensure_state();
    if (broken_ || !ensure_targets(size)) {
        return false;
    }
    // SDL keeps a logical presentation for each render target, so the window's is read before the
    // switch and set on the texture if it differs.
    const Presentation window = Presentation::of(renderer_);
    SDL_SetRenderTarget(renderer_, frame_.get());
    if (Presentation::of(renderer_) != window) {
        window.apply(renderer_);
    }
    return true;
}

void GammaPass::end(float gamma) {
    SDL_SetRenderTarget(renderer_, nullptr);
    const Presentation window = Presentation::of(renderer_);
    // With the presentation disabled, the texture covers the output pixel for pixel, without being
    // scaled or letterboxed a second time. The window's own was read just before and is put back
    // at the end.
    Presentation{}.apply(renderer_);
    const SDL_Rect whole{0, 0, size_.width, size_.height};
    SDL_SetRenderClipRect(renderer_, &whole);

    // A gamma of 2 gives an exponent of 0.5, which brightens mid-tones. Gamma must not be 0.
    const GammaUniforms uniforms{1 / gamma, {}};
    SDL_SetGPURenderStateFragmentUniforms(state_.get(), 0, &uniforms, sizeof(uniforms));
    SDL_SetGPURenderState(renderer_, state_.get());
    SDL_RenderTexture(renderer_, frame_.get(), nullptr, nullptr);
    // Otherwise later 2D drawing would go through the gamma shader as well.
    SDL_SetGPURenderState(renderer_, nullptr);

    SDL_SetRenderClipRect(renderer_, nullptr);
    window.apply(renderer_);
}

// `frame_` wraps `frame_gpu_`, so it goes first. The empty size makes the next `ensure_targets`
// create both again.
void GammaPass::release_targets() {
    set_window_target(renderer_, nullptr);
    frame_.reset();
    frame_gpu_.reset();
    size_ = {};
}

bool GammaPass::ensure_state() {
    if (state_) {
        return true;
    }
    shader_ = context_.create_shader(shaders::gamma_frag, false, 1, 1);
    if (!shader_) {
        return false;
    }
    SDL_GPURenderStateCreateInfo info{};
    info.fragment_shader = shader_.get();
    state_.reset(SDL_CreateGPURenderState(renderer_, &info));
    if (!state_) {
        log_message(LogLevel::warning, "Gamma: no render state for the 2D renderer: %s",
                    SDL_GetError());
    }
    return state_ != nullptr;
}

bool GammaPass::ensure_targets(Size size) {
    if (frame_ && size_ == size) {
        return true;
    }
    // A size that failed last is not tried again, which would repeat the work and the warning at
    // every frame.
    if (size == failed_size_) {
        return false;
    }
    release_targets();
    frame_gpu_ = make_texture(context_.device(), size);
    if (frame_gpu_) {
        frame_ = wrap_texture(renderer_, frame_gpu_.get(), size.width, size.height,
                              SDL_TEXTUREACCESS_TARGET);
    }
    if (!frame_) {
        log_message(LogLevel::warning, "Gamma: no %dx%d frame target: %s", size.width, size.height,
                    SDL_GetError());
        release_targets();
        failed_size_ = size;
        return false;
    }
    size_ = size;
    set_window_target(renderer_, frame_.get());
    return true;
}

}  // namespace trov::render
