#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/bytes/bytes.h"
#include "model/car/body_mod.h"
#include "model/car/wheel/brake_parts.h"
#include "model/car/wheel/wheel_spec.h"
#include "race/scene/car/car_visual.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race {
struct SunParams;
}

namespace trov::race_screen {

/// What every car model of one race is built with. The pointers are not owned.
struct CarModelBase {
    render::GpuContext* context = nullptr;
    const data::CarDatabase* database = nullptr;
    zvm1::SharedBuilds* builds = nullptr;
    const std::optional<BrakeParts>* brake_parts = nullptr;
    race::CarShadowParams shadow;
    bool full_detail = false;
};

/// One car to build: its race file, and its showroom file when the showroom wheels are wanted.
struct CarModelFiles {
    ByteSpan car_file;
    ByteSpan wheel_file;  ///< Loose wheels in place of the car's own; empty for those.
    ByteSpan showroom_file;
    std::string model;
    std::string label;  ///< The car database's label; empty when unknown.
    std::int32_t paint = 0;
    bool player = false;
    CarBodyMod body_mod;  ///< A mod car's own body, lamps and size; empty for a disc car.
    LazyBytes rim;        ///< The showroom's rim, for a race model without one.
    LazyBytes tyre;       ///< The showroom's tyre.
};

/// Where a car's wheels stand: from the car database by label, else by model, else a plain car's.
WheelSpec car_wheel_spec(const data::CarDatabase& database, const std::string& label,
                         const std::string& model);

/// The cars' shadows as the course's sun casts them; off without a sun block or its shadows.
race::CarShadowParams car_shadow_of(const race::SunParams& sun);

/// Throws what loading the car model throws.
std::shared_ptr<race::CarVisual> build_car_visual(const CarModelBase& base,
                                                  const CarModelFiles& files);

}  // namespace trov::race_screen
