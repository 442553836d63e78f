/*
 * Builds the scene model of a picker's car from the game's files and the car database, without
 * touching the GPU. It picks the car file, gathers the paint, wheel layout, body and wheel data
 * into one set of options, loads the model and finally raises the body.
 */
#include "screens/pickers/car/turntable_model.h"

#include <optional>
#include <string>

#include "disc/vfs.h"
#include "model/car/body_mod.h"
#include "model/car/car_file.h"
#include "model/car/car_model.h"
#include "model/car/raised_body.h"
#include "race/cars/car_setup.h"
#include "screens/pickers/picker_car.h"
#include "sim/spec/body_lift.h"
#include "sim/spec/car_spec.h"

namespace trov {
namespace {

// The wheel chosen for the car goes before the one its body mod names. If the chosen file can't be
// read the result is empty; the mod's wheel is not tried in its place.
std::optional<Bytes> wheel_file(const Vfs& vfs, const PickerCar& car, const CarBodyMod& mod) {
    if (!car.wheel.empty()) {
        return vfs.read("wheel/" + car.wheel);
    }
    if (!mod.wheel_name.empty()) {
        return vfs.read("wheel/" + mod.wheel_name);
    }
    return std::nullopt;
}

}  // namespace

scene::Model turntable_model(const Vfs& vfs, const data::CarDatabase& database,
                             const PickerCar& car, int paint) {
    std::optional<Bytes> bytes = vfs.read("menu/cars/" + car.model);
    const bool menu_model = bytes.has_value();
    if (!bytes) {
        bytes = vfs.read("cars/day/" + car.model);
    }
    if (!bytes) {
        // A model without meshes tells the caller that neither file exists; it is not reported as
        // an error.
        return {};
    }
    CarModelOptions options;
    options.paint = paint;
    options.wheel_layout = race::car_setup_from_database(database, car.id).wheels;
    options.body_mod = body_mod_for_car(database, car.id, paint, data::CarScene::day);
    const std::optional<Bytes> wheel = wheel_file(vfs, car, options.body_mod);
    if (wheel) {
        options.wheel_data = *wheel;
    }
    const ReadFn read = vfs.reader();
    // Only a menu model gets these readers, which fetch the tyre from the race model, and its rim
    // too if no wheel file was found. They hold their own copy of the model name, so they don't
    // refer back to the car.
    if (menu_model) {
        options.menu_model = true;
        options.counterpart_tyre_reader = [read, model = car.model] {
            return race_tyre(read, model);
        };
        if (!wheel) {
            options.stand_in_reader = [read, model = car.model] {
                return race_rim(read, model, {});
            };
        }
    }
    scene::Model model = load_car_model(*bytes, options, car.model);
    // A car without a spec keeps the body height of its file.
    if (const std::optional<sim::CarSpec> spec = sim::build_car_spec(database, car.id)) {
        raise_body(model, sim::body_lift(*spec));
    }
    return model;
}

}  // namespace trov
