/*
 * Decides which model every opponent, the second car and the demo's own car is drawn with, and
 * builds those that are not at hand. build_field_cars draws the paints, repaints the demo car if
 * needed and then calls build_opponents, which describes the cars, takes matching models from the
 * kept ones, builds the rest on several threads and puts the whole set back. build_second_car
 * first checks whether the second car can share the player's model, and otherwise goes through
 * build_second, which has its own store of kept models. Cars with equal keys share one model.
 */
#include <set>
#include <thread>

#include "core/log/log.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/paints/paint_registry.h"
#include "model/texture/pack/pack.h"
#include "race/replay/replay.h"
#include "race/scene/car/car_visual.h"
#include "race/screen/cars/parallel_for.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/online/online.h"
#include "race/screen/world/car_paints.h"
#include "race/screen/world/world.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

/// Builders at once: the caller and at most four more threads.
constexpr std::size_t kMostBuilders = 5;

/// The label that the database knows the opponent's car by: its own, or its variant's car.
std::string base_label_of(const data::CarDatabase& database, const std::string& label) {
    if (database.car(label) != nullptr) {
        return label;
    }
    const data::CarVariant* variant = database.variant(label);
    // A label that is neither a car nor a variant gives an empty string, which opponent_cars takes
    // as having no mod car to look up.
    return variant ? variant->car : std::string();
}

/// The paint and the mod wheels each online seat's car comes in here.
void dress_online_seats(const Vfs& vfs, std::vector<OpponentCar>& cars, const OnlineSeats& seats) {
    // Seat j belongs to opponent j. The loop is bounded by the paints, yet names, chosen and
    // wheels are read at the same index, so those lists must be at least as long as paints.
    for (std::size_t j = 0; j < cars.size() && j < seats.paints.size(); ++j) {
        OpponentCar& car = cars[j];
        const std::string& name = seats.names[j];
        log_message(LogLevel::info, "Online: %s's %s in paint %d (chosen %d)", name.c_str(),
                    car.model.c_str(), car.paint, seats.chosen[j]);
        const std::string& wheel = seats.wheels[j];
        // Without a wheel name the car keeps the wheels that opponent_cars gave it.
        if (wheel.empty()) {
            continue;
        }
        // The wheels were picked on another player's machine and may not exist here. In that case
        // the car keeps its own and the log says so.
        const bool here = vfs.exists("wheel/" + wheel);
        if (here) {
            car.wheel = wheel;
        }
        log_message(LogLevel::info, "Online: %s's car on wheels %s%s", name.c_str(), wheel.c_str(),
                    here ? "" : " (not here: its own)");
    }
}

}  // namespace

std::vector<OpponentCar> World::opponent_cars(const data::CarDatabase& database,
                                              const race::RaceField& field,
                                              const std::vector<std::int32_t>& paints) const {
    std::vector<OpponentCar> cars;
    for (int j = 0; j < field.opponents().count(); ++j) {
        OpponentCar car;
        car.model = field.opponents().model(j);
        // The first paint is the player's, so opponents start at the second: opponent 0 reads
        // paints[1]. With three paints in the list, opponent 2 would need paints[3] and falls back
        // to paint 0, as does a negative paint.
        const std::size_t at = static_cast<std::size_t>(j) + 1;
        car.paint = at < paints.size() ? std::max(paints[at], 0) : 0;
        const std::string base = base_label_of(database, field.opponents().label(j));
        if (!base.empty() && database.mod_car(base) != nullptr) {
            car.mod_car = base;
            car.body_mod =
                body_mod_for_car(database, base, car.paint, car_scene_of_folder(car_folder_));
            // The body mod's wheels only fill a gap. For an online seat, dress_online_seats may
            // still replace them afterwards.
            if (car.wheel.empty()) {
                car.wheel = car.body_mod.wheel_name;
            }
        }
        cars.push_back(std::move(car));
    }
    return cars;
}

void World::build_opponents(render::GpuContext& context, const data::CarDatabase& database,
                            const Vfs& vfs, const race::RaceField& field,
                            const std::vector<std::int32_t>& paints) {
    opponent_visuals_.clear();
    std::vector<OpponentCar> cars = opponent_cars(database, field, paints);
    // Dressing comes before any key is taken, so that the lookup and the sharing below work with
    // the final wheels.
    if (online_seats_ != nullptr) {
        dress_online_seats(vfs, cars, *online_seats_);
    }
    std::set<ModelKey> wanted;
    for (const OpponentCar& car : cars) {
        wanted.insert(car.key());
    }
    // Both are fetched once and passed to take and to keep, so the models go back under the same
    // custom paints and texture pack that they were taken with. Holding the pointers also keeps
    // both alive during the build.
    const std::shared_ptr<const void> custom = race::custom_paints();
    const std::shared_ptr<const void> pack = texture_pack::current_pack();
    KeptCars::Map taken = kept_models_.take(custom, pack, wanted);
    for (auto& [key, model] : taken) {
        if (model) {
            // A kept model may still show its look from the previous race, so it is reset before
            // it is used again.
            model->reset_looks();
        }
    }
    std::vector<OpponentCar> queue;
    for (const OpponentCar& car : cars) {
        // try_emplace leaves a model that was taken alone and adds an empty entry for a key that
        // is new. An empty entry counts as missing, so its car is queued.
        const auto [entry, added] = taken.try_emplace(car.key());
        // A queued car's entry stays empty until the build is done, so the map alone can't reveal
        // duplicates. Of three cars with one key, the first is queued and the other two find it
        // here.
        const bool queued = std::ranges::any_of(
            queue, [&](const OpponentCar& other) { return other.key() == car.key(); });
        if (!entry->second && !queued) {
            queue.push_back(car);
        }
    }
    if (!queue.empty()) {
        const std::vector<std::shared_ptr<race::CarVisual>> built = build_opponent_models(
            queue, opponent_build_base(context, database, vfs),
            builder_threads(std::thread::hardware_concurrency(), kMostBuilders));
        // Results are matched to the queue by position, so built must follow the queue's order and
        // length.
        for (std::size_t k = 0; k < queue.size(); ++k) {
            taken[queue[k].key()] = built[k];
        }
    }
    // One pointer is added per car, in field order and even when it is null. Drawing and effects
    // find an opponent's model by its index, so leaving one out would shift all later cars.
    for (const OpponentCar& car : cars) {
        opponent_visuals_.push_back(taken[car.key()]);
    }
    // This comes last because the map is moved away. opponent_visuals_ already holds its own
    // shared references by now.
    kept_models_.keep(std::move(taken), custom, pack);
}

void World::build_second(render::GpuContext& context, const data::CarDatabase& database,
                         const Vfs& vfs, const SecondCar& car) {
    second_visual_.reset();
    const std::shared_ptr<const void> custom = race::custom_paints();
    const std::shared_ptr<const void> pack = texture_pack::current_pack();
    // The key joins everything that sets the look apart from the paint: label "a", model "b" and
    // no wheels give "a/b/".
    const ModelKey key{car.label + "/" + car.model + "/" + car.wheel, car.paint};
    KeptCars::Map taken = kept_player_models_.take(custom, pack, {key});
    // Indexing adds an empty entry when nothing was kept, and the reference lets a fresh build
    // land straight in the map. It must not be used after the map is moved into keep.
    std::shared_ptr<race::CarVisual>& model = taken[key];
    if (model) {
        model->reset_looks();
    } else {
        model = build_second_model(context, database, vfs, car);
    }
    second_visual_ = model;
    kept_player_models_.keep(std::move(taken), custom, pack);
}

// Returns null when the car file is missing or empty, which build_second_car then reports as
// false.
std::shared_ptr<race::CarVisual> World::build_second_model(render::GpuContext& context,
                                                           const data::CarDatabase& database,
                                                           const Vfs& vfs, const SecondCar& car) {
    const std::shared_ptr<const Bytes> car_file = read_car(vfs, car.model);
    if (!car_file || car_file->empty()) {
        return nullptr;
    }
    const DriverCarFiles found = driver_car_files(database, vfs,
                                                  {.car_file = *car_file,
                                                   .model = car.model,
                                                   .label = car.label,
                                                   .paint = car.paint,
                                                   .wheel = car.wheel});
    return build_car_visual(model_base(context, database), found.files);
}

// Collects what the builders share. It holds pointers to members and arguments, and its two
// readers capture this and vfs by reference, so it must not outlive the call that builds the
// models.
OpponentBuildBase World::opponent_build_base(render::GpuContext& context,
                                             const data::CarDatabase& database, const Vfs& vfs) {
    OpponentBuildBase base;
    base.context = &context;
    base.database = &database;
    base.builds = &shared_builds_;
    base.read_car = [this, &vfs](const std::string& model) { return read_car(vfs, model); };
    base.read_once = [this, &vfs](const std::string& path) { return read_once(vfs, path); };
    base.showroom_wheels = showroom_wheels_;
    base.full_detail = full_car_detail_;
    base.brake_parts = &brake_parts_;
    base.shadow = car_shadow_;
    return base;
}

// Returns the demo car's new paint if it changed, and nothing otherwise.
std::optional<std::int32_t> World::build_field_cars(render::GpuContext& context, const Vfs& vfs,
                                                    RaceSetup& setup, const Launch& launch,
                                                    const race::RaceField& field,
                                                    CarPaints& car_paints) {
    opponent_visuals_.clear();
    PaintFacts facts = setup.paint_facts(launch);
    // Online, the seats' paints go into the draw, so the paints are already settled when
    // dress_online_seats logs them.
    if (online_seats_ != nullptr) {
        facts.seat_paints = online_seats_->paints;
    }
    const std::vector<std::int32_t> paints = car_paints.draw(std::move(facts), field);
    std::optional<std::int32_t> demo_paint;
    if (launch.demo_own_car && !paints.empty()) {
        demo_paint = paint_demo_car(context, vfs, setup, launch, paints.front());
    }
    build_opponents(context, setup.database, vfs, field, paints);
    return demo_paint;
}

std::optional<std::int32_t> World::paint_demo_car(render::GpuContext& context, const Vfs& vfs,
                                                  RaceSetup& setup, const Launch& launch,
                                                  std::int32_t paint) {
    const std::string model = setup.player_model(launch);
    log_message(LogLevel::info, "Race: the demo's own car %s in paint %d", model.c_str(), paint);
    std::optional<std::int32_t> changed;
    // Only a valid paint that differs from the plan forces a rebuild. With paint 2 planned,
    // drawing 5 drops the model and returns 5, while drawing 2 or -1 keeps it and returns nothing.
    if (paint >= 0 && paint != launch.plan.paint) {
        changed = paint;
        player_visual_.reset();
    }
    // The model survived the check above, so it already wears the right paint.
    if (player_visual_) {
        return changed;
    }
    const std::shared_ptr<const Bytes> car_file = read_car(vfs, model);
    if (car_file && !car_file->empty()) {
        build_player(context, setup.database, vfs, *car_file, model, setup.player_setup.label,
                     changed.value_or(launch.plan.paint), launch.player_wheel());
        setup.note_driver_side(player_visual_.get(), player_wheel_);
    }
    return changed;
}

bool World::build_second_car(render::GpuContext& context, const Vfs& vfs, const RaceSetup& setup,
                             const Launch& launch, const race::ReplayBattle& battle) {
    const CarEntry* own = launch.car();
    const std::string own_id = own ? own->id : std::string();
    // An empty second car in the plan means the same car as the player's.
    const std::string car = launch.plan.car2.empty() ? own_id : launch.plan.car2;
    // The same car in the same paint on the same wheels is drawn with the player's model.
    if (car == own_id && battle.paint == launch.plan.paint && battle.model.empty() &&
        battle.wheel == player_wheel_) {
        return false;
    }
    const data::Car* known = setup.database.car(car);
    if (known == nullptr) {
        return false;
    }
    // The replay's model name wins; without one the database supplies the model for the car.
    const SecondCar second{
        .label = car,
        .model = battle.model.empty() ? setup.database.model_of(*known) : battle.model,
        .wheel = battle.wheel,
        .paint = battle.paint};
    build_second(context, setup.database, vfs, second);
    return second_visual_ != nullptr;
}

}  // namespace trov::race_screen
