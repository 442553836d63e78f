#include "race/screen/view.h"

#include "race/camera/camera_rig.h"
#include "race/scene/course/course_scene.h"
#include "race/screen/run.h"
#include "race/screen/world.h"
#include "render/view3d.h"

namespace trov::race_screen {
namespace {

/// The console's projections are a touch narrower than the rectangle they fill.
constexpr float kAspectScale = 0.9758001f;
constexpr float kFogStartShare = 0.25f;

}  // namespace

bool hides_own_car(const race::CameraRig& camera) {
    if (camera.free_view()) {
        return false;
    }
    if (camera.mode == race::CameraMode::replay_tv) {
        return camera.onboard_hides_car;
    }
    const bool seated =
        camera.mode == race::CameraMode::bumper || camera.mode == race::CameraMode::roof;
    return seated && !camera.intro;
}

render::DrawOptions race_view_options(const race::CourseScene* scene, float far) {
    render::DrawOptions options;
    options.frustum_cull = true;
    options.sort_blended = true;
    options.far = far;
    if (scene) {
        const Vec3 horizon = scene->horizon_color;
        options.clear_color = {horizon.x, horizon.y, horizon.z, 1};
        options.env_sky = scene->sky_color;
        options.env_horizon = horizon;
        options.env_ground = scene->ground_color;
        options.fog = true;
        options.fog_color = horizon;
        options.fog_start = far * kFogStartShare;
        options.fog_end = far;
    }
    return options;
}

View::View() = default;

View::~View() = default;

void View::draw(render::GpuContext& context, SDL_Renderer* renderer, const SDL_FRect& rect,
                const World& world, const race::CameraRig& camera, const Run& run, float fraction) {
    if (!main) {
        main = std::make_unique<render::View3D>(context);
    }
    items.clear();
    if (world.course_scene) {
        world.course_scene->add_items(items, camera.eye, 0, nullptr);
    }
    world.add_cars(items, hides_own_car(camera) ? nullptr : &run.drawn_state, fraction,
                   run.active_field());
    options = race_view_options(world.course_scene.get(), camera.far);
    const float aspect = rect.h > 0 ? rect.w / rect.h * kAspectScale : 1;
    main->draw(renderer, rect, camera.view, camera.projection(aspect), camera.eye, items, options);
    last_view_rect = rect;
}

void View::release() {
    if (main) {
        main->release_target();
        main->release_dof_levels();
    }
}

}  // namespace trov::race_screen
