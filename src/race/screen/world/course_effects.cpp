/*
 * Runs a course's effects from loading to drawing. load() reads their blocks and sizes the screen
 * batches, reset() readies a run, and update() advances smoke, pylons and animations by one tick.
 * For each view, the add functions then append draw items or fill the screen batches, which the
 * draw options refer to by pointer. The sun's parameters are the main shared state: they feed the
 * scene's lights, shadows, leaf shading, haze and vignette, so they are read before whatever
 * depends on them.
 */
#include "race/screen/world/course_effects.h"

#include <cmath>

#include "core/log/log.h"
#include "course/course_file.h"
#include "course/road.h"
#include "course/track/track.h"
#include "disc/vfs.h"
#include "race/scene/air/vignette.h"
#include "race/scene/common/occluder.h"
#include "race/scene/course/course_scene.h"
#include "race/scene/course/road_shade.h"
#include "race/scene/course/scenery_fade.h"
#include "sim/race/exact_race.h"
#include "sim/view/vehicle_state.h"
#include "sim/view/vehicle_telemetry.h"

namespace trov::race_screen {
namespace {

/// The room every screen batch takes when the course loads: more than the sun, the haze and the
/// vignette add. The glows' batch takes the most the lamps can add on top.
constexpr render::ScreenBatch::Room kBatchRoom{1024, 1536, 64};

/// An empty batch that keeps the room of its lists for the next frame's.
void empty_keeping_room(render::ScreenBatch& batch) {
    batch.clear();
    batch.rect = {};
}

// Smoke amounts up to and including this emit nothing.
constexpr float kLeastSmoke = 0.001f;
// Narrows the frustum's sides by about 2.4 percent against the plain aspect ratio.
constexpr float kAspectScale = 0.9758001f;
/// The haze's debug line is written on one view frame in this many.
constexpr int kHazeLogEvery = 10;

/// The light the leaves are shaded with: the sun block's, else a plain day's.
race::LeafLight leaf_light(const race::SunParams& sun) {
    if (!sun.valid) {
        return {{0.3f, 0.85f, 0.35f}, {0.3f, 0.3f, 0.3f}, {1, 1, 1}};
    }
    return {sun.light_dir, sun.light_ambient, sun.light_diffuse};
}

render::Frustum view_frustum(const EffectView& view) {
    // The fov is the full vertical angle in radians, and the planes are measured at distance 1.
    // With fov 0.8 and aspect 1, top is tan(0.4) = 0.423 and side is 0.413.
    const float top = std::tan(view.fov / 2);
    const float side = view.aspect * kAspectScale * top;
    return {-side, side, -top, top};
}

/// The line between the two points is long enough to hit anything.
constexpr float kShortestSight = 0.001f;

/// Blocked by a car's body or by the course's own shapes between the two points. The test reads
/// `bodies`, which it fills over what they held, and holds no more than fits in the function
/// itself, so that making it allocates nothing.
race::BlockedTest glow_blocked(const race::CourseScene* scene, const std::vector<EffectCar>& cars,
                               std::vector<BlockingBody>& bodies) {
    bodies.clear();
    for (const EffectCar& car : cars) {
        if (car.occluder && !car.occluder->triangles.empty()) {
            bodies.push_back({car.occluder, render::inverse(car.body)});
        }
    }
    // The returned test keeps a reference to `bodies`, so the list must outlive it and must not be
    // refilled while the test is in use.
    return [scene, &bodies](Vec3 from, Vec3 to) {
        for (const BlockingBody& body : bodies) {
            // The sight line is moved into the car's frame, so the body's triangles need no
            // transforming. Direction and reach are then taken from the moved points.
            const Vec3 a = body.to_car.transform_point(from);
            const Vec3 d = body.to_car.transform_point(to) - a;
            const float reach = length(d);
            if (reach > kShortestSight && body.occluder->blocked(a, d / reach, reach)) {
                return true;
            }
        }
        // The course's shapes are tested in world space, after the cars. Without a scene only the
        // cars can block.
        const Vec3 d = to - from;
        const float reach = length(d);
        return scene && reach > kShortestSight && scene->occluder.blocked(from, d / reach, reach);
    };
}

}  // namespace

void CourseEffects::load(render::GpuContext& context, SDL_Renderer* renderer, const Vfs& vfs,
                         ByteSpan course_file, const std::string& name, race::CourseScene* scene,
                         const std::string& car_folder) {
    const course::CourseFile file = course::CourseFile::parse(course_file);
    const auto section = [&](int slot) { return file.section(course_file, slot); };
    const ByteSpan env0 = section(course::slot::environment);
    billboards.load(context, section(course::slot::billboards), name);
    sun.load(vfs, renderer, &context, env0);
    // The disc, the scene's lights and the pylons' shadow all read sun.params, so the sun has to
    // be loaded before them.
    sun_disc.load(context, sun.params);
    if (sun.params.valid && scene) {
        scene->lights.emplace();
        sun.params.course_lights(*scene->lights);
    }
    point_lights.load(section(course::slot::road));
    tyre_smoke.load(context, env0, section(course::slot::smoke_textures));
    // Sparks and leaves take their pictures from the disc and not from the course, so a model that
    // is already loaded is kept for later courses. The file is read only while one of the two is
    // missing.
    if (!sparks.model || !leaves.model) {
        const Bytes pictures = vfs.read("race/particle.img").value_or(Bytes{});
        if (!sparks.model) {
            sparks.load(context, pictures);
        }
        if (!leaves.model) {
            leaves.load(context, pictures);
        }
    }
    spark_view_set = false;
    pylons.load(&context, course_file);
    // Pylons get a shadow colour and strength only when the sun casts shadows.
    if (sun.params.has_shadow) {
        pylons.set_shadow(sun.params.shadow_color, sun.params.shadow_strength);
    }
    wet_road.load(context, vfs, course_file, env0);
    if (point_lights.on && !point_lights.lamps.empty()) {
        log_message(LogLevel::info, "Race: %zu course lamps (point-light mode)",
                    point_lights.lamps.size());
    }
    const Bytes flare = vfs.read("race/flare.bin").value_or(Bytes{});
    lamp_glows.load(renderer, &context, section(course::slot::lamp_glows), env0,
                    section(course::slot::visibility_view0), flare);
    car_lamp_glows.load(renderer, &context, env0, flare);
    // Must follow both glow loads, since it asks each for the most room its lamps can take.
    reserve_batches();
    log_message(LogLevel::info, "Race: car models from %s, car lamp glows %s", car_folder.c_str(),
                car_lamp_glows.enabled ? "on" : "off");
    if (sun.params.valid) {
        log_message(
            LogLevel::info, "Race: sun at elevation %.1f, azimuth %.1f, glare %.2f, style %d",
            sun.params.elevation, sun.params.azimuth, sun.params.glare_strength, sun.params.style);
    }
}

void CourseEffects::reserve_batches() {
    render::ScreenBatch::Room glows = kBatchRoom;
    glows += lamp_glows.most_room();
    glows += car_lamp_glows.most_room();
    glow_batch.reserve(glows);
    // Player two's half of a split screen shows the sun alone.
    glow_batch_second.reserve(kBatchRoom);
    haze_batch.reserve(kBatchRoom);
    vignette_batch.reserve(kBatchRoom);
}

void CourseEffects::reset(const track::Track* track) {
    tyre_smoke.clear();
    // The haze is set up here and not in load(), from the parameters load() read. A newly loaded
    // course therefore needs a reset before its haze matches its sun.
    heat_haze.setup(sun.params);
    sparks.clear();
    spark_view_set = false;
    if (track) {
        pylons.reset(*track);
    }
}

bool CourseEffects::update(double dt, double time, const std::vector<EffectCar>& cars,
                           const track::Track* track) {
    // Only stored here; the glows are added later, when a view's screen passes are built.
    lamp_glows.time = time;
    billboards.animations.animate(static_cast<float>(dt));
    wet_road.reflection_clut.animate(static_cast<float>(dt));
    if (tyre_smoke.model) {
        // This tick's smoke is emitted before update() runs, so the step already includes it.
        for (const EffectCar& car : cars) {
            emit_smoke(car, track);
        }
        tyre_smoke.update(dt);
    }
    // Without a track or any pylon types the step is skipped and the result is false.
    return track && !pylons.types.empty() && step_pylons(dt, cars, *track);
}

void CourseEffects::emit_smoke(const EffectCar& car, const track::Track* track) {
    if (!car.state || !car.telemetry) {
        return;
    }
    for (int wheel = 0; wheel < 4; ++wheel) {
        const sim::WheelState& state = car.state->wheels[wheel];
        const float amount = car.telemetry->smoke_emit[wheel];
        // A wheel in the air leaves no smoke, whatever its telemetry says.
        if (!state.grounded || amount <= kLeastSmoke) {
            continue;
        }
        float shade = 1;
        if (track) {
            // The road's light is looked up from 1 unit above the contact point. Where no road is
            // found, or without a track, the smoke keeps full light.
            const race::RoadShade under = race::road_shade(
                track->road, state.contact.x, state.contact.z, state.contact.y + 1, true);
            if (under.found) {
                shade = under.light;
            }
        }
        // The last argument is true for wheels 1 and 3 and false for 0 and 2.
        tyre_smoke.emit(state.contact, course::surface_class_of_word(state.surface), amount, shade,
                        wheel % 2 == 1);
    }
}

bool CourseEffects::step_pylons(double dt, const std::vector<EffectCar>& cars,
                                const track::Track& track) {
    std::vector<race::Pylons::Car>& bodies = pylon_cars_;
    bodies.clear();
    for (const EffectCar& car : cars) {
        // Cars without a state are left out, so an index into `bodies` need not match the one into
        // `cars`.
        if (!car.state) {
            continue;
        }
        race::Pylons::Car body;
        body.position = car.state->position;
        body.velocity = car.state->velocity;
        body.orientation = car.state->orientation;
        body.yaw_rate = car.state->angular_velocity.y;
        body.front = car.front;
        body.rear = car.rear;
        body.half_width = car.half_width;
        bodies.push_back(body);
    }
    return pylons.step(track, bodies, dt, track.walls) != 0;
}

void CourseEffects::add_sun(std::vector<render::DrawItem>& items, const EffectView& view) const {
    if (!sun_disc.model || is_mirror(view.kind)) {
        return;
    }
    const Vec3 right = normalize(render::xyz(view.view.row(0)));
    // Row 2 of the view matrix points backwards, so it is negated. With right (1, 0, 0) and
    // forward (0, 0, -1), the cross product gives up as (0, 1, 0). A zero row gives no direction,
    // and the disc is left out.
    const Vec3 forward = -render::xyz(view.view.row(2));
    if (length(forward) > 0) {
        sun_disc.add_items(items, view.eye, right, normalize(cross(right, forward)));
    }
}

void CourseEffects::add_course_items(std::vector<render::DrawItem>& items, const EffectView& view,
                                     const race::SceneryFade* fade) const {
    const Vec3 right = normalize(render::xyz(view.view.row(0)));
    // The sun block has a switch for the main view, one for a split view and one for mirrors.
    // Kinds 2 and 3 both land on slot 2, so a split screen's mirror follows the mirror switch.
    const std::size_t switch_slot = std::min<std::size_t>(static_cast<std::size_t>(view.kind), 2);
    if (sun.params.billboard_views[switch_slot] & 1) {
        // With a fade, the groups at full strength go first at opacity value 1, then each
        // non-empty level with its own value. A null fade makes this single call cover everything.
        billboards.add_items(items, right, fade ? fade->full_groups() : nullptr, 1);
        if (fade) {
            for (const race::SceneryFade::Group& level : fade->levels) {
                if (!level.groups.empty()) {
                    billboards.add_items(items, right, &level.groups, level.value);
                }
            }
        }
    }
    if (!is_mirror(view.kind)) {
        pylons.add_items(items, view.eye, sun.params.direction());
    }
}

void CourseEffects::add_items(std::vector<render::DrawItem>& items, const EffectView& view,
                              const sim::exact::ExactRace* race, float fraction) {
    const Vec3 right = normalize(render::xyz(view.view.row(0)));
    const bool mirror = is_mirror(view.kind);
    if (race && view.main && !mirror) {
        if (sparks.model) {
            // The last argument is true only on the first draw after a load or reset, when there
            // is no earlier view of this run to go by.
            sparks.add_items(items, race->sparks, view.view, fraction, !spark_view_set);
            spark_view_set = true;
        }
        if (leaves.model) {
            leaves.add_items(items, race->sparks, fraction, view.view, leaf_light(sun.params));
        }
    }
    if (tyre_smoke.model) {
        // World up with its part along `right` taken out, which keeps the smoke upright yet square
        // to the camera's right. For right (0.8, 0.6, 0) this is (-0.48, 0.64, 0), normalized to
        // (-0.6, 0.8, 0).
        const Vec3 level_up =
            normalize(Vec3{-right.x * right.y, 1 - right.y * right.y, -right.y * right.z});
        tyre_smoke.add_items(items, view.eye, right, level_up, view.smoke, mirror);
    }
}

void CourseEffects::add_screen_passes(render::DrawOptions& options, const EffectView& view,
                                      const std::vector<EffectCar>& cars,
                                      const race::CourseScene* scene, const ScreenLayers& layers) {
    const bool second = view.player == 1;
    // The options keep a pointer to the batch, so each half of a split screen fills its own and
    // leaves the other's contents alone.
    render::ScreenBatch& batch = second ? glow_batch_second : glow_batch;
    if (!second) {
        ++view_frame;
    }
    empty_keeping_room(batch);
    batch.rect = view.rect;
    const render::Frustum frustum = view_frustum(view);
    sun.add(batch, view.rect, view.view, frustum, layers.sun_seen);
    // Player two's half of a split screen goes without the lamps' glows.
    if (!second) {
        // The test reads blocking_bodies_, which the next call refills, so it is used only within
        // this block.
        const race::BlockedTest blocked = glow_blocked(scene, cars, blocking_bodies_);
        lamp_glows.add(batch, view.rect, view.view, view.eye, frustum, blocked, &view.projection);
        if (car_lamp_glows.enabled) {
            std::vector<race::CarLampGlows::Car>& lit = lit_cars_;
            lit.clear();
            for (const EffectCar& car : cars) {
                // A car without lamps adds no glow, but its body can still hide other lamps
                // through the test above.
                if (car.lamps) {
                    lit.push_back({car.lamps, car.body, car.brake, car.brake > 0});
                }
            }
            car_lamp_glows.add(batch, view.rect, view.view, view.eye, frustum, lit, blocked,
                               &view.projection);
        }
    }
    options.screen_after_scene = &batch;
    // Split views stop here, leaving the haze and vignette entries of `options` as the caller set
    // them.
    if (second || view.kind == ItemsView::split_view) {
        return;
    }
    // Emptied even when the haze is off, so no lenses from an earlier frame stay in the batch.
    empty_keeping_room(haze_batch);
    if (layers.haze) {
        add_haze(options, view, layers.debug);
    }
    empty_keeping_room(vignette_batch);
    vignette_batch.rect = view.rect;
    if (layers.vignette && sun.params.vignette) {
        race::add_vignette(vignette_batch, sun.params);
        options.screen_after = &vignette_batch;
    }
}

void CourseEffects::add_haze(render::DrawOptions& options, const EffectView& view, bool debug) {
    // Without particles screen_before is left untouched. With them it is set even if no lens is on
    // screen.
    if (heat_haze.particles.empty()) {
        return;
    }
    // No photo zooms the lenses here.
    constexpr float kZoom = 0;
    std::vector<race::HazeLens>& lenses = haze_lenses_;
    heat_haze.lenses(view.view, view.projection, lenses, kZoom);
    race::add_haze_lenses(haze_batch, lenses);
    options.screen_before = &haze_batch;
    // The empty check also guards lenses.front() below. View frame 30 is logged, 31 to 39 are not.
    if (debug && !lenses.empty() && view_frame % kHazeLogEvery == 0) {
        log_message(LogLevel::info,
                    "Heat haze: %zu lenses on screen, zoom m %.2f, size %.1f px (view frame %d)",
                    lenses.size(), kZoom, lenses.front().size, view_frame);
    }
}

}  // namespace trov::race_screen
