#pragma once

// What a mod car changes about the model of the disc car that it borrows, its donor.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/tables/car_scene.h"

#include "core/bytes/bytes.h"
#include "model/scene/scene.h"

namespace trov {

namespace data {
class CarDatabase;
}
namespace race {
struct ModLamps;
}
namespace texture_pack {
class Pack;
}

/// The donor's size and the mod car's, in millimetres.
struct BodyFit {
    float from_length = 0;
    float from_wheelbase = 0;
    float from_width = 0;
    float from_height = 0;
    float to_length = 0;
    float to_wheelbase = 0;
    float to_width = 0;
    float to_height = 0;
};

/// Empty for a disc car. Copies share the body's bytes, the pack and the lamps.
struct CarBodyMod {
    BodyFit fit;
    bool has_fit = false;
    std::shared_ptr<const Bytes> body_glb;  ///< A body of its own, as binary glTF.
    float height_offset = 0;                ///< That body is lowered by this many metres.
    scene::Float3 colour{};
    bool has_colour = false;
    std::string paint_key;
    std::shared_ptr<const texture_pack::Pack> paint_pack;
    scene::Float3 pack_colour{};  ///< The colour before a computed paint replaced it.
    bool has_pack_colour = false;
    std::string wheel_name;
    std::shared_ptr<const race::ModLamps> lamps;

    bool present() const { return has_fit || body_glb; }
};

/// Stretches everything but the wheels. The part between the axles and the overhangs stretch
/// apart, so that the wheel arches end up over the wheels.
void fit_body(scene::Model& model, const BodyFit& fit);

/// How far the origin of a car's body lies above the ground, in metres; 0 when that is unknown.
float body_frame_height(const data::CarDatabase& database, std::string_view label);

/// The scene of a race whose cars come from `car_folder` ("cars/eve/", "cars/night/" or the day's).
data::CarScene car_scene_of_folder(std::string_view car_folder);

/// What a mod car changes of its donor's model for a paint and a scene; empty for a disc car.
/// Body files are read once a run and cached; call it from one thread at a time.
CarBodyMod body_mod_for_car(const data::CarDatabase& database, const std::string& label,
                            std::int32_t paint, data::CarScene scene);

/// Stretches the model and puts the mod's glTF body in place of the donor's body meshes, at
/// each of their levels of detail. `shared_body` keeps the loaded body for the next model of the
/// same car. Throws FormatError for a malformed body.
void apply_body_mod(scene::Model& model, const CarBodyMod& mod, const std::string& name,
                    std::optional<scene::Model>& shared_body);

}  // namespace trov
