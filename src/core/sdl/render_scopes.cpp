/*
 * Saves renderer or texture state in each constructor and restores it in the destructor, so scopes
 * nest as long as they end in reverse order. The renderer or texture must outlive its scope.
 */
#include "core/sdl/render_scopes.h"

namespace trov::sdl {

ClipScope::ClipScope(SDL_Renderer* renderer, const SDL_Rect& clip)
    : renderer_(renderer), was_clipping_(SDL_RenderClipEnabled(renderer)) {
    // Read before the new clip is set, which would overwrite it.
    SDL_GetRenderClipRect(renderer_, &previous_);
    SDL_SetRenderClipRect(renderer_, &clip);
}

ClipScope::~ClipScope() {
    // Null turns clipping off, which an empty rectangle would not say clearly, hence the separate
    // flag.
    SDL_SetRenderClipRect(renderer_, was_clipping_ ? &previous_ : nullptr);
}

SDL_Rect within_clip(SDL_Renderer* renderer, const SDL_Rect& rect) {
    if (!SDL_RenderClipEnabled(renderer)) {
        return rect;
    }
    SDL_Rect clip{};
    SDL_Rect common{};
    SDL_GetRenderClipRect(renderer, &clip);
    // Without any overlap the result is an empty rectangle at the origin.
    return SDL_GetRectIntersection(&clip, &rect, &common) ? common : SDL_Rect{};
}

BlendScope::BlendScope(SDL_Renderer* renderer, SDL_BlendMode mode) : renderer_(renderer) {
    SDL_GetRenderDrawBlendMode(renderer_, &previous_);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
}

BlendScope::~BlendScope() {
    SDL_SetRenderDrawBlendMode(renderer_, previous_);
}

TextureScope::TextureScope(SDL_Texture* texture, SDL_BlendMode mode) : texture_(texture) {
    SDL_GetTextureBlendMode(texture_, &blend_);
    SDL_GetTextureScaleMode(texture_, &scale_);
    SDL_GetTextureAlphaModFloat(texture_, &alpha_);
    // Only the blend mode changes here; scale mode and alpha are saved for the caller's own
    // changes.
    SDL_SetTextureBlendMode(texture_, mode);
}

TextureScope::~TextureScope() {
    SDL_SetTextureBlendMode(texture_, blend_);
    SDL_SetTextureScaleMode(texture_, scale_);
    SDL_SetTextureAlphaModFloat(texture_, alpha_);
}

}  // namespace trov::sdl
