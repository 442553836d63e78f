/*
 * Builds the opponents' car models in batches, part in parallel and part on the calling thread.
 * For each car, build_one() reads the files under a shared lock and makes the model with its
 * uploads deferred. When the whole batch has returned, finish_one() runs those uploads and applies
 * the remaining settings, one car after another. A model that cannot be made leaves a null at its
 * car's index, while an exception from reading the car or wheel file ends the whole build.
 */
#include "race/screen/cars/opponent_builds.h"

#include <exception>
#include <mutex>

#include "core/log/log.h"
#include "model/car/wheel/wheel_spec.h"
#include "race/screen/cars/parallel_for.h"
#include "render/gpu/uploads/uploader.h"

namespace trov::race_screen {
namespace {

/// What every builder of one call shares.
struct Batch {
    const std::vector<OpponentCar>& cars;
    const OpponentBuildBase& base;
    std::vector<std::shared_ptr<race::CarVisual>>& results;
    std::vector<render::DeferredUploads>& uploads;
    // Guards the base's readers and read_failure. The results and uploads need no lock, because
    // both are sized beforehand and each builder touches only its own index.
    std::mutex lock;
    std::exception_ptr read_failure;
};

// A modified car's own entry decides the wheels when there is one, otherwise the model's; a car
// without a spec gets the plain wheels.
WheelSpec opponent_wheel_spec(const data::CarDatabase& database, const OpponentCar& car) {
    const std::optional<WheelSpec> spec = car.mod_car.empty()
                                              ? wheel_spec_from_database(database, car.model)
                                              : wheel_spec_for_car(database, car.mod_car);
    return spec.value_or(kPlainWheels);
}

struct CarFiles {
    std::shared_ptr<const Bytes> car;
    std::shared_ptr<const Bytes> wheel;
};

/// False when a read failed; the failure is recorded for the main thread.
bool read_files(Batch& batch, const OpponentCar& car, CarFiles& files) {
    // Held for the whole read, so the builders take turns with the readers and the failure is
    // recorded under the same lock.
    const std::lock_guard hold(batch.lock);
    try {
        files.car = batch.base.read_car(car.model);
        if (!car.wheel.empty()) {
            files.wheel = batch.base.read_once("wheel/" + car.wheel);
        }
        return true;
    } catch (...) {
        batch.read_failure = std::current_exception();
        return false;
    }
}

std::shared_ptr<race::CarVisual> make_visual(Batch& batch, const OpponentCar& car,
                                             const CarFiles& files) {
    const OpponentBuildBase& base = batch.base;
    const WheelSpec spec = opponent_wheel_spec(*base.database, car);
    ShowroomFiles showroom;
    {
        // The lock ends with this block. The mutex is not recursive, and the readers wrapped below
        // take it again when the model's constructor calls them, so holding it until then would
        // deadlock.
        const std::lock_guard hold(batch.lock);
        showroom = read_showroom_files(base.read_once, car.model, files.wheel ? car.wheel : "",
                                       base.showroom_wheels);
    }
    showroom = locked_readers(std::move(showroom), batch.lock);
    race::CarVisual::Sources sources;
    sources.car_file = *files.car;
    sources.wheel_spec = spec;
    sources.paint = car.paint;
    if (files.wheel) {
        sources.wheel_file = *files.wheel;
    }
    sources.body_mod = car.body_mod;
    if (showroom.car_file) {
        sources.counterpart_file = *showroom.car_file;
    }
    if (showroom.wheel_file) {
        sources.counterpart_wheel = *showroom.wheel_file;
    }
    sources.stand_in_reader = showroom.rim;
    sources.counterpart_tyre_reader = showroom.tyre;
    // The seat search is switched off for opponents.
    const race::CarBuild build{.builds = base.builds, .find_seat = false};
    return std::make_shared<race::CarVisual>(*base.context, sources, car.model, build);
}

void build_one(Batch& batch, std::size_t index) {
    // While this lives, uploads go into this car's own list, to be run later by finish_one().
    const render::DeferredUploads::Scope deferred(batch.uploads[index]);
    const OpponentCar& car = batch.cars[index];
    CarFiles files;
    // A failed read is rethrown after the batch; a missing or empty car file just leaves this
    // car's result null.
    if (!read_files(batch, car, files) || !files.car || files.car->empty()) {
        return;
    }
    // Exceptions stop here, so one bad model costs only its own car and the other builders carry
    // on.
    try {
        batch.results[index] = make_visual(batch, car, files);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Race: opponent model %s: %s", car.model.c_str(),
                    error.what());
    } catch (...) {
        log_message(LogLevel::warning, "Race: opponent model %s: unknown error", car.model.c_str());
    }
}

/// The batch's uploads, then what only the main thread may do to a model.
void finish_one(Batch& batch, std::size_t index) {
    std::shared_ptr<race::CarVisual>& model = batch.results[index];
    if (!model) {
        return;
    }
    const std::string& name = batch.cars[index].model;
    try {
        batch.uploads[index].run();
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Race: opponent model %s: %s", name.c_str(), error.what());
        // A model whose uploads failed is incomplete, so it is dropped and its place stays null.
        model.reset();
        return;
    }
    model->full_detail = batch.base.full_detail;
    model->set_shadow(batch.base.shadow);
    // Both the pointer and what it points to may be null. Unlike failed uploads, a failure here is
    // only logged and the model is kept.
    if (batch.base.brake_parts && *batch.base.brake_parts) {
        try {
            model->set_brake_parts(**batch.base.brake_parts);
        } catch (const std::exception& error) {
            log_message(LogLevel::warning, "Race: opponent model %s: %s", name.c_str(),
                        error.what());
        }
    }
}

}  // namespace

// Names what a built model depends on, so that equal keys can share one. Model "a" with wheel "w"
// and paint 2 gives {"a/w", 2}; a modified car's name takes the place of the model's.
std::pair<std::string, std::int32_t> OpponentCar::key() const {
    std::string text = mod_car.empty() ? model : mod_car;
    if (!wheel.empty()) {
        text += "/" + wheel;
    }
    return {text, paint};
}

std::vector<std::shared_ptr<race::CarVisual>> build_opponent_models(
    const std::vector<OpponentCar>& cars, const OpponentBuildBase& base, std::size_t threads) {
    const std::size_t count = cars.size();
    std::vector<std::shared_ptr<race::CarVisual>> results(count);
    std::vector<render::DeferredUploads> uploads(count);
    Batch batch{cars, base, results, uploads, {}, nullptr};
    // With zero threads the loop below would never advance.
    threads = std::max<std::size_t>(threads, 1);
    for (std::size_t first = 0; first < count; first += threads) {
        // The last batch may be smaller: ten cars on four threads go as 4, 4 and 2.
        const std::size_t size = std::min(count - first, threads);
        parallel_for(size, threads, [&](std::size_t i) { build_one(batch, first + i); });
        // Checked once parallel_for() has returned and before this batch's uploads are run. The
        // exception reaches the caller in place of a partial list.
        if (batch.read_failure) {
            std::rethrow_exception(batch.read_failure);
        }
        for (std::size_t k = first; k < first + size; ++k) {
            finish_one(batch, k);
        }
    }
    return results;
}

}  // namespace trov::race_screen
