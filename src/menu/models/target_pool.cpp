/*
 * Keeps off-screen render targets for reuse and holds the blending steps that draw through them. A
 * pool entry lives as long as its size keeps being asked for, since each take stamps it with the
 * frame number that pruning compares. The drawing helpers work on whatever target is current and
 * set the blend modes they need themselves. SavedTarget brackets such work, because begin_target
 * leaves both the target and the draw blend mode changed.
 */
#include "menu/models/target_pool.h"

#include <SDL3/SDL_render.h>

#include <algorithm>

namespace trov::menu::models {
namespace {

/// The target keeps (1 - source alpha) of itself and gains nothing.
SDL_BlendMode fade_mode() {
    static const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    return mode;
}

SDL_BlendMode add_mode() {
    // Both factors are one, so the source must already be scaled by its weight when it is drawn.
    static const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    return mode;
}

}  // namespace

SDL_Texture* TargetPool::take(SDL_Renderer* renderer, int width, int height, int frame) {
    // Pruning comes before the lookup, so a size idle for too long is made anew. With last_used
    // 10, frame 18 keeps the entry (10 < 10 is false) and frame 19 frees it.
    prune(frame);
    Target& target = targets_[{width, height}];
    target.last_used = frame;
    // A failed creation leaves an entry with a null texture, so the next take of that size tries
    // again.
    if (!target.texture) {
        target.texture = sdl::create_target(renderer, width, height);
    }
    return target.texture.get();
}

void TargetPool::prune(int frame) {
    std::erase_if(targets_, [frame](const auto& entry) {
        return entry.second.last_used < frame - kIdleFrames;
    });
}

void accumulate(SDL_Renderer* renderer, SDL_Texture* sample, float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    SDL_SetRenderDrawBlendMode(renderer, fade_mode());
    // Only the alpha counts here, as the fade mode multiplies the source colour by zero. Samples
    // 0.9, 0.6 and 0.3 at weights 1, 1/2 and 1/3 give 0.9, 0.75 and then 0.5 + 0.1 = 0.6, their
    // mean.
    SDL_SetRenderDrawColorFloat(renderer, 0, 0, 0, weight);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetTextureBlendMode(sample, add_mode());
    SDL_SetTextureColorModFloat(sample, weight, weight, weight);
    SDL_SetTextureAlphaModFloat(sample, weight);
    SDL_RenderTexture(renderer, sample, nullptr, nullptr);
    // The modulation stays with the texture, so it is put back to 1 or later draws of the sample
    // would come out dimmed.
    SDL_SetTextureColorModFloat(sample, 1, 1, 1);
    SDL_SetTextureAlphaModFloat(sample, 1);
}

void composite(SDL_Renderer* renderer, SDL_Texture* picture, const SDL_FRect& rect, float level) {
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND_PREMULTIPLIED);
    // The colour is already multiplied by alpha, so both must be scaled by the same level; scaling
    // alpha alone would leave the picture too bright as it fades.
    SDL_SetTextureColorModFloat(picture, level, level, level);
    SDL_SetTextureAlphaModFloat(picture, level);
    SDL_RenderTexture(renderer, picture, nullptr, &rect);
    SDL_SetTextureColorModFloat(picture, 1, 1, 1);
    SDL_SetTextureAlphaModFloat(picture, 1);
    SDL_FlushRenderer(renderer);
}

// A null target stands for the window or the renderer's default output. The target is not owned
// and must outlive this object, which makes it current again at the end. The draw colour is not
// kept.
SavedTarget::SavedTarget(SDL_Renderer* renderer)
    : renderer_(renderer), target_(SDL_GetRenderTarget(renderer)), blend_(SDL_BLENDMODE_NONE) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    blend_ = static_cast<int>(mode);
}

SavedTarget::~SavedTarget() {
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(blend_));
}

void begin_target(SDL_Renderer* renderer, SDL_Texture* target) {
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

}  // namespace trov::menu::models
