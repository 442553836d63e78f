/*
 * Draws one player's race view: it gathers the draw options, refreshes the cube that the cars
 * reflect, collects the scene's items, adds the screen passes and hands the result to that
 * player's 3D view. The item list and the lighting are shared by the views and refilled for each,
 * so one view has to be collected and drawn before the next begins. The fades and their clocks
 * carry over from frame to frame until reset, which start also calls. The replay look is stored
 * ahead of a draw and copied into its options.
 */
#include "race/screen/world/view/view.h"

#include <algorithm>
#include <cmath>

#include <SDL3/SDL_timer.h>

#include "app/loop/frame_timing.h"
#include "core/documents/ini.h"
#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "core/process/environment.h"
#include "core/text/strings.h"
#include "course/track/track.h"
#include "race/camera/camera_rig.h"
#include "race/clock/hitch.h"
#include "race/clock/interpolate.h"
#include "race/scene/course/course_scene.h"
#include "race/screen/launch/run.h"
#include "race/screen/replays/picture_look.h"
#include "race/screen/world/world.h"
#include "render/view3d.h"
#include "sim/field/exact_services.h"

namespace trov::race_screen {
namespace {

/// The console's projections are a touch narrower than the rectangle they fill.
constexpr float kAspectScale = 0.9758001f;
/// The environment cube is seen from this far above the car's centre.
constexpr float kCubeLift = 0.8f;
constexpr int kCubeSize = 128;
/// A full fade of the own car takes a quarter of a second; a long frame counts as 0.1 s.
constexpr double kFadeRate = 4;
constexpr double kLongestFadeStep = 0.1;
/// What the views draw when the course sets no reach of its own, and what the cube draws.
constexpr float kDrawDistance = 2500;
constexpr float kCubeDrawDistance = 200;
/// How much facing the eye darkens the cars' reflections.
constexpr float kEnvironmentStrength = 0.8f;
/// The sun test logs one line in this many.
constexpr std::uint64_t kSunLogEvery = 60;

/// A view's slot among the four scenery fades: mirrors apart from views, player two apart.
std::size_t fade_slot(ItemsView kind, int player) {
    // Views take slots 0 and 1 and mirrors 2 and 3, so player two's mirror gets 2 + 1 = 3.
    return (is_mirror(kind) ? 2u : 0u) + (player > 0 ? 1u : 0u);
}

int scenery_view(ItemsView kind) {
    // The enum's value serves as the index into the scene's visibility tables, so renumbering
    // ItemsView would pick other tables.
    return static_cast<int>(kind);
}

Vec3 clamp01(Vec3 v) {
    return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f), std::clamp(v.z, 0.0f, 1.0f)};
}

/// The course's fog on the console's model: clear up to `start`, thickening towards `amount`.
void course_fog(render::DrawOptions& options, Vec3 colour, float start, float clarity) {
    options.fog = true;
    options.vertex_fog = true;
    options.fog_color = clamp01(colour);
    options.fog_start = std::max(start, 0.0f);
    // Clarity is the opposite of thickness: 0.3 gives an amount of 0.7, and a clarity above 1
    // gives no fog rather than a negative amount.
    options.fog_amount = std::clamp(1 - clarity, 0.0f, 1.0f);
}

/// The state the environment cube is centred on: player two's, the followed opponent's, else
/// the player's.
sim::VehicleState cube_centre_car(const Run& run, int player, int followed, float fraction) {
    if (player == 1) {
        return run.drawn().second();
    }
    const race::RaceField* field = run.field();
    // Opponents are numbered from 2 here, so a followed value of 2 means opponent 0. Values of 0
    // and 1 come out negative and fall through to the player's car, as does a number past the end
    // of the field.
    const int opponent = followed - 2;
    if (field && opponent >= 0 && opponent < field->opponents().count()) {
        return race::interpolate(field->opponents().prev_state(opponent),
                                 field->opponents().state(opponent), fraction);
    }
    return run.drawn().player();
}

/// A sample's projection: through its lens, and shifted by its fraction of a pixel once the view
/// knows its size in pixels.
render::Mat4 pass_projection(const render::Mat4& projection, const SamplePass* pass,
                             const render::View3D& view) {
    if (!pass || !pass->sample) {
        return projection;
    }
    render::Mat4 result = projection * pass->lens;
    const render::Size size = view.view_size();
    if (size.positive()) {
        const race::PhotoSample& sample = *pass->sample;
        // Clip space is 2 units wide, so a pixel is 2 / width: a jitter of half a pixel at 640
        // pixels shifts the picture by about 0.0016. The shift is multiplied on the left to act
        // after the projection. Until the view has a size there is no pixel to measure by, and the
        // shift is left out.
        result = render::translate({2 * sample.jitter_x / static_cast<float>(size.width),
                                    2 * sample.jitter_y / static_cast<float>(size.height), 0}) *
                 result;
    }
    return result;
}

/// The replay cameras' look over a view: its grade always, its lens where the view allows one,
/// and the picture history only in the race frame.
void take_look(render::DrawOptions& options, const PictureLook& look, const ViewRequest& request) {
    options.post_grade = look.grade;
    if (!request.split && request.depth_of_field) {
        options.dof = look.dof;
    }
    if (request.menu_picture) {
        return;
    }
    options.hold_kept = look.hold_frame;
    options.held_blend = look.dissolve_blend;
    options.kept_blend = look.trail_blend;
    options.keep_frame = true;
}

/// What one view sees from its camera, with the projection of its sample.
EffectView view_seen(const ViewRequest& request, const race::CameraRig& camera, ItemsView kind,
                     const render::Mat4& projection, float aspect) {
    return {.kind = kind,
            .main = !request.split && request.player == 0,
            .player = request.player,
            .eye = camera.eye,
            .view = camera.view,
            .projection = projection,
            .rect = request.rect,
            .aspect = aspect,
            .fov = camera.fov,
            .smoke = smoke_view(camera, aspect * kAspectScale, camera.fov)};
}

/// When the main view's steps began and ended, for the hitch log.
struct ViewTimes {
    std::uint64_t env_began = 0;
    std::uint64_t collect_began = 0;
    std::uint64_t collect_ended = 0;
    std::uint64_t draw_began = 0;
};

// Has to be called straight after the draw, because the draw's time ends at the moment of this
// call. The screen work between collect_ended and draw_began is counted in none of the three
// times.
void note_view_times(const ViewTimes& times, const render::View3D& view) {
    hitch::env_ms = milliseconds_between(times.env_began, times.collect_began);
    hitch::collect_ms = milliseconds_between(times.collect_began, times.collect_ended);
    hitch::draw_ms = milliseconds_between(times.draw_began, SDL_GetTicksNS());
    hitch::meshes = static_cast<int>(view.counters().meshes_drawn);
}

}  // namespace

View::View() = default;

View::~View() = default;

// Starts from fixed values and lets the course's scene, then its sun parameters, write over them.
// The result holds nothing of the request; request_options adds that for a view, and
// update_env_cube uses the plain result for the cube.
render::DrawOptions View::draw_options(const World& world, const race::CameraRig& camera) const {
    render::DrawOptions options;
    options.clear_color = {0, 0, 0, 1};
    options.fog = false;
    options.fog_start = 350;
    options.fog_end = 3000;
    options.fog_amount = 0.55f;
    // The course's reach scales with each item's size and replaces the plain distance.
    options.far = std::max(camera.cull_distance, 0.0f);
    options.draw_distance = camera.cull_distance > 0 ? 0 : kDrawDistance;
    options.frustum_cull = true;
    options.sort_blended = true;
    if (const race::CourseScene* scene = world.course_scene()) {
        options.fog_color = scene->horizon_color;
        options.env_sky = scene->sky_color;
        options.env_horizon = scene->horizon_color;
        options.env_ground = scene->horizon_color;
    }
    options.env_weight = kEnvironmentStrength;
    // The main view's cube is a starting value, for player two as well; update_env_cube replaces
    // it when it has rendered one for the view.
    if (settings.car_reflections && main) {
        options.env_cube = main->env_cube();
    }
    const race::SunParams& sun = world.effects().sun.params;
    // Follows the scene's block because it replaces the horizon colour that the scene gave the
    // fog.
    if (sun.valid && !settings.no_course_fog) {
        course_fog(options, sun.fog_color, sun.fog_start, sun.fog_clarity);
    }
    options.sun_dir = {0.3f, 0.85f, 0.35f};
    options.shade_floor = 0.5f;
    options.reflection = 0.25f;
    options.reflection_add = 1.0f;
    options.full_lighting = true;
    // Comes after the fixed light values, which would otherwise overwrite what this call sets.
    if (sun.valid && sun.car_light_mask != 0) {
        sun.day_car_lights(options);
    }
    if (sun.valid) {
        options.pano_scale = sun.pano_scale;
        options.pano_offset = sun.pano_offset;
    }
    return options;
}

// Stores the look for the draws that follow; take_look copies it into their options, so it stays
// in force until this is called again. With the trail switched off in the settings, the shot's own
// weight is replaced by 0 before it becomes a blend.
void View::take_replay_look(const race::SunParams& sun, const race::ShotLook& shot,
                            bool replay_view, float focus, bool dissolve_started,
                            const race::DissolveClock& dissolve) {
    const ReplayLens lens = replay_lens(sun);
    look.grade = picture_grade(shot, lens, replay_view);
    look.dof = replay_depth_of_field(lens, replay_view, settings.depth_of_field, focus);
    look.hold_frame = dissolve_started;
    look.dissolve_blend = dissolve_weight(dissolve.value);
    const float trail = settings.replay_trail ? shot.trail_weight() : 0;
    look.trail_blend = blend_weight(trail);
}

// Leaves the grade, the held frame and the dissolve as take_replay_look set them.
void View::clear_trail_and_lens() {
    look.trail_blend = 0;
    look.dof.on = false;
}

void View::start(const IniDocument& config, bool debug) {
    settings = read_view_settings(config);
    const std::optional<std::string> original_res = env("TROV_ORIGINAL_RES");
    // The pointer reaches into the optional's string, so original_res has to live until this call
    // returns.
    apply_view_overrides(settings, env_is_set("TROV_NO_ENV"),
                         original_res ? original_res->c_str() : nullptr);
    apply_view_switches(settings, switches);
    if (switches.no_far_plane) {
        log_message(LogLevel::info,
                    "Race: the course's far distance is ignored (TROV_NO_FAR_PLANE)");
    }
    if (switches.no_depth_of_field) {
        log_message(LogLevel::info, "Race: no depth of field (TROV_NO_DOF)");
    }
    // Set after the reading, which replaces the whole settings struct and would put the flag back
    // to false.
    settings.debug = debug;
    reset();
}

void View::reset() {
    lighting_.clear();
    for (race::SceneryFade& fade : scenery_fades_) {
        fade.reset();
    }
    fade_stamps_ = {};
    own_car_alpha = 1;
    // Zero stands for no earlier step, so the first fade step after a reset takes no time.
    own_car_fade_clock = 0;
}

// Moves the car's opacity towards 0 while the body blocks the view and towards 1 otherwise. At 60
// frames a second a step is 4 / 60, about 0.067, so a full fade takes 15 frames; a frame of half a
// second counts as 0.1 s and moves it by 0.4. A repeated time gives a step of 0, so drawing the
// same moment again does not speed up the fade.
void View::step_own_car_fade(bool body_blocks, std::uint64_t now_ns) {
    double dt = 0;
    if (own_car_fade_clock != 0 && now_ns > own_car_fade_clock) {
        dt = std::min(static_cast<double>(now_ns - own_car_fade_clock) / 1e9, kLongestFadeStep);
    }
    own_car_fade_clock = now_ns;
    const auto step = static_cast<float>(dt * kFadeRate);
    own_car_alpha =
        body_blocks ? std::max(own_car_alpha - step, 0.0f) : std::min(own_car_alpha + step, 1.0f);
}

// Casts nine rays in a 3 by 3 grid around the sun's direction and returns the share that gets past
// the occluder: six clear rays give about 0.67. Without a sun, a scene or occluding triangles the
// sun counts as fully seen.
float View::sun_visibility(const World& world, Vec3 eye, float fov) {
    const race::SunParams& sun = world.effects().sun.params;
    const race::CourseScene* scene = world.course_scene();
    if (!sun.sun || !scene || scene->occluder.triangles.empty()) {
        return 1;
    }
    const Vec3 d = sun.direction();
    // A level vector at right angles to the sun's direction; with b, it spans the plane in which
    // the rays are spread.
    const Vec3 a = normalize(Vec3{-d.z, 0, d.x});
    const Vec3 b = cross(a, d);
    // Scaling with the field of view keeps the spread at about the same share of the picture when
    // the camera zooms. A glare size of 44.8 gives a twentieth of the field of view, and sizes
    // below 1 count as 1.
    const float r = fov * std::max(sun.glare_size, 1.0f) * 0.5f / 448;
    int clear = 0;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const Vec3 ray = normalize(d + a * (i * r) + b * (j * r));
            if (!scene->occluder.blocked(eye, ray, 6000)) {
                ++clear;
            }
        }
    }
    return static_cast<float>(clear) / 9;
}

// Renders the surroundings as seen from just above the car and puts the texture into the options.
// When it returns false, the options keep the cube that draw_options gave them.
bool View::update_env_cube(World& world, const Run& run, const ViewRequest& request,
                           const race::CameraRig& camera, render::DrawOptions& options,
                           float fraction) {
    const int player = request.player;
    render::View3D* target = player == 1 ? second.get() : main.get();
    const race::CourseScene* scene = world.course_scene();
    if (!settings.car_reflections || !target || !scene) {
        return false;
    }
    const race::SunParams& sun = world.effects().sun.params;
    const sim::VehicleState car = cube_centre_car(run, player, request.followed, fraction);
    const Vec3 centre = car.position + Vec3{0, kCubeLift, 0};
    env_items_.clear();
    const render::Mat4 rotation =
        render::rotate_x(radians(sun.env_pitch)) * render::rotate_y(radians(sun.env_yaw));
    const bool own_items = scene->add_env_items(env_items_, centre, rotation);
    // A scene that adds no items of its own for the cube shows its ordinary scenery instead, taken
    // for view 0 and without fades.
    if (!own_items) {
        scene->add_items(env_items_, centre, 0, nullptr);
    }
    render::DrawOptions cube = draw_options(world, camera);
    // The options may name the cube that is about to be rendered, and a texture cannot be read
    // while it is being drawn into.
    cube.env_cube = nullptr;
    // Clears the course's reach so that the short plain distance on the next line applies instead.
    cube.far = 0;
    cube.draw_distance = kCubeDrawDistance;
    cube.frustum_cull = true;
    cube.fixed_width = 0;
    cube.fixed_height = 0;
    if (own_items) {
        cube.clear_color = {0, 0, 0, 0};
    }
    SDL_GPUTexture* texture =
        target->render_env_cube(centre, env_items_, cube, kCubeSize, render::kEveryFace);
    if (!texture) {
        return false;
    }
    options.env_cube = texture;
    return true;
}

// Has to run before the items are collected, because collect_items hands lighting_ to the cars. A
// run without a loaded track gives a null road.
void View::begin_lighting(const World& world, const Run& run, const render::DrawOptions& options) {
    const track::Track* runtime = run.track() ? run.track()->runtime() : nullptr;
    lighting_.begin_view({&world.effects().sun.params, runtime ? &runtime->road : nullptr,
                          &world.effects().point_lights, settings.debug},
                         options);
}

// Picks the cars for one view from the run and the collect choices. The result holds pointers into
// the run's drawn states and setups, so it is meant for use at once, while the run stays
// unchanged.
CarsToDraw View::cars_of(const Run& run, const Collect& what, float fraction) const {
    CarsToDraw cars;
    if (what.own_car && run.player_vehicle()) {
        cars.player = &run.drawn().player();
        cars.player_setup = &run.player_vehicle()->setup();
    }
    if (what.second_car && run.has_second()) {
        cars.second = &run.drawn().second();
        cars.second_setup = &run.field()->second().setup();
    }
    cars.field = run.active_field();
    cars.fraction = fraction;
    cars.hidden_opponent = what.hidden_opponent;
    cars.followed = what.followed;
    cars.track_wheels = what.track_wheels;
    cars.opponent_state = what.opponent_state;
    cars.ghost = what.ghost;
    cars.run_ghost = what.run_ghost;
    // The logger's ghost borrows the setup of the player's vehicle, so it is left out when there
    // is no such vehicle.
    if (what.logger_ghost && run.player_vehicle()) {
        cars.logger_ghost = what.logger_ghost;
        cars.ghost_setup = &run.player_vehicle()->setup();
    }
    cars.frame = what.frame;
    return cars;
}

// Refills the shared list in a fixed order: scenery, sun, course items, cars, effects. The
// returned range marks places in that list by index, which fade_own_car and the wet road rely on
// later.
View::Collected View::collect_items(World& world, const Run& run, const EffectView& seen,
                                    const Collect& what, float fraction) {
    items.clear();
    const race::CourseScene* scene = world.course_scene();
    Collected range;
    if (scene) {
        const std::size_t slot = fade_slot(what.kind, what.player);
        const int scenery = scenery_view(what.kind);
        const std::vector<std::uint16_t>* visible =
            scene->visibility[static_cast<std::size_t>(scenery)].visible(seen.eye.x, seen.eye.y,
                                                                         seen.eye.z);
        // A slot's fades move on once per frame. When a view is drawn several times in one frame,
        // as with samples, the later passes find their own stamp and get a time of 0.
        const double dt = fade_stamps_[slot] == what.frame ? 0 : what.frame_dt;
        scenery_fades_[slot].update(visible, seen.eye, static_cast<float>(dt));
        fade_stamps_[slot] = what.frame;
        scene->add_items(items, seen.eye, scenery, &scenery_fades_[slot]);
        world.effects().add_sun(items, seen);
        // Noted between the sun and the course items, so that the wet road can later go in ahead
        // of the course items and the cars.
        range.wet_road_at = items.size();
        world.effects().add_course_items(items, seen, &scenery_fades_[slot]);
    }
    const race::WheelView wheels{
        seen.view, seen.projection, seen.eye, what.track_wheels && what.spin_blur, {}};
    CarsToDraw cars = cars_of(run, what, fraction);
    // The wheels are a local lent by address, so this copy of the cars must not outlive the
    // function.
    cars.wheels = &wheels;
    cars.lighting = &lighting_;
    const CarItems own = world.add_cars(items, cars);
    range.own_begin = own.own_begin;
    range.own_end = own.own_end;
    world.add_effects(items, seen, run.active_field(), fraction);
    return range;
}

View::Collect View::main_collect(const ViewRequest& request, const race::CameraRig& camera) {
    Collect what = view_collect(request);
    what.second_car = true;
    // Returns before the fade step, so a menu picture leaves the own car's opacity and its clock
    // untouched.
    if (request.menu_picture) {
        // Behind the menu the car simply shows unless the camera sits in it.
        what.own_car = !hides_own_car(camera);
        return what;
    }
    step_own_car_fade(camera.body_blocks_view(), request.clock_ns);
    // Uses the opacity just stepped: a car that has faded out is dropped from the list instead of
    // being drawn at 0.
    const bool hidden = own_car_alpha <= 0 || hides_own_car(camera);
    what.followed = request.followed;
    // When an opponent is followed, the camera's hiding applies to that opponent and not to the
    // player's car, which stays in view. A followed value of 3 hides opponent 1.
    if (request.followed >= 2 && hidden) {
        what.hidden_opponent = request.followed - 2;
    }
    what.own_car = !hidden || request.followed >= 2;
    return what;
}

// In player two's view own_car still means player one's car, so it is shown, and second_car is the
// one the camera may hide. There is no fade here: the car goes at once.
View::Collect View::second_collect(const ViewRequest& request, const race::CameraRig& camera) {
    Collect what = view_collect(request);
    what.own_car = true;
    what.second_car = !hides_second_car(camera);
    what.followed = 1;
    return what;
}

View::Collect View::view_collect(const ViewRequest& request) {
    Collect what;
    what.kind = request.split ? ItemsView::split_view : ItemsView::main_view;
    what.player = request.player;
    what.frame = request.frame;
    what.ghost = request.ghost;
    what.run_ghost = request.run_ghost;
    what.logger_ghost = request.logger_ghost;
    what.frame_dt = request.frame_dt;
    what.spin_blur = request.spin_blur;
    if (request.pass && request.pass->opponent_state) {
        // Points into the request's pass, which therefore has to outlive the returned value.
        what.opponent_state = &request.pass->opponent_state;
    }
    return what;
}

// Applies the fade in player one's view when no other car is followed. It needs the range from
// collect_items with the list unchanged since.
void View::fade_own_car(const Collected& range, const Collect& what) {
    if (what.player != 0 || what.followed != 0 || !what.own_car || own_car_alpha >= 1) {
        return;
    }
    for (std::size_t i = range.own_begin; i < range.own_end; ++i) {
        // Taking the smaller value keeps parts that are already fainter: at a fade of 0.5, an item
        // at 0.3 stays at 0.3 and an opaque one drops to 0.5.
        items[i].opacity = std::min(items[i].opacity, own_car_alpha);
    }
}

ScreenLayers View::screen_layers(const World& world, const ViewRequest& request,
                                 const race::CameraRig& camera) {
    ScreenLayers layers;
    layers.sun_seen = sun_visibility(world, camera.eye, camera.fov);
    // Logging for player one alone keeps a second view from advancing the counter too.
    if (request.player == 0) {
        log_sun_test(world, layers.sun_seen);
    }
    // A photo keeps the heat haze that the replay camera showed when it opened.
    const bool replay_haze =
        !camera.free_view() && camera.mode == race::CameraMode::replay_tv && camera.shot_flag;
    layers.haze = settings.heat_haze && (replay_haze || (camera.free_view() && request.photo_haze));
    layers.vignette = settings.replay_vignette && request.watched;
    layers.debug = settings.debug;
    return layers;
}

void View::log_sun_test(const World& world, float seen) {
    if (!settings.debug || !world.effects().sun.params.sun) {
        return;
    }
    // Counts before it tests, so the first line comes with the 60th test and not the first.
    if (++sun_tests_ % kSunLogEvery == 0) {
        log_message(LogLevel::info, "sun visibility %.2f", seen);
    }
}

render::View3D& View::view_of(render::GpuContext& context, int player) {
    std::unique_ptr<render::View3D>& target = player == 0 ? main : second;
    if (!target) {
        // Made on first use and kept, so later draws for the player reuse the same view.
        target = std::make_unique<render::View3D>(context);
        if (player == 0) {
            target->capture_from_env();
        }
    }
    return *target;
}

render::DrawOptions View::request_options(const World& world, const ViewRequest& request,
                                          const race::CameraRig& camera) const {
    render::DrawOptions options = draw_options(world, camera);
    take_look(options, look, request);
    if (settings.original_res && !request.split && !request.menu_picture) {
        options.fixed_width = 640;
        options.fixed_height = 448;
        options.nearest = settings.original_filter_sharp;
    }
    // Comes last so that a size asked for by the request wins over the console's. Both sides must
    // be above 0; otherwise the earlier size stands.
    if (request.fixed_width > 0 && request.fixed_height > 0) {
        options.fixed_width = request.fixed_width;
        options.fixed_height = request.fixed_height;
    }
    return options;
}

void View::refresh_env(World& world, const Run& run, const ViewRequest& request,
                       const race::CameraRig& camera, render::DrawOptions& options,
                       float fraction) {
    const SamplePass* pass = request.pass;
    const auto refresh_cube = [&] {
        return update_env_cube(world, run, request, camera, options, fraction);
    };
    // A pass may bring its own function, which receives the refresh and decides about running it;
    // without one, the cube is refreshed at every draw. The refresh captures this call's locals by
    // reference, so it must not be kept for later.
    if (pass && pass->env_cube) {
        pass->env_cube(refresh_cube);
    } else {
        refresh_cube();
    }
}

std::size_t View::add_screen_work(World& world, const Run& run, const ViewRequest& request,
                                  const race::CameraRig& camera, const ViewPlan& plan,
                                  render::DrawOptions& options, float fraction) {
    Collect every = view_collect(request);
    // The wet road gets player one's car even where the view hides it, so that the road can still
    // take it into account. The screen passes below get the cars as the view shows them.
    every.own_car = true;
    const std::size_t wet_items =
        world.add_wet_road(items, plan.range.wet_road_at, plan.target, plan.seen, options,
                           cars_of(run, every, fraction), run.player_vehicle());
    world.add_screen_passes(options, plan.seen, cars_of(run, plan.what, fraction),
                            run.player_vehicle(), screen_layers(world, request, camera));
    if (const SamplePass* pass = request.pass) {
        options.accumulate = pass->accumulate;
        options.accumulate_only = pass->accumulate_only;
    }
    return wet_items;
}

render::DrawOptions View::draw(render::GpuContext& context, SDL_Renderer* renderer,
                               const ViewRequest& request, World& world,
                               const race::CameraRig& camera, const Run& run, float fraction) {
    // Fetched first because update_env_cube gives up when the player's view does not exist yet.
    render::View3D& target = view_of(context, request.player);
    const SDL_FRect& rect = request.rect;
    render::DrawOptions options = request_options(world, request, camera);
    ViewTimes times{.env_began = SDL_GetTicksNS()};
    refresh_env(world, run, request, camera, options, fraction);
    times.collect_began = SDL_GetTicksNS();
    const Collect what =
        request.player == 0 ? main_collect(request, camera) : second_collect(request, camera);
    // A rectangle without height would divide by zero, so it counts as square.
    const float aspect = rect.h > 0 ? rect.w / rect.h : 1;
    const render::Mat4 projection =
        pass_projection(camera.projection(aspect), request.pass, target);
    const EffectView seen = view_seen(request, camera, what.kind, projection, aspect);
    begin_lighting(world, run, options);
    const Collected range = collect_items(world, run, seen, what, fraction);
    // Has to come before add_screen_work: the wet road's items go in ahead of the cars and would
    // shift the range that is faded here.
    fade_own_car(range, what);
    times.collect_ended = SDL_GetTicksNS();
    if (request.player == 0) {
        last_view_rect = rect;
    }
    // A menu picture is drawn without the wet road, the screen passes or the hitch times.
    if (request.menu_picture) {
        target.draw(renderer, rect, camera.view, projection, camera.eye, items, options);
        return options;
    }
    const ViewPlan plan{.target = target, .seen = seen, .what = what, .range = range};
    const std::size_t wet_items =
        add_screen_work(world, run, request, camera, plan, options, fraction);
    times.draw_began = SDL_GetTicksNS();
    target.draw(renderer, rect, camera.view, projection, camera.eye, items, options);
    const auto wet_begin = items.begin() + static_cast<std::ptrdiff_t>(range.wet_road_at);
    // Takes the wet road out again once the draw has read it, which leaves the list as it was
    // collected.
    items.erase(wet_begin, wet_begin + static_cast<std::ptrdiff_t>(wet_items));
    if (request.player == 0) {
        note_view_times(times, target);
    }
    return options;
}

// Frees the targets and the depth of field levels but keeps the view objects, so a later draw
// finds them in place. A view that was not made is passed over.
void View::release() {
    for (render::View3D* each : {main.get(), second.get()}) {
        if (each) {
            each->release_target();
            each->release_dof_levels();
        }
    }
}

// Returns true on the one call that logs. Before the main view has a size it returns false and
// sets nothing, so it can be called each frame until the size is known.
bool View::log_size_once() {
    const render::Size size = main ? main->view_size() : render::Size{};
    if (logged_size || !size.positive()) {
        return false;
    }
    logged_size = true;
    log_message(LogLevel::info, "Race: 3D view %dx%d pixels", size.width, size.height);
    return true;
}

}  // namespace trov::race_screen
