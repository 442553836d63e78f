/*
 * Builds car models for the menus from the disc's files and keeps them on the GPU, one map entry
 * for each name, paint and wheel. A miss asks the career for the car database and model file,
 * reads the car and wheel files, loads the model, splits off its shadow, raises the body and
 * uploads both. The entry is made before the build, so a failure remains as an empty entry and is
 * not tried again. Pointers handed out last until the map is cleared, either by clear() or by a
 * miss when it is full.
 */
#include "menu/models/menu_cars.h"

#include <optional>

#include "core/log/log.h"
#include "core/process/host.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "menu/models/menu_career.h"
#include "model/car/body_mod.h"
#include "model/car/car_file.h"
#include "model/car/car_model.h"
#include "model/car/mesh_names.h"
#include "model/car/raised_body.h"
#include "race/cars/car_setup.h"
#include "sim/spec/body_lift.h"
#include "sim/spec/car_spec.h"

namespace trov::menu::models {
namespace {

constexpr std::size_t kCapacity = 13;
constexpr std::size_t kPhoneCapacity = 3;

/// The files a menu car is built from.
struct CarFiles {
    std::string model;  ///< The model file's name.
    Bytes car_file;
    bool menu_model = false;  ///< From "menu/cars/", with its showroom rim and tyre.
    std::optional<Bytes> wheel_file;
    bool menu_wheel = false;
};

// The showroom's file wins over the race's, and `menu_model` records which was found, since
// car_options sets up rims and tyres by it.
std::optional<CarFiles> read_car_files(const Vfs& vfs, const std::string& model) {
    CarFiles files;
    files.model = model;
    if (std::optional<Bytes> menu = vfs.read("menu/cars/" + model)) {
        files.car_file = std::move(*menu);
        files.menu_model = true;
    } else if (std::optional<Bytes> race = vfs.read("cars/day/" + model)) {
        files.car_file = std::move(*race);
    } else {
        return std::nullopt;
    }
    return files;
}

/// A named wheel from the showroom's wheels, else the race's; a mod body's own wheel replaces
/// both, even when its file is missing.
void read_wheel_file(const Vfs& vfs, const std::string& wheel, const CarBodyMod& body,
                     CarFiles& files) {
    if (!wheel.empty()) {
        if (std::optional<Bytes> menu = vfs.read("menu/wheel/" + wheel)) {
            files.wheel_file = std::move(menu);
            files.menu_wheel = true;
        } else {
            files.wheel_file = vfs.read("wheel/" + wheel);
        }
    }
    // The body's wheel takes over when no wheel was named or the named one came from
    // "menu/wheel/"; a name looked up in "wheel/" keeps that result. Assigning the read directly
    // is what leaves no wheel file when the body's is missing.
    if ((wheel.empty() || files.menu_wheel) && !body.wheel_name.empty()) {
        files.wheel_file = vfs.read("wheel/" + body.wheel_name);
    }
}

// Also fills in the wheel fields of `files`. The body mod has to be set before read_wheel_file,
// which looks at its wheel name, and the wheel has to be read before the choice of readers below.
CarModelOptions car_options(const Vfs& vfs, const data::CarDatabase& database,
                            const std::string& name, int colour, const std::string& wheel,
                            CarFiles& files) {
    const race::CarSetup setup = race::car_setup_from_database(database, name);
    CarModelOptions options;
    options.paint = colour;
    options.wheel_layout = setup.wheels;
    // A mod car's own body, in the showroom's scene and the paint chosen.
    options.body_mod = body_mod_for_car(database, name, colour, data::CarScene::menu);
    options.menu_model = files.menu_model;
    options.keep_node6 = true;
    read_wheel_file(vfs, wheel, options.body_mod, files);
    if (files.wheel_file) {
        options.wheel_data = *files.wheel_file;
    }
    const ReadFn read = vfs.reader();
    // Needed with a showroom wheel, or with a showroom model that has no wheel file; in the second
    // case the rim's name is empty.
    if (files.menu_wheel || (files.menu_model && !files.wheel_file)) {
        const std::string rim_wheel = files.menu_wheel ? wheel : std::string();
        // The closures hold copies because they leave with `options`, after the locals here have
        // gone.
        options.stand_in_reader = [read, model = files.model, rim_wheel] {
            return race_rim(read, model, rim_wheel);
        };
    }
    if (files.menu_model) {
        options.counterpart_tyre_reader = [read, model = files.model] {
            return race_tyre(read, model);
        };
    }
    return options;
}

// Points the mesh at textures in `to`, copying each one the first time it is met. The originals
// stay in `from`, where other meshes may use them. With `to` empty, textures 7, 3 and 7 become 0,
// 1 and 0; an index that is negative or past the end is left alone.
void copy_textures_of(scene::Mesh& mesh, const scene::Model& from, scene::Model& to,
                      std::map<std::int32_t, std::int32_t>& copies) {
    for (scene::Primitive& primitive : mesh.primitives) {
        const std::int32_t index = primitive.texture;
        if (index < 0 || static_cast<std::size_t>(index) >= from.textures.size()) {
            continue;
        }
        // The size before the push is the index the new copy will get, and an index seen before
        // keeps its earlier number.
        auto [copy, added] =
            copies.try_emplace(index, static_cast<std::int32_t>(to.textures.size()));
        if (added) {
            to.textures.push_back(from.textures[static_cast<std::size_t>(index)]);
        }
        primitive.texture = copy->second;
    }
}

/// The body stands as high above the wheels as the car's stock suspension holds it, as it does in
/// a race; its ground shadow, already apart, stays on the ground.
void raise_on_suspension(scene::Model& model, const data::CarDatabase& database,
                         const std::string& name) {
    // A car without a spec stays at the height it was loaded with.
    if (const std::optional<sim::CarSpec> spec = sim::build_car_spec(database, name)) {
        raise_body(model, sim::body_lift(*spec));
    }
}

MenuCarModels build_models(const Vfs& vfs, const data::CarDatabase& database,
                           const std::string& name, int colour, const std::string& wheel,
                           CarFiles files) {
    const CarModelOptions options = car_options(vfs, database, name, colour, wheel, files);
    MenuCarModels models;
    models.car = load_car_model(files.car_file, options, files.model);
    // Must come before the raise, or the shadow would be lifted with the body.
    models.shadow = split_ground_shadow(models.car);
    raise_on_suspension(models.car, database, name);
    return models;
}

// May throw after `extra` is set, so the caller has to reset the entry on failure. `extra` stays
// null for a car without a shadow.
void upload_car(MenuCar& car, render::GpuContext& gpu, const MenuCarModels& models) {
    if (!models.shadow.meshes.empty()) {
        car.extra = std::make_unique<render::GpuModel>(gpu, models.shadow);
    }
    car.model = std::make_unique<render::GpuModel>(gpu, models.car);
    car.bounds_min = models.car.bounds_min;
    car.bounds_max = models.car.bounds_max;
}

}  // namespace

std::optional<MenuCarModels> menu_car_models(const Vfs& vfs, const data::CarDatabase& database,
                                             const std::string& name, const std::string& model,
                                             int colour, const std::string& wheel) {
    std::optional<CarFiles> files = read_car_files(vfs, model);
    if (!files) {
        return std::nullopt;
    }
    return build_models(vfs, database, name, colour, wheel, std::move(*files));
}

std::size_t MenuCars::capacity() {
    return platform::is_mobile() ? kPhoneCapacity : kCapacity;
}

// Callers of holds() must build their key here too, as car() does: name "abc" in paint 3 with its
// own wheels is "abc#3#".
std::string MenuCars::key(const std::string& name, int colour, const std::string& wheel) {
    return name + "#" + std::to_string(colour) + "#" + wheel;
}

scene::Model split_ground_shadow(scene::Model& model) {
    scene::Model shadow;
    shadow.name = model.name;
    std::map<std::int32_t, std::int32_t> copies;
    std::vector<scene::Mesh> kept;
    for (scene::Mesh& mesh : model.meshes) {
        if (mesh.name == car_mesh::kGroundShadow) {
            // Must run before the mesh is moved, while its texture numbers still refer to `model`.
            copy_textures_of(mesh, model, shadow, copies);
            shadow.meshes.push_back(std::move(mesh));
        } else {
            kept.push_back(std::move(mesh));
        }
    }
    // The old list holds moved-from meshes by now, so it is replaced before the bounds are
    // computed.
    model.meshes = std::move(kept);
    shadow.compute_bounds();
    model.compute_bounds();
    return shadow;
}

const MenuCar* MenuCars::car(render::GpuContext& gpu, const Vfs& vfs, const std::string& name,
                             int colour, const std::string& wheel, std::size_t limit) {
    const std::string wanted = key(name, colour, wheel);
    if (const auto found = cars_.find(wanted); found != cars_.end()) {
        // An entry without a model is a remembered failure.
        return found->second.model ? &found->second : nullptr;
    }
    // Emptying the map invalidates every pointer returned before. A caller that holds several cars
    // at once passes `limit` and makes room first, as car_get_cars does.
    if (cars_.size() >= std::max(capacity(), limit)) {
        cars_.clear();
    }
    // Each failing return below leaves this entry behind without a model, even when the career had
    // no database to offer. The reference stays valid because a map does not move its nodes.
    MenuCar& car = cars_[wanted];
    const MenuCareer& career = menu_career();
    const data::CarDatabase* database = career.car_database ? career.car_database() : nullptr;
    // Without a database the name is empty too, so the return below also guards the dereference of
    // `database`.
    const std::string model = database && career.model_file ? career.model_file(name) : "";
    if (model.empty()) {
        return nullptr;
    }
    try {
        const std::optional<MenuCarModels> models =
            menu_car_models(vfs, *database, name, model, colour, wheel);
        if (!models) {
            return nullptr;
        }
        upload_car(car, gpu, *models);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "vi vedu: car %s: %s", name.c_str(), error.what());
        // Drops a shadow that was uploaded before the failure.
        car = {};
        return nullptr;
    }
    return &car;
}

}  // namespace trov::menu::models
