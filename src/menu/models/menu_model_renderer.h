#pragma once

#include <SDL3/SDL_rect.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menu/models/menu_cars.h"
#include "menu/models/showroom_state.h"
#include "menu/models/target_pool.h"
#include "render/gpu/device/handles.h"
#include "render/showroom.h"

struct SDL_GPUTexture;
struct SDL_Renderer;

namespace trov {
class Vfs;
}

namespace trov::render {
class GpuContext;
class PrizeView;
class View3D;
}  // namespace trov::render

namespace trov::menu {
struct Element;
struct MenuImage;
class MenuCanvas;
}  // namespace trov::menu

namespace trov::menu::models {

struct CarGetScene;

/// What a frame of menu drawing lends the models: the GPU, the open disc's files and the
/// application's frame counter. Either pointer may be null, and then nothing is drawn.
struct ModelFrame {
    render::GpuContext* gpu = nullptr;
    std::shared_ptr<const Vfs> vfs;
    int frame = 0;
};

/// Draws the 3D content inside the disc's menu pages: the cars of the career's shop and garage
/// pages and of the arcade's car pages through the showroom cameras (a turntable where a page has
/// no camera), prize scenes and the car-get scene. Each picture is rendered into a pooled target,
/// averaged over jittered samples, and laid into the menu, or into the menu canvas's sharper
/// picture when one is passed.
///
/// One lives for the process; the menu screens reach it through the widget hooks. What it built
/// belongs to one disc and one set of mods: when the files change, it lets go of all of it, as the
/// release hook does, and forgets the cameras. Main thread only.
class MenuModelRenderer {
public:
    MenuModelRenderer();
    ~MenuModelRenderer();
    MenuModelRenderer(const MenuModelRenderer&) = delete;
    MenuModelRenderer& operator=(const MenuModelRenderer&) = delete;

    /// Draws what the element shows for `context`: the page's name, or a car specification of
    /// the arcade's pages. `opacity` is the element's fade, which the models do not follow.
    void draw(const ModelFrame& frame, SDL_Renderer* renderer, const Element& element,
              const SDL_FRect& rect, float opacity, const std::string& context,
              const MenuImage* image, MenuCanvas* canvas);

    /// Takes the frame's borrowings. When the disc or its mods are not those the cached models
    /// came from, it first lets go of everything, as `release` does, and forgets the cameras.
    void begin_frame(const ModelFrame& frame);

    /// Frees everything on the GPU, before a race loads.
    void release(render::GpuContext* gpu);
    /// Frees what has gone unused for a while; once a drawn frame.
    void trim(int frame);

    /// The showroom camera of that name from "menu/showroom_<name>.fbi"; invalid when the file is
    /// missing, which is remembered.
    const std::optional<render::ShowroomCamera>& showroom_camera(const std::string& name);

    const MenuCars& cars() const { return cars_; }
    bool holds_prize() const { return prize_ != nullptr; }
    bool holds_view() const { return view_ != nullptr; }
    std::size_t camera_count() const { return cameras_.size(); }

    /// One car through a showroom camera, with its floor reflection (not for "buycar:" keys).
    struct Showing {
        std::string key;
        int frame = -1;  ///< -1 follows the clock.
        int slot = 0;
        bool quick = false;
        float fade = 1;
        SDL_GPUTexture* environment = nullptr;
        int samples = 1;
        const CarWashSpin* spin = nullptr;
    };

private:
    struct Sample;

    void follow_files(const ModelFrame& frame);
    SDL_GPUTexture* image_texture(const MenuImage* image);
    SDL_FRect placed(const SDL_FRect& rect) const;
    render::View3D& view();

    void draw_career_car(SDL_Renderer* renderer, const Element& element, const SDL_FRect& rect,
                         const std::string& context, SDL_GPUTexture* environment);
    void draw_vexlin_car_get(SDL_Renderer* renderer, const Element& element, const SDL_FRect& rect,
                             const std::string& context, SDL_GPUTexture* environment);
    void draw_arcade_car(SDL_Renderer* renderer, const SDL_FRect& rect, const std::string& context,
                         SDL_GPUTexture* environment);

    void showroom(SDL_Renderer* renderer, const SDL_FRect& rect, const MenuCar& car,
                  const render::ShowroomCamera& camera, const Showing& showing);
    void draw_reflection(SDL_Renderer* renderer, const SDL_FRect& rect, const MenuCar& car,
                         const render::ShowroomCamera& camera, const Showing& showing,
                         const Sample& sample, float strength, int samples);
    void draw_showroom_car(SDL_Renderer* renderer, const SDL_FRect& rect, const MenuCar& car,
                           const render::ShowroomCamera& camera, const Showing& showing,
                           const Sample& sample, float fade_in, int samples);
    void turntable(SDL_Renderer* renderer, const SDL_FRect& rect, const MenuCar& car, float zoom);

    void draw_prize(SDL_Renderer* renderer, const Element& element, const SDL_FRect& rect,
                    const std::string& path, int show, float fade, bool trophy, bool small);
    bool load_prize(const std::string& path, int show);
    /// Steps the loaded prize by the time since its last frame, after starting it again for a
    /// new presentation.
    void advance_prize(int show);
    void draw_car_get(SDL_Renderer* renderer, const Element& element, const SDL_FRect& rect,
                      const MenuImage* image);
    /// The scene's cars, built or taken from the cache, which first lets go of all it holds when
    /// they would not fit beside it; null where one could not be built.
    std::vector<const MenuCar*> car_get_cars(const CarGetScene& scene);
    void update_backdrop(SDL_Renderer* renderer, const MenuImage* image);

    const MenuCar* car(const std::string& name, int colour, const std::string& wheel,
                       std::size_t limit);

    MenuCars cars_;
    sdl::Texture backdrop_;
    const MenuImage* backdrop_image_ = nullptr;
    std::pair<std::uint32_t, std::uint32_t> backdrop_size_{};
    std::map<int, ShowroomState> slots_;
    std::map<std::string, std::optional<render::ShowroomCamera>> cameras_;
    std::unique_ptr<render::PrizeView> prize_;
    TargetPool scratch_targets_;
    int frame_ = 0;
    int view_used_frame_ = 0;
    int prize_used_frame_ = 0;
    MenuCanvas* canvas_ = nullptr;
    std::string prize_path_;
    int prize_show_ = -1;
    int prize_skip_show_ = -1;
    std::uint64_t prize_clock_ = 0;
    TargetPool targets_;
    std::unique_ptr<render::View3D> view_;
    std::map<std::uint64_t, render::Owned<SDL_GPUTexture>> images_;

    // The frame's borrowings, and the files the cached models came from.
    render::GpuContext* gpu_ = nullptr;
    std::shared_ptr<const Vfs> vfs_;
    std::weak_ptr<const Vfs> built_from_;
    std::string built_mods_;
    int files_checked_frame_ = -1;
};

/// The fingerprint under which a menu image is cached on the GPU: its size, and every 997th pixel.
std::uint64_t image_fingerprint(const MenuImage& image);

/// The one renderer of the process, made on first use.
MenuModelRenderer& menu_model_renderer();

}  // namespace trov::menu::models
