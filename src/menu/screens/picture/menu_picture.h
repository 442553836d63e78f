#pragma once

#include <SDL3/SDL_rect.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/sdl/texture.h"
#include "menu/flow/screen_transition.h"
#include "menu/pages/menu_canvas.h"
#include "menu/screens/picture/menu_movie.h"
#include "video/movie/course_previews.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace trov {
class Ui;
class Vfs;
}  // namespace trov

namespace trov::menu::screens {

/// The picture of a disc menu screen: the 640 by 448 canvas the menus are drawn into, the
/// transition painted over it while the menus hand over, and the menu movie. It redraws
/// only after steps have run, at most once a frame. It owns its textures; release them before the
/// renderer goes. Main thread only.
class MenuPicture {
public:
    /// What the menus are doing this frame.
    struct Flow {
        int countdown = 0;     ///< Steps left of the flow's hand-over; 0 for none.
        bool in_game = false;  ///< A game was started and has not returned.
    };

    MenuPicture() = default;
    ~MenuPicture() { release(); }
    MenuPicture(const MenuPicture&) = delete;
    MenuPicture& operator=(const MenuPicture&) = delete;

    /// A step of the menus ran, so the next `draw_frame` draws.
    void stepped() { ++pending_draws_; }

    /// Redraws the canvas when steps have run: the menus through `draw_menus`, or, while the
    /// flow counts down or waits for a game, one transition frame a step over the frozen picture.
    /// `model_size` is the pixel size of the sharper picture for 3D models (0 by 0 for none).
    /// `drawn` runs after every redraw.
    void draw_frame(SDL_Renderer* renderer, Flow flow, std::pair<int, int> model_size,
                    const std::function<void()>& draw_menus, const std::function<void()>& drawn);

    /// Shows the picture stretched over the canvas's 4:3 area.
    void show(Ui& ui) const;

    /// The finished picture: the sharper one when models made it, else the canvas; null before
    /// the first draw.
    SDL_Texture* picture() const;

    /// Starts the looping menu movie, or stops it for an empty path.
    void start_movie(std::shared_ptr<const Vfs> vfs, const std::string& path,
                     MovieSound sound = {});
    const std::string& movie_path() const { return movie_.path(); }
    MenuMovie& movie() { return movie_; }

    /// The still picture of a course for its preview element, decoded once; null when the disc
    /// has none.
    SDL_Texture* course_still(SDL_Renderer* renderer, const Vfs* vfs, const std::string& course);

    /// The wipe over the picture while the menus hand over.
    const menu::flow::ScreenTransition& transition() const { return transition_; }
    void start_transition(menu::flow::TransitionType look) { transition_.start(look); }
    /// The wipe ends at once, such as when the race takes it over or a fresh menu opens.
    void stop_transition() { transition_.active = false; }
    MenuCanvas& canvas() { return canvas_; }

    void release();

private:
    bool ensure_canvas(SDL_Renderer* renderer);
    void paint_transition(SDL_Renderer* renderer, int countdown);
    void draw_menus(SDL_Renderer* renderer, std::pair<int, int> model_size,
                    const std::function<void()>& draw);

    sdl::Texture canvas_texture_;
    MenuCanvas canvas_;
    menu::flow::ScreenTransition transition_;
    int pending_draws_ = 1;
    MenuMovie movie_;
    video::CoursePreviews previews_;
    bool previews_loaded_ = false;  ///< Asked for once, whether or not they loaded.
    std::map<std::string, sdl::Texture> preview_textures_;  ///< Null for a still that failed.
};

/// The canvas's centred 4:3 area, as tall as the canvas.
SDL_FRect menu_area(float width, float height);

}  // namespace trov::menu::screens
