#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL3/SDL_rect.h>

#include "render/draw/draw_item.h"
#include "render/draw/draw_options.h"

struct SDL_Renderer;

namespace trov::render {
class GpuContext;
class View3D;
}  // namespace trov::render

namespace trov::race {
class CameraRig;
class CourseScene;
}  // namespace trov::race

namespace trov::race_screen {

class World;
class Run;

/// The race as it is drawn: the main 3D view of the course and the cars from a camera rig. It
/// keeps its draw list from frame to frame. Main thread only; it goes before the course scene.
class View {
public:
    View();
    ~View();

    /// Draws one player's view (0 or 1) into a rectangle of the canvas.
    void draw(render::GpuContext& context, SDL_Renderer* renderer, const SDL_FRect& rect,
              World& world, const race::CameraRig& camera, const Run& run, float fraction,
              int player = 0);
    /// For a view that stays unused for a while.
    void release();

    std::unique_ptr<render::View3D> main;
    std::unique_ptr<render::View3D> second;  ///< Player two's, made on the first split frame.
    render::DrawOptions options;
    std::vector<render::DrawItem> items;
    SDL_FRect last_view_rect{};
    bool watched = false;  ///< A replay or a demonstration: the course's vignette shows.
    render::DrawOptions::PostGrade grade;  ///< The colour grade of the picture.
};

/// Where the two players' views and HUDs lie on a canvas split in two.
struct SplitLayout {
    SDL_FRect views[2];
    SDL_FRect huds[2];
};
SplitLayout split_layout(float width, float height, bool horizontal);

/// Whether a split stacks the views: the preset's choice, else the race setting, where "auto"
/// stacks them unless the screen is wide.
bool split_horizontal(const std::string& preset_split, const std::string& setting, bool wide_mode);

/// Whether the camera sits on the car it follows, which is then not drawn.
bool hides_own_car(const race::CameraRig& camera);

/// The options of the race's 3D view: its fog, far distance and sky colours.
render::DrawOptions race_view_options(const race::CourseScene* scene, float far);

}  // namespace trov::race_screen
