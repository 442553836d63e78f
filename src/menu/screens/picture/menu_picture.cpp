/*
 * Keeps the menus' picture up to date and shows it. Steps add to pending_draws_, and draw_frame
 * uses them up: the menus are drawn once however many steps ran, while a transition gets one frame
 * for each. The result stays in a texture that show can stretch onto the screen as often as
 * needed.
 */
#include "menu/screens/picture/menu_picture.h"

#include <SDL3/SDL_render.h>

#include <utility>

#include "app/ui/ui.h"
#include "disc/vfs.h"
#include "menu/files/element.h"

namespace trov::menu::screens {
namespace {

/// Restores the render target that was current when it was made.
class TargetGuard {
public:
    explicit TargetGuard(SDL_Renderer* renderer)
        : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {}
    // Runs on an exception too, so drawing that throws does not leave the renderer aimed at the
    // canvas.
    ~TargetGuard() { SDL_SetRenderTarget(renderer_, previous_); }
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
};

}  // namespace

// An area of 800 by 450 gives a width of 600 and an x of 100.
SDL_FRect menu_area(float width, float height) {
    const float w = height * 4 / 3;
    return {(width - w) / 2, 0, w, height};
}

bool MenuPicture::ensure_canvas(SDL_Renderer* renderer) {
    if (!canvas_texture_) {
        canvas_texture_ = sdl::create_target(renderer, static_cast<int>(kCanvasWidth),
                                             static_cast<int>(kCanvasHeight));
    }
    return canvas_texture_ != nullptr;
}

void MenuPicture::draw_frame(SDL_Renderer* renderer, Flow flow, std::pair<int, int> model_size,
                             const std::function<void()>& draw_menus,
                             const std::function<void()>& drawn) {
    // When the canvas cannot be made the pending count stays, so the next call tries again.
    if (pending_draws_ == 0 || !ensure_canvas(renderer)) {
        return;
    }
    movie_.update(renderer);
    {
        // The inner scope ends before drawn is called, so that callback runs with the earlier
        // target back in place.
        const TargetGuard guard(renderer);
        if (flow.countdown > 0 || flow.in_game) {
            paint_transition(renderer, flow.countdown);
        } else {
            this->draw_menus(renderer, model_size, draw_menus);
        }
    }
    if (drawn) {
        drawn();
    }
}

void MenuPicture::paint_transition(SDL_Renderer* renderer, int countdown) {
    SDL_Texture* target = picture();
    if (countdown == 1) {
        // The last step before the hand-over: from here on the picture is covered whole.
        transition_.cover = true;
    }
    float w = 0;
    float h = 0;
    // The target may be the sharper picture, whose size differs from the canvas, so the size is
    // asked for.
    SDL_GetTextureSize(target, &w, &h);
    SDL_SetRenderTarget(renderer, target);
    const SDL_FRect whole{0, 0, w, h};
    for (; pending_draws_ > 0; --pending_draws_) {
        transition_.draw_frame(renderer, whole);
    }
}

void MenuPicture::draw_menus(SDL_Renderer* renderer, std::pair<int, int> model_size,
                             const std::function<void()>& draw) {
    transition_.active = false;
    // Steps are not made up for here: three pending steps still give one drawing, since the menus
    // already stand at the newest one.
    pending_draws_ = 0;
    SDL_SetRenderTarget(renderer, canvas_texture_.get());
    canvas_.begin(renderer, canvas_texture_.get(), model_size.first, model_size.second);
    // The canvas keeps its last contents, so it is cleared to opaque black before the elements go
    // on.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (draw) {
        draw();
    }
    canvas_.end(renderer);
}

SDL_Texture* MenuPicture::picture() const {
    return canvas_.picture() ? canvas_.picture() : canvas_texture_.get();
}

void MenuPicture::show(Ui& ui) const {
    SDL_Texture* shown = picture();
    if (!shown) {
        return;
    }
    const SDL_FRect area = menu_area(ui.width, ui.height);
    SDL_RenderTexture(ui.renderer, shown, nullptr, &area);
}

void MenuPicture::start_movie(std::shared_ptr<const Vfs> vfs, const std::string& path,
                              MovieSound sound) {
    movie_.start(std::move(vfs), path, sound);
}

SDL_Texture* MenuPicture::course_still(SDL_Renderer* renderer, const Vfs* vfs,
                                       const std::string& course) {
    // The flag is set before loading, so a load that fails is not repeated. Without a disc it
    // stays unset, and a later call can still load.
    if (!previews_loaded_ && vfs) {
        previews_loaded_ = true;
        previews_.load(*vfs);
    }
    if (const auto found = preview_textures_.find(course); found != preview_textures_.end()) {
        return found->second.get();
    }
    // The entry is made before the still is looked up, so a course without one is remembered as
    // null and found by the search above.
    sdl::Texture& texture = preview_textures_[course];
    if (const video::RgbaImage* still = previews_.image(course, true)) {
        texture = sdl::upload_texture(renderer, static_cast<std::uint32_t>(still->width),
                                      static_cast<std::uint32_t>(still->height), still->pixels);
    }
    return texture.get();
}

// May run twice, once by the owner and again by the destructor. The decoded previews stay, so a
// later course_still can upload them again.
void MenuPicture::release() {
    movie_.stop();
    canvas_.release();
    canvas_texture_.reset();
    preview_textures_.clear();
}

}  // namespace trov::menu::screens
