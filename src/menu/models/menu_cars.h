#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "render/draw/gpu_model.h"

#include "model/scene/scene.h"

namespace trov {
class Vfs;
namespace data {
class CarDatabase;
}
}  // namespace trov

namespace trov::render {
class GpuContext;
}

namespace trov::menu::models {

/// A disc car as the menus show it, on the GPU. `model` is empty when building it failed.
struct MenuCar {
    std::unique_ptr<render::GpuModel> model;
    std::unique_ptr<render::GpuModel> extra;  ///< The shadow under it, drawn apart; may be empty.
    std::array<float, 3> bounds_min{};
    std::array<float, 3> bounds_max{};
};

/// The cars that menu pages show, built once for each name, paint and wheel and cached on the GPU.
/// The cache holds 13 cars (3 on a phone), or as many as a caller needs; when it is full it is
/// emptied whole. A car that cannot be built is remembered as such until then. Main thread only.
class MenuCars {
public:
    static std::size_t capacity();

    /// The car, or null when it cannot be built. `wheel` names a loose wheel (empty for the car's
    /// own); `limit` is how many cars the caller needs at once (0 for none).
    const MenuCar* car(render::GpuContext& gpu, const Vfs& vfs, const std::string& name, int colour,
                       const std::string& wheel, std::size_t limit);

    bool holds(const std::string& key) const { return cars_.contains(key); }
    std::size_t size() const { return cars_.size(); }
    void clear() { cars_.clear(); }

    static std::string key(const std::string& name, int colour, const std::string& wheel);

private:
    std::map<std::string, MenuCar> cars_;
};

/// A menu car's models before they go to the GPU: the car, and its ground shadow apart.
struct MenuCarModels {
    scene::Model car;
    scene::Model shadow;  ///< No meshes when the car has none.
};

/// Builds the car `name` from its model file `model` ("menu/cars/", else "cars/day/") as the menus
/// show it: in paint `colour`, a mod car with its own body in that paint, with `wheel` or its own
/// wheels, the ground shadow apart, and the body lifted above the wheels by its suspension's ride
/// height as in a race. None when neither file exists; throws on a damaged file.
std::optional<MenuCarModels> menu_car_models(const Vfs& vfs, const data::CarDatabase& database,
                                             const std::string& name, const std::string& model,
                                             int colour, const std::string& wheel);

/// Moves every mesh named "node6" out of `model` into a model of its own, with copies of the
/// textures they use; the rest keep their order. Both models' bounds follow their vertices.
scene::Model split_ground_shadow(scene::Model& model);

}  // namespace trov::menu::models
