#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/car/body_mod.h"
#include "model/car/wheel/brake_parts.h"
#include "race/scene/car/car_visual.h"
#include "race/screen/cars/showroom_files.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race_screen {

/// One opponent's model to build.
struct OpponentCar {
    std::string model;
    std::int32_t paint = 0;
    CarBodyMod body_mod;
    std::string wheel;    ///< Loose wheels to fit; empty for the car's own.
    std::string mod_car;  ///< The mod car's label; empty for a disc car.

    /// The key under which the model is cached: opponents with the same one share it.
    std::pair<std::string, std::int32_t> key() const;
};

/// What the builders read and build with. Whatever reads files is called under one lock, because
/// the file cache and the `Vfs` have none of their own.
struct OpponentBuildBase {
    render::GpuContext* context = nullptr;
    const data::CarDatabase* database = nullptr;
    zvm1::SharedBuilds* builds = nullptr;
    /// A car's race model, in the course's car folder or else the day folder. May throw.
    std::function<std::shared_ptr<const Bytes>(const std::string& model)> read_car;
    ReadOnce read_once;  ///< May throw.
    bool showroom_wheels = false;
    bool full_detail = false;
    const std::optional<BrakeParts>* brake_parts = nullptr;
    race::CarShadowParams shadow;
};

/// Builds the models, `threads` at a time, each batch on worker threads with its GPU uploads
/// held back and then run here, in order, before the next batch starts. Returns one model per car,
/// null for one whose file is missing or whose model could not be built (logged). The last
/// failure to read a file is rethrown once the batch's threads are joined. Main thread.
std::vector<std::shared_ptr<race::CarVisual>> build_opponent_models(
    const std::vector<OpponentCar>& cars, const OpponentBuildBase& base, std::size_t threads);

}  // namespace trov::race_screen
