/*
 * Draws one player's view of the race into a rectangle and settles how a split screen is laid out.
 * `draw` gathers scenery, cars and effects into one item list, derives the options from the course
 * and camera, lets the world add its screen passes and wet road, and then renders. The list is
 * shared by both players' draws and rebuilt in each, while each player has a separate 3D target.
 * The wet road's items are put in at a remembered position and taken out again after rendering, so
 * the order of the calls in `draw` matters.
 */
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
// With a far distance of 2000, fog begins at 500 and is full at 2000.
constexpr float kFogStartShare = 0.25f;
/// The course's scenery lists of a split-screen view.
constexpr int kSplitView = 1;

}  // namespace

// The free view is tested first, so it shows the car whatever the mode. The TV replay mode follows
// its own flag, and the bumper and roof views hide the car except during the intro.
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

// Returns two pairs of rectangles, first player first. Stacked halves use the same pair twice.
// Side by side, the first pair is shortened and the second keeps the full height: at 640 by 480
// the first views are 320 wide, about 349 high and start at 80.
SplitLayout split_layout(float width, float height, bool horizontal) {
    if (horizontal) {
        const SDL_FRect top{0, 0, width, height / 2};
        const SDL_FRect bottom{0, height / 2, width, height / 2};
        return {{top, bottom}, {top, bottom}};
    }
    const float view_height = height * 8 / 11;
    return {{SDL_FRect{0, height / 6, width / 2, view_height},
             SDL_FRect{width / 2, height / 6, width / 2, view_height}},
            {SDL_FRect{0, 0, width / 2, height}, SDL_FRect{width / 2, 0, width / 2, height}}};
}

// A preset that is not empty wins, and only its first letter counts. An empty or "auto" setting
// stacks the views unless the mode is wide, and any unknown setting puts them side by side.
bool split_horizontal(const std::string& preset_split, const std::string& setting, bool wide_mode) {
    if (!preset_split.empty()) {
        return preset_split.front() == 'h';
    }
    if (setting.empty() || setting == "auto") {
        return !wide_mode;
    }
    return setting == "horizontal";
}

render::DrawOptions race_view_options(const race::CourseScene* scene, float far) {
    render::DrawOptions options;
    options.frustum_cull = true;
    options.sort_blended = true;
    options.far = far;
    // Without a scene the colours and fog keep their defaults; culling, sorting and the far
    // distance still apply.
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

// Defined here, where `View3D` is a complete type, as destroying the `unique_ptr` members
// requires.
View::~View() = default;

void View::draw(render::GpuContext& context, SDL_Renderer* renderer, const SDL_FRect& rect,
                World& world, const race::CameraRig& camera, const Run& run, float fraction,
                int player) {
    // A reference to the member, so the target created on a player's first draw is kept for later
    // ones. Any player other than 0 uses `second`.
    std::unique_ptr<render::View3D>& target = player == 0 ? main : second;
    if (!target) {
        target = std::make_unique<render::View3D>(context);
    }
    items.clear();
    const bool split = run.has_second();
    if (world.course_scene) {
        world.course_scene->add_items(items, camera.eye, split ? kSplitView : 0, nullptr);
    }
    // Marks the end of the scenery, before cars and effects are appended; the wet road's items go
    // in at this index.
    const std::size_t wet_road_at = items.size();
    // A camera that sits on its own car leaves that car out; the other player's always shows.
    const bool hidden = hides_own_car(camera);
    // A 640 by 480 rectangle gives about 1.301 instead of 1.333. A rectangle without height falls
    // back to 1, avoiding a division by zero.
    const float aspect = rect.h > 0 ? rect.w / rect.h * kAspectScale : 1;
    const render::Mat4 projection = camera.projection(aspect);
    const race::WheelView wheels{camera.view, projection, camera.eye, true, {}};
    // Only the first player's view can drop this car. A null vehicle drops it too, which guards
    // the `setup()` call below.
    const bool own_car = !(player == 0 && hidden) && run.player_vehicle;
    world.add_cars(items, wheels, own_car ? &run.drawn_state : nullptr,
                   own_car ? &run.player_vehicle->setup() : nullptr, fraction, run.active_field());
    if (split) {
        world.add_second_car(items, wheels,
                             player == 1 && hidden ? nullptr : &run.second_drawn_state,
                             &run.field->second_setup());
    }
    // Effects get the rectangle's plain aspect, while the projection has the narrower one built
    // in.
    const EffectView seen{.eye = camera.eye,
                          .view = camera.view,
                          .projection = projection,
                          .rect = rect,
                          .aspect = rect.h > 0 ? rect.w / rect.h : 1,
                          .fov = camera.fov,
                          .far = camera.far};
    world.add_effects(items, seen, run.active_field(), fraction);
    options = race_view_options(world.course_scene.get(), camera.far);
    options.post_grade = grade;
    // The passes write into `options`, so this must follow the assignment above, which replaces
    // the whole object.
    world.add_screen_passes(options, seen, own_car ? &run.drawn_state : nullptr, run.player_vehicle,
                            run.active_field(), fraction, watched);
    const std::size_t wet_items = world.add_wet_road(
        items, wet_road_at, *target, seen, options, own_car ? &run.drawn_state : nullptr,
        run.player_vehicle, run.active_field(), fraction);
    target->draw(renderer, rect, camera.view, projection, camera.eye, items, options);
    // The iterator is taken only now, since inserting items may have moved the vector's storage.
    // After the erase, `items` holds scenery, cars and effects again.
    const auto wet_begin = items.begin() + static_cast<std::ptrdiff_t>(wet_road_at);
    items.erase(wet_begin, wet_begin + static_cast<std::ptrdiff_t>(wet_items));
    if (player == 0) {
        last_view_rect = rect;
    }
}

// Frees what the targets hold but keeps the `View3D` objects, so the next `draw` uses them again.
// A player's target is null until that player's first draw.
void View::release() {
    for (render::View3D* each : {main.get(), second.get()}) {
        if (each) {
            each->release_target();
            each->release_dof_levels();
        }
    }
}

}  // namespace trov::race_screen
