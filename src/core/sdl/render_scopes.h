#pragma once

#include <SDL3/SDL_render.h>

// Each scope changes some state of SDL's 2D renderer and puts it back when it ends.

namespace trov::sdl {

class ClipScope {
public:
    ClipScope(SDL_Renderer* renderer, const SDL_Rect& clip);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    SDL_Renderer* renderer_;
    bool was_clipping_;
    SDL_Rect previous_{};
};

/// What the renderer's clip, if it has one, leaves of `rect`.
SDL_Rect within_clip(SDL_Renderer* renderer, const SDL_Rect& rect);

/// How untextured drawing blends.
class BlendScope {
public:
    BlendScope(SDL_Renderer* renderer, SDL_BlendMode mode);
    ~BlendScope();
    BlendScope(const BlendScope&) = delete;
    BlendScope& operator=(const BlendScope&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_BlendMode previous_ = SDL_BLENDMODE_NONE;
};

/// Keeps a texture's blend mode, scale mode and alpha, for the caller to change meanwhile.
class TextureScope {
public:
    TextureScope(SDL_Texture* texture, SDL_BlendMode mode);
    ~TextureScope();
    TextureScope(const TextureScope&) = delete;
    TextureScope& operator=(const TextureScope&) = delete;

private:
    SDL_Texture* texture_;
    SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale_ = SDL_SCALEMODE_LINEAR;
    float alpha_ = 1;
};

}  // namespace trov::sdl
