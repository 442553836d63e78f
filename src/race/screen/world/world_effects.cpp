/*
 * Turns the player's car, the second car and the opponents into lists of EffectCar and passes them
 * to effects_, which does the effect work. In update the entries carry telemetry and drive the
 * effects' time step; for drawing, add_screen_passes uses glow_cars, whose entries have none, and
 * add_wet_road walks the cars itself to build the road's reflections. The lists are members that
 * are refilled on every call, and both list builders keep the opponents' states in
 * opponent_states_, so a list is good only until either builder runs again.
 */
#include <cmath>

#include "race/clock/interpolate.h"
#include "race/scene/course/course_scene.h"
#include "race/screen/world/world.h"
#include "race/track/race_track.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/uploads/uploader.h"
#include "render/view3d.h"
#include "sim/field/exact_services.h"
#include "sim/field/race_field.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {
namespace {

/// One car as the effects see it.
EffectCar effect_car(const race::CarVisual* visual, const sim::VehicleState& state,
                     const sim::VehicleSetup& setup, const sim::VehicleTelemetry* telemetry,
                     const race::CarFacts* facts, float brake) {
    // The entry borrows: state, telemetry, lamps and occluder are kept as addresses, so whatever
    // is passed in must outlive the use of the list. A temporary passed as the state would leave a
    // dangling pointer.
    EffectCar car;
    car.state = &state;
    car.telemetry = telemetry;
    car.brake = brake;
    // A car without a model still gets an entry, with lamps, occluder and body left at their
    // defaults.
    if (visual) {
        car.lamps = &visual->lamps();
        car.occluder = &visual->occluder();
        car.body = visual->body_matrix(state, setup);
    }
    if (facts) {
        car.front = facts->front;
        car.rear = facts->rear;
        // Half the width is the distance from the centre line to one side: a car 1.8 wide gives
        // 0.9.
        car.half_width = facts->width / 2;
    }
    return car;
}

}  // namespace

void World::load_effects(render::GpuContext& context, SDL_Renderer* renderer, const Vfs& vfs,
                         ByteSpan course_file, const std::string& name) {
    effects_.load(context, renderer, vfs, course_file, name, course_scene_.get(), car_folder_);
    // This has to follow the load, because it reads the sun that the load has just filled in. The
    // result is kept for opponent_build_base, so opponents built before this call would get the
    // earlier shadow.
    car_shadow_ = car_shadow_of(effects_.sun.params);
}

// Puts the scene, billboard and wet road animations on the same start time, so that they run in
// step after a restart.
void World::reset_effects(const race::RaceTrack& track, float start_time) {
    effects_.reset(track.runtime());
    if (course_scene_) {
        course_scene_->restart_animations(start_time);
    }
    effects_.billboards.animations.restart(start_time);
    effects_.wet_road.reflection_clut.restart(start_time);
}

const std::vector<EffectCar>& World::effect_cars(const sim::VehicleState* player,
                                                 const race::RaceVehicle* vehicle,
                                                 const race::RaceField* field,
                                                 float fraction) const {
    // The vector is reused to save an allocation per call. Callers get a reference to it, and the
    // next call empties it.
    std::vector<EffectCar>& cars = effect_cars_;
    cars.clear();
    if (vehicle) {
        // The player's brake is reduced to on or off from the first telemetry value: 0.2 and 0.9
        // both give 1. Opponents further down pass their own brake value unchanged.
        const float brake = vehicle->telemetry().brake[0] > 0 ? 1.0f : 0.0f;
        cars.push_back(effect_car(player_visual_.get(), player ? *player : vehicle->state(),
                                  vehicle->setup(), &vehicle->telemetry(), vehicle->facts(),
                                  brake));
    }
    if (!field) {
        return cars;
    }
    // Opponents and their models are matched by index, so the loop stops at the shorter of the
    // two. With 15 opponents and 12 models, 12 cars are listed.
    const int count =
        std::min<int>(field->opponents().count(), static_cast<int>(opponent_visuals_.size()));
    // The size is fixed before the loop because the entries point at these elements. Growing the
    // vector inside the loop could move it and leave the earlier entries dangling.
    opponent_states_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        opponent_states_[i] = race::interpolate(field->opponents().prev_state(i),
                                                field->opponents().state(i), fraction);
        cars.push_back(effect_car(opponent_visuals_[i].get(), opponent_states_[i],
                                  field->opponents().setup(i), &field->opponents().telemetry(i),
                                  field->opponents().facts(i), field->opponents().brake(i)));
    }
    return cars;
}

// Advances the course scene, then the looks of the cars, then the effects, and passes on whether
// the effects report a touched pylon. Player, field and track may each be null: without a player
// or a field the list simply lacks those cars, and without a field the race time is 0.
bool World::update(double dt, const race::RaceVehicle* player, const race::RaceField* field,
                   const race::RaceTrack* track, bool watched) {
    if (course_scene_) {
        course_scene_->animate(static_cast<float>(dt));
    }
    step_car_looks(player ? &player->state() : nullptr, field, static_cast<float>(dt));
    const double time = field ? field->race_time() : 0;
    const bool pylon_touched = effects_.update(dt, time, effect_cars(nullptr, player, field, 1),
                                               track ? track->runtime() : nullptr);
    // The heat haze moves one step per watched call, whatever dt is, and stands still while nobody
    // watches.
    if (watched) {
        effects_.heat_haze.step();
    }
    return pylon_touched;
}

// Lends raw pointers to the scene, the animations and the player's model, while this object stays
// the owner. They must not be used after the world reloads or drops those parts, and the scene and
// player pointers are null when there is none.
PosedWorld World::lend_to_photo() {
    return {.scene = course_scene_.get(),
            .wet_road = &effects_.wet_road.reflection_clut,
            .billboards = &effects_.billboards.animations,
            .player_visual = player_visual_.get(),
            .opponent_visuals = opponent_visuals_};
}

void World::upload_animations(render::GpuContext& context) {
    // One upload for every palette that moved: each submission costs the driver a command buffer.
    render::Uploader uploader(context.device());
    if (course_scene_) {
        course_scene_->upload_animations(uploader);
    }
    effects_.wet_road.reflection_clut.upload(uploader);
    effects_.billboards.animations.upload(uploader);
    uploader.submit();
}

void World::add_effects(std::vector<render::DrawItem>& items, const EffectView& view,
                        const race::RaceField* field, float fraction) {
    effects_.add_items(items, view, field ? race::exact_race_of(*field) : nullptr, fraction);
}

// Lists the cars as they are drawn, which is why it differs from effect_cars: the player's and
// second car's states come from the draw request, the second car is included, and opponents that
// are hidden or have no model are left out.
const std::vector<EffectCar>& World::glow_cars(const CarsToDraw& cars,
                                               const race::RaceVehicle* vehicle) const {
    std::vector<EffectCar>& glowing = glow_cars_;
    glowing.clear();
    if (vehicle && cars.player) {
        const float brake = vehicle->telemetry().brake[0] > 0 ? 1.0f : 0.0f;
        glowing.push_back(effect_car(player_visual_.get(), *cars.player, vehicle->setup(), nullptr,
                                     vehicle->facts(), brake));
    }
    const race::RaceField* field = cars.field;
    if (!field) {
        return glowing;
    }
    if (cars.second && field->second().present()) {
        // The second car has no model of its own when it looks just like the player's, so the
        // player's model stands in for it.
        const race::CarVisual* second =
            second_visual_ ? second_visual_.get() : player_visual_.get();
        glowing.push_back(effect_car(second, *cars.second, field->second().setup(), nullptr,
                                     field->second().facts(), field->second().brake()));
    }
    const int count =
        std::min<int>(field->opponents().count(), static_cast<int>(opponent_visuals_.size()));
    // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
    opponent_states_.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // A skipped opponent leaves its slot in opponent_states_ unwritten, which is harmless
        // since no entry points there. The slots still line up with the opponent numbers.
        if (!opponent_visuals_[i] || i == cars.hidden_opponent) {
            continue;
        }
        opponent_states_[i] = race::interpolate(field->opponents().prev_state(i),
                                                field->opponents().state(i), cars.fraction);
        glowing.push_back(effect_car(opponent_visuals_[i].get(), opponent_states_[i],
                                     field->opponents().setup(i), nullptr,
                                     field->opponents().facts(i), field->opponents().brake(i)));
    }
    return glowing;
}

void World::add_screen_passes(render::DrawOptions& options, const EffectView& view,
                              const CarsToDraw& cars, const race::RaceVehicle* vehicle,
                              const ScreenLayers& layers) {
    effects_.add_screen_passes(options, view, glow_cars(cars, vehicle), course_scene_.get(),
                               layers);
}

// Draws the reflections into a buffer through target, then inserts the items that put the wet road
// into the frame at position at. The result is the number of items inserted, 0 when the wet road
// is off, so a caller can shift positions that lie behind them.
std::size_t World::add_wet_road(std::vector<render::DrawItem>& items, std::size_t at,
                                render::View3D& target, const EffectView& view,
                                const render::DrawOptions& options, const CarsToDraw& cars,
                                const race::RaceVehicle* vehicle) {
    const race::RaceField* field = cars.field;
    race::WetRoad& wet = effects_.wet_road;
    if (!wet.on()) {
        return 0;
    }
    wet_mirror_items_.clear();
    std::vector<race::WetRoad::Car>& reflected = wet_reflected_;
    reflected.clear();
    const auto mirror_car = [&](const race::CarVisual* visual, const sim::VehicleState& state,
                                const sim::VehicleSetup& setup, float brake) {
        render::Mat4 mirror;
        // A car with no model, or one for which no road mirror can be found, leaves no reflection
        // at all.
        if (!visual || !race::CarVisual::road_mirror(state, mirror)) {
            return;
        }
        // The setting governs the mirrored bodies alone. Lamps are still collected below when it
        // is off.
        if (wet.settings.mirrored_cars) {
            visual->add_mirror_items(wet_mirror_items_, state, setup, view.eye, race::CarLook{});
        }
        const race::CarLampSet& lamps = visual->lamps();
        if (!lamps.head.empty() || !lamps.tail.empty() || !lamps.brake.empty()) {
            reflected.push_back(
                {&visual->lamps(), visual->body_matrix(state, setup), mirror, brake, brake > 0});
        }
    };
    if (vehicle && cars.player) {
        mirror_car(player_visual_.get(), *cars.player, vehicle->setup(),
                   vehicle->telemetry().brake[0] > 0 ? 1.0f : 0.0f);
    }
    if (field && cars.second && field->second().present()) {
        const race::CarVisual* second =
            second_visual_ ? second_visual_.get() : player_visual_.get();
        mirror_car(second, *cars.second, field->second().setup(), field->second().brake());
    }
    if (field) {
        const int count =
            std::min<int>(field->opponents().count(), static_cast<int>(opponent_visuals_.size()));
        for (int i = 0; i < count; ++i) {
            const sim::VehicleState state = race::interpolate(
                field->opponents().prev_state(i), field->opponents().state(i), cars.fraction);
            mirror_car(opponent_visuals_[i].get(), state, field->opponents().setup(i),
                       field->opponents().brake(i));
        }
    }
    // The order matters: the buffer items join the mirrored cars first, render then draws that
    // full list, and the texture it returns is what the frame items show.
    wet.add_buffer_items(wet_mirror_items_, view.view, view.eye, reflected);
    SDL_GPUTexture* buffer =
        wet.render(target, view.view, view.projection, view.eye, wet_mirror_items_, options);
    wet_frame_items_.clear();
    // Half the height and half the width of the view at distance 1. With a field of view of 90
    // degrees and an aspect of 2, top is 1 and side is about 1.95.
    const float top = std::tan(view.fov / 2);
    const float side = view.aspect * 0.9758001f * top;
    wet.add_frame_items(wet_frame_items_, view.view, {-side, side, -top, top}, buffer);
    // The position is capped at the end of the list, since inserting beyond it is undefined: at 10
    // with 4 items appends.
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(at, items.size())),
                 wet_frame_items_.begin(), wet_frame_items_.end());
    return wet_frame_items_.size();
}

}  // namespace trov::race_screen
