#pragma once

#include "menu/pages/menu_canvas.h"

namespace trov::menu::models {

/// Holds a model pass of the menu canvas open while it lives, however the drawing leaves. Without
/// a canvas it does nothing.
class InPicture {
public:
    InPicture(MenuCanvas* canvas, SDL_Renderer* renderer) : canvas_(canvas), renderer_(renderer) {
        if (canvas_) {
            canvas_->model_begin(renderer_);
        }
    }
    ~InPicture() {
        if (canvas_) {
            canvas_->model_end(renderer_);
        }
    }
    InPicture(const InPicture&) = delete;
    InPicture& operator=(const InPicture&) = delete;

private:
    MenuCanvas* canvas_;
    SDL_Renderer* renderer_;
};

}  // namespace trov::menu::models
