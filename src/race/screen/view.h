#pragma once

#include <memory>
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

    /// Draws player one's view into a rectangle of the canvas.
    void draw(render::GpuContext& context, SDL_Renderer* renderer, const SDL_FRect& rect,
              const World& world, const race::CameraRig& camera, const Run& run, float fraction);
    /// For a view that stays unused for a while.
    void release();

    std::unique_ptr<render::View3D> main;
    render::DrawOptions options;
    std::vector<render::DrawItem> items;
    SDL_FRect last_view_rect{};
};

/// Whether the camera sits on the car it follows, which is then not drawn.
bool hides_own_car(const race::CameraRig& camera);

/// The options of the race's 3D view: its fog, far distance and sky colours.
render::DrawOptions race_view_options(const race::CourseScene* scene, float far);

}  // namespace trov::race_screen
