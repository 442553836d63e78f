/*
 * Creates and releases the textures that a 3D view draws into, along with the 2D renderer's
 * wrappers of them. The owner checks match and calls create when the size or sample count has
 * changed; the half-size and post-process textures follow on first demand and are kept until
 * release. Those later textures take their size from target_size, so they depend on a successful
 * create.
 */
#include "render/passes/view_targets.h"

#include "core/log/log.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/uploads/resources.h"

namespace trov::render {

// The sample count stays 0 until create succeeds, so released targets match no context.
bool SampleTargets::match(const GpuContext& context, Size size) const {
    return size_ == size && samples_ == context.msaa_samples();
}

bool SampleTargets::create(const GpuContext& context, Size size) {
    *this = {};
    const bool multisampled = context.msaa_samples() > 1;
    if (multisampled) {
        msaa_ = make_texture(
            context.device(), size,
            {.usage = SDL_GPU_TEXTUREUSAGE_COLOR_TARGET, .samples = context.msaa_level()});
    }
    // Depth takes the same sample count as the colour target, as attachments of one pass must
    // agree.
    depth_ = make_texture(context.device(), size,
                          {.format = context.depth_format(),
                           .usage = SDL_GPU_TEXTUREUSAGE_DEPTH_STENCIL_TARGET,
                           .samples = context.msaa_level()});
    // Without multisampling a null msaa_ is expected and is no failure.
    if (!depth_ || (multisampled && !msaa_)) {
        *this = {};
        return false;
    }
    size_ = size;
    samples_ = context.msaa_samples();
    return true;
}

PassTarget SampleTargets::into(SDL_GPUTexture* color, Size view, const Float4& clear) const {
    return {.color = color, .msaa = msaa(), .depth = depth_.get(), .view = view, .clear = clear};
}

bool ViewTargets::match(const GpuContext& context, Size size) const {
    // The wrapper is made last, so its presence shows that the colour target and sample targets
    // were made too.
    return screen_texture && samples.match(context, size);
}

bool ViewTargets::create(const GpuContext& context, SDL_Renderer* renderer, Size size) {
    release();
    color_target = make_texture(context.device(), size);
    if (color_target && samples.create(context, size)) {
        screen_texture = wrap_texture(renderer, color_target.get(), size.width, size.height,
                                      SDL_TEXTUREACCESS_STATIC);
    } else {
        log_message(LogLevel::warning, "3D target %dx%d creation failed: %s", size.width,
                    size.height, SDL_GetError());
    }
    // Release has cleared the wrapper above, so it is null after a failure at any step, and the
    // partial set is freed here.
    if (!screen_texture) {
        release();
        return false;
    }
    target_size = size;
    return true;
}

bool ViewTargets::ensure_half(SDL_GPUDevice* device, SDL_Renderer* renderer) {
    if (half_screen_texture) {
        return true;
    }
    // Odd sides round up: 641x361 gives 321x181.
    const Size size = half_of(target_size);
    half_target = make_texture(device, size);
    if (!half_target) {
        log_message(LogLevel::warning, "3D half-size target %dx%d: %s", size.width, size.height,
                    SDL_GetError());
        return false;
    }
    half_screen_texture = wrap_texture(renderer, half_target.get(), size.width, size.height,
                                       SDL_TEXTUREACCESS_STATIC);
    if (!half_screen_texture) {
        // Both halves of the pair exist or neither does, so the next call starts again from
        // nothing.
        half_target.reset();
    }
    return half_screen_texture != nullptr;
}

bool ViewTargets::ensure_post(SDL_GPUDevice* device, Owned<SDL_GPUTexture>& slot) const {
    // With no target size yet there is nothing to allocate, and the call returns false without a
    // log line.
    if (!slot && target_size.positive()) {
        slot = make_texture(device, target_size);
        if (!slot) {
            log_message(LogLevel::warning, "3D post-process target %dx%d: %s", target_size.width,
                        target_size.height, SDL_GetError());
        }
    }
    return slot != nullptr;
}

void ViewTargets::release() {
    // The wrappers go first by hand, because the assignment below replaces members in declaration
    // order and would free color_target before the wrapper that uses it. The view size is carried
    // over.
    screen_texture.reset();
    half_screen_texture.reset();
    *this = {.view_size = view_size};
}

}  // namespace trov::render
