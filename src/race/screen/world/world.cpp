/*
 * Builds the models that a race draws and turns the cars' states into draw items for each view.
 * Files pass through a cache that also serves the brake and showroom choices made while cars are
 * built, and end_field_build empties it together with the shared builds. The course's folder, the
 * detail, the shadows and the brake parts are read from members when a car is built, so they have
 * to be set first. Drawing is const yet writes the wheel tracks, one per car, and one car
 * numbering runs through both add_cars and step_car_looks.
 */
#include "race/screen/world/world.h"

#include "core/bytes/byte_reader.h"
#include "core/bytes/format_error.h"
#include "core/log/log.h"
#include "course/course_file.h"
#include "disc/vfs.h"
#include "model/car/car_file.h"
#include "race/clock/interpolate.h"
#include "race/field/field_display.h"
#include "race/scene/course/course_ahead.h"
#include "race/scene/course/course_scene.h"
#include "race/screen/looks/car_lighting.h"
#include "sim/field/race_field.h"
#include "sim/record/particles/spark_points.h"
#include "sim/view/vehicle_setup.h"

namespace trov::race_screen {
namespace {

constexpr int kEnvironmentSection = 32;
// The flags fill bytes 16 to 19 of the block, which the size test in car_folder_of guarantees
// before the reader seeks here.
constexpr std::size_t kEnvironmentFlagsAt = 16;
constexpr std::uint32_t kEveningCars = 0x80000;
constexpr std::uint32_t kNightCars = 0x8000;
constexpr const char* kDayFolder = "cars/day/";
/// An opponent that is only a ghost, and the run's recorded ghost, show at half strength.
constexpr float kGhostAlpha = 0.5f;
/// The recorded ghost's own slot in the cars' animation states, apart from every racing car.
constexpr std::int32_t kRunGhostCar = -1;

// Touches only the items from `first` on, so the cars added earlier keep their look. The minimum
// leaves fainter parts alone: an opacity of 1.0 becomes 0.5, while 0.3 stays 0.3.
void fade_to_ghost(std::vector<render::DrawItem>& items, std::size_t first) {
    for (std::size_t k = first; k < items.size(); ++k) {
        items[k].opacity = std::min(items[k].opacity, kGhostAlpha);
    }
}

/// The recorded ghost goes into every other sample of the picture, the even ones on even frames
/// and the odd ones on odd frames; a picture of one sample dithers it over every other pixel.
void show_as_ghost(std::vector<render::DrawItem>& items, std::size_t first, std::uint64_t frame) {
    const render::SampleHalf half =
        frame % 2 == 0 ? render::SampleHalf::even : render::SampleHalf::odd;
    for (std::size_t k = first; k < items.size(); ++k) {
        items[k].fade = std::min(items[k].fade, kGhostAlpha);
        items[k].sample_half = half;
    }
}

}  // namespace

World::World() = default;

World::~World() {
    clear();
}

// A block that is too short or has another tag means day. The evening bit is tested first and wins
// when both are set: 0x88000 gives "cars/eve/", 0x8000 gives "cars/night/" and 0 gives
// "cars/day/".
std::string car_folder_of(ByteSpan course_file) {
    const course::CourseFile file = course::CourseFile::parse(course_file);
    const ByteSpan env = file.section(course_file, kEnvironmentSection);
    // The size is tested before the tag, because the view over the first four bytes would
    // otherwise read past the end of a tiny block.
    if (env.size() <= 20 ||
        std::string_view(reinterpret_cast<const char*>(env.data()), 4) != "Env0") {
        return kDayFolder;
    }
    ByteReader reader(env);
    reader.seek(kEnvironmentFlagsAt);
    const std::uint32_t flags = reader.u32();
    if (flags & kEveningCars) {
        return "cars/eve/";
    }
    return flags & kNightCars ? "cars/night/" : kDayFolder;
}

// A miss is cached as null, so a file that the disc lacks is looked up only once until
// forget_files. The bytes are shared: a caller that holds the pointer keeps them alive after the
// cache is emptied.
std::shared_ptr<const Bytes> World::read_once(const Vfs& vfs, const std::string& path) {
    const auto known = file_cache_.find(path);
    if (known != file_cache_.end()) {
        return known->second;
    }
    std::optional<Bytes> bytes = vfs.read(path);
    std::shared_ptr<const Bytes> cached =
        bytes ? std::make_shared<const Bytes>(std::move(*bytes)) : nullptr;
    file_cache_.emplace(path, cached);
    return cached;
}

// An empty file in the evening or night folder counts as missing. With "cars/night/" set, model
// "x" is tried as "cars/night/x" and then as "cars/day/x"; with the day folder set, only the
// second is read.
std::shared_ptr<const Bytes> World::read_car(const Vfs& vfs, const std::string& model) {
    if (car_folder_ != kDayFolder) {
        std::shared_ptr<const Bytes> own = read_once(vfs, car_folder_ + model);
        if (own && !own->empty()) {
            return own;
        }
    }
    return read_once(vfs, kDayFolder + model);
}

void World::build_course(render::GpuContext& context, ByteSpan course_file, const std::string& name,
                         bool sheen, race::CourseAhead* ahead) {
    // The old scene goes before the new one is made, so the two are never held together, and a
    // build that throws leaves no scene.
    course_scene_.reset();
    // An `ahead` without a scene falls through to the normal build. The move below empties it, so
    // passing the same one again also builds afresh.
    if (ahead && ahead->scene) {
        // Its models were made on the builder's thread; their GPU work is done here.
        ahead->uploads.run();
        course_scene_ = std::move(ahead->scene);
        log_message(LogLevel::info, "Race: course %s built ahead by the menus", name.c_str());
        return;
    }
    course_scene_ = std::make_unique<race::CourseScene>(context, course_file, name, sheen);
}

void World::read_brake_parts(const Vfs& vfs) {
    brake_parts_.reset();
    const std::optional<Bytes> bytes = vfs.read("race/brake.bin");
    if (!bytes) {
        return;
    }
    try {
        // The member is assigned only once parsing has succeeded, so damaged data leaves it empty
        // and the race goes on without brake models.
        brake_parts_ = BrakeParts::parse(*bytes);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Race: race/brake.bin: %s", error.what());
    }
}

// The base points at members of this world and at the caller's context and database, so it must
// not outlive them. It is made afresh for a build rather than stored.
CarModelBase World::model_base(render::GpuContext& context, const data::CarDatabase& database) {
    return {.context = &context,
            .database = &database,
            .builds = &shared_builds_,
            .brake_parts = &brake_parts_,
            .shadow = car_shadow_,
            .full_detail = full_car_detail_};
}

DriverCarFiles World::driver_car_files(const data::CarDatabase& database, const Vfs& vfs,
                                       const DriverCar& car) {
    DriverCarFiles found;
    CarModelFiles& files = found.files;
    // This assigns the whole struct and so resets the fields not named here; it has to come before
    // the body mod, wheel and showroom fields are filled in.
    files = {.car_file = car.car_file, .model = car.model, .label = car.label, .paint = car.paint};
    // The wheels asked for are the car's even when their file is missing, which leaves it on its
    // own; only a car that was asked none takes its mod body's.
    found.wheel = car.wheel;
    found.wheel_file = car.wheel.empty() ? nullptr : read_once(vfs, "wheel/" + car.wheel);
    files.body_mod =
        body_mod_for_car(database, car.label, car.paint, car_scene_of_folder(car_folder_));
    // The mod's wheels count only when their file exists. If it is missing, the name stays empty,
    // so neither the showroom lookup nor player_wheel_ names wheels that the car does not wear.
    if (car.wheel.empty() && !files.body_mod.wheel_name.empty()) {
        found.wheel_file = read_once(vfs, "wheel/" + files.body_mod.wheel_name);
        found.wheel = found.wheel_file ? files.body_mod.wheel_name : std::string();
    }
    if (found.wheel_file) {
        files.wheel_file = *found.wheel_file;
    }
    const ReadOnce read = [this, &vfs](const std::string& path) { return read_once(vfs, path); };
    // The wheel name must be settled by now, since the showroom files are looked up by it.
    found.showroom = read_showroom_files(read, car.model, found.wheel, showroom_wheels_);
    if (found.showroom.car_file) {
        files.showroom_file = *found.showroom.car_file;
    }
    files.rim = found.showroom.rim;
    files.tyre = found.showroom.tyre;
    return found;
}

void World::build_player(render::GpuContext& context, const data::CarDatabase& database,
                         const Vfs& vfs, ByteSpan car_file, const std::string& model,
                         const std::string& label, int paint, const std::string& wheel) {
    player_visual_.reset();
    // `found` has to live until the model is built: the copy in `files` still points into the
    // bytes that it holds.
    const DriverCarFiles found = driver_car_files(
        database, vfs,
        {.car_file = car_file, .model = model, .label = label, .paint = paint, .wheel = wheel});
    player_wheel_ = found.wheel;
    CarModelFiles files = found.files;
    files.player = true;
    player_visual_ = build_car_visual(model_base(context, database), files);
}

std::vector<sim::exact::SparkPoint> World::car_spark_points(const Vfs& vfs,
                                                            const std::string& model) {
    // The folder is part of the key because the same model name can lead to a different file at
    // another time of day.
    const std::string key = car_folder_ + model;
    if (const auto known = spark_point_cache_.find(key); known != spark_point_cache_.end()) {
        return known->second;
    }
    // The entry is made before the file is read, so a missing file or one that is no car is
    // remembered as having no points. The reference stays valid because a map does not move its
    // elements.
    std::vector<sim::exact::SparkPoint>& points = spark_point_cache_[key];
    const std::shared_ptr<const Bytes> bytes = read_car(vfs, model);
    if (bytes && CarFile::is_car(*bytes)) {
        points = trov::car_spark_points(CarFile::parse(*bytes).info);
    }
    return points;
}

// Once the model is gone, add_cars draws player two in the player's model if it is still given a
// state for that car.
bool World::drop_second_model() {
    if (!second_visual_) {
        return false;
    }
    second_visual_.reset();
    return true;
}

// The slot is emptied rather than erased, since erasing would shift the later models away from
// their opponents' numbers in the field.
void World::drop_opponent_model(int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < opponent_visuals_.size()) {
        opponent_visuals_[static_cast<std::size_t>(slot)].reset();
    }
}

void World::end_field_build() {
    forget_files();
    shared_builds_.clear();
}

// Models still in use survive this, because the visuals' lists hold shared pointers of their own.
void World::forget_kept_models() {
    kept_models_.clear();
    kept_player_models_.clear();
}

// The cars go before the course scene and the shared builds. Cached files, spark points, brake
// parts, effects and the build settings stay as they are.
void World::clear() {
    opponent_visuals_.clear();
    second_visual_.reset();
    kept_models_.clear();
    kept_player_models_.clear();
    player_visual_.reset();
    player_wheel_.clear();
    wheel_tracks_.clear();
    ghost_wheel_track_ = {};
    course_scene_.reset();
    shared_builds_.clear();
}

// Cars are numbered 0 for the player, 1 for player two and 2 + n for opponent n, while the wheel
// tracks hold the player at 0 and opponent n at n + 1. Opponent 3 is thus car 5 with track 4.
// Player two and the recorded ghost have tracks outside that list.
CarItems World::add_cars(std::vector<render::DrawItem>& items, const CarsToDraw& cars) const {
    const race::RaceField* field = cars.field;
    const int opponents = field ? field->opponents().count() : 0;
    // Sized before any address into it is taken, because growing it later would leave the looks
    // with dangling pointers.
    wheel_tracks_.resize(static_cast<std::size_t>(opponents) + 1);
    const auto look_of = [&](const sim::VehicleState& state, int car, bool followed) {
        race::CarLook look{.car_index = car,
                           .wheel_view = cars.track_wheels ? cars.wheels : nullptr,
                           .followed = static_cast<std::uint8_t>(followed ? 1 : 0)};
        if (cars.lighting) {
            cars.lighting->light(look, state, car);
        }
        return look;
    };
    CarItems range;
    // Both ends start at the current size, so the range is empty when the player's car is not
    // drawn.
    range.own_begin = range.own_end = items.size();
    if (player_visual_ && cars.player && cars.player_setup) {
        race::CarLook look = look_of(*cars.player, 0, cars.followed == 0);
        look.wheel_track = cars.track_wheels ? &wheel_tracks_[0] : nullptr;
        player_visual_->add_items(items, *cars.player, *cars.player_setup, cars.wheels->eye, look);
        range.own_end = items.size();
    }
    const std::shared_ptr<race::CarVisual>& second =
        second_visual_ ? second_visual_ : player_visual_;
    if (second && cars.second && cars.second_setup) {
        race::CarLook look = look_of(*cars.second, 1, false);
        look.wheel_track = cars.track_wheels ? &second_wheel_track_ : nullptr;
        second->add_items(items, *cars.second, *cars.second_setup, cars.wheels->eye, look);
    }
    // Opponents beyond the models' list are not drawn. Without a field the count is 0, which is
    // why the loop can use `field` unchecked.
    const int count = std::min<int>(opponents, static_cast<int>(opponent_visuals_.size()));
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<race::CarVisual>& visual = opponent_visuals_[i];
        const bool hidden_ghost = !cars.ghost && field->online().ghost(i);
        if (!visual || i == cars.hidden_opponent || hidden_ghost) {
            continue;
        }
        std::optional<sim::VehicleState> placed;
        if (cars.opponent_state) {
            placed = (*cars.opponent_state)(i);
        }
        const sim::VehicleState state =
            placed ? *placed
                   : race::interpolate(field->opponents().prev_state(i),
                                       field->opponents().state(i), cars.fraction);
        race::CarLook look = look_of(state, 2 + i, cars.followed == 2 + i);
        look.wheel_track =
            cars.track_wheels ? &wheel_tracks_[static_cast<std::size_t>(i) + 1] : nullptr;
        // Marks where this opponent's items begin, so that fading a ghost leaves the cars before
        // it at full strength.
        const std::size_t first = items.size();
        visual->add_items(items, state, field->opponents().setup(i), cars.wheels->eye, look);
        if (field->online().ghost(i)) {
            fade_to_ghost(items, first);
        }
    }
    // At most one recorded ghost is drawn. The logger's lap steps in when the field's ghost is not
    // asked for or could not be drawn.
    const bool run_ghost = cars.run_ghost && add_run_ghost(items, cars);
    if (!run_ghost && cars.logger_ghost && cars.ghost_setup) {
        add_ghost(items, *cars.logger_ghost, *cars.ghost_setup, cars);
    }
    return range;
}

bool World::add_run_ghost(std::vector<render::DrawItem>& items, const CarsToDraw& cars) const {
    sim::VehicleState state;
    const sim::VehicleSetup* setup = nullptr;
    if (!player_visual_ || !cars.field ||
        !race::exact_ghost(*cars.field, cars.fraction, state, &setup) || !setup) {
        return false;
    }
    add_ghost(items, state, *setup, cars);
    return true;
}

void World::add_ghost(std::vector<render::DrawItem>& items, const sim::VehicleState& state,
                      const sim::VehicleSetup& setup, const CarsToDraw& cars) const {
    if (!player_visual_) {
        return;
    }
    // The ghost is unlit by the course's lamps and keeps its own wheel blur.
    race::CarLook look{.car_index = kRunGhostCar,
                       .wheel_view = cars.track_wheels ? cars.wheels : nullptr};
    look.wheel_track = cars.track_wheels ? &ghost_wheel_track_ : nullptr;
    const std::size_t first = items.size();
    player_visual_->add_items(items, state, setup, cars.wheels->eye, look);
    show_as_ghost(items, first, cars.frame);
}

// The car numbers must match those in add_cars, since opponents may share one model and only the
// number tells their animations apart. The looks advance from the newest tick's state, not from
// one between ticks.
void World::step_car_looks(const sim::VehicleState* player, const race::RaceField* field,
                           float dt) const {
    if (player_visual_ && player) {
        player_visual_->step_look(0, *player, dt);
    }
    if (!field) {
        return;
    }
    const int count =
        std::min<int>(field->opponents().count(), static_cast<int>(opponent_visuals_.size()));
    for (int i = 0; i < count; ++i) {
        if (opponent_visuals_[i]) {
            opponent_visuals_[i]->step_look(2 + i, field->opponents().state(i), dt);
        }
    }
}

}  // namespace trov::race_screen
