#pragma once

#include <SDL3/SDL_rect.h>

#include "core/sdl/texture.h"

namespace trov::menu {

/// Lets 3D models be sharper than the 640 by 448 menu around them, and blurs menus.
///
/// Models go straight into a high-resolution picture. What the menu draws after a model collects
/// in a transparent layer, which is laid over that picture before the next model and at the end.
/// A frame is: `begin`, clear the target, draw, `end`, then present `picture()` if there is one
/// and the target otherwise. Main thread only.
class MenuCanvas {
public:
    /// `target` is the current render target. Only a size above the menu's own gets a picture.
    void begin(SDL_Renderer* renderer, SDL_Texture* target, int width, int height);
    void end(SDL_Renderer* renderer);

    /// Around the drawing of each model. Without a high-resolution picture they do nothing.
    void model_begin(SDL_Renderer* renderer);
    void model_end(SDL_Renderer* renderer);

    /// From the target's pixels to the high-resolution picture's.
    SDL_FRect to_picture(const SDL_FRect& rect) const;

    /// Blurs what has been drawn so far.
    void blur(SDL_Renderer* renderer, float amount);

    void release();

    /// The finished frame when a model was drawn in it, else null.
    SDL_Texture* picture() const { return picture_; }

    /// 0 without a high-resolution picture.
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void create_picture(SDL_Renderer* renderer, int width, int height);

    SDL_Texture* target_ = nullptr;
    sdl::Texture canvas_;
    sdl::Texture layer_;
    SDL_Texture* picture_ = nullptr;
    sdl::Texture blur_a_;
    sdl::Texture blur_b_;
    int width_ = 0;
    int height_ = 0;
    bool models_ = false;  ///< A model was drawn this frame, so the menu now draws into the layer.
};

}  // namespace trov::menu
