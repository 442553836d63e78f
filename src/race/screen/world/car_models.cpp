/*
 * Builds one car's drawable model from what the whole race shares and what belongs to that car
 * alone. build_car_visual() gathers the car's files and its wheel positions, constructs the
 * CarVisual, then applies the brake parts and the shadow. The shadow comes ready-made in the base,
 * in the form car_shadow_of() derives from the course's sun.
 */
#include "race/screen/world/car_models.h"

#include <cmath>

#include "race/scene/light/sun_params.h"

namespace trov::race_screen {
namespace {

constexpr float kDegrees = 3.1415927f / 180;

}  // namespace

WheelSpec car_wheel_spec(const data::CarDatabase& database, const std::string& label,
                         const std::string& model) {
    // A label the database doesn't know falls through to the model, just as an empty one does.
    if (!label.empty()) {
        if (const std::optional<WheelSpec> spec = wheel_spec_for_car(database, label)) {
            return *spec;
        }
    }
    return wheel_spec_from_database(database, model).value_or(kPlainWheels);
}

race::CarShadowParams car_shadow_of(const race::SunParams& sun) {
    race::CarShadowParams params;
    if (!sun.valid || !sun.has_shadow) {
        return params;
    }
    // With azimuth 90, elevation 60 and length 2, yaw is -90 degrees and reach is 2 * cos(60) = 1,
    // so the offset is (-1, 0, 0).
    const float yaw = -sun.shadow_azimuth * kDegrees;
    const float pitch = -sun.shadow_elevation * kDegrees;
    const float reach = sun.shadow_length * std::cos(pitch);
    params.enabled = 1;
    params.colour = sun.shadow_color;
    params.strength = sun.shadow_strength;
    params.sun_strength = 1;
    params.offset = {std::sin(yaw) * reach, 0, std::cos(yaw) * reach};
    params.node5_strength = sun.shadow_node5_strength;
    return params;
}

std::shared_ptr<race::CarVisual> build_car_visual(const CarModelBase& base,
                                                  const CarModelFiles& files) {
    race::CarVisual::Sources sources;
    sources.car_file = files.car_file;
    sources.wheel_spec = car_wheel_spec(*base.database, files.label, files.model);
    sources.paint = files.paint;
    sources.body_mod = files.body_mod;
    sources.wheel_file = files.wheel_file;
    sources.counterpart_file = files.showroom_file;
    sources.stand_in_reader = files.rim;
    sources.counterpart_tyre_reader = files.tyre;
    const race::CarBuild build{.builds = base.builds, .find_seat = files.player};
    auto visual = std::make_shared<race::CarVisual>(*base.context, sources, files.model, build);
    visual->full_detail = base.full_detail;
    // Both the pointer and the optional behind it may be empty, hence the double test before the
    // double dereference.
    if (base.brake_parts && *base.brake_parts) {
        visual->set_brake_parts(**base.brake_parts);
    }
    visual->set_shadow(base.shadow);
    return visual;
}

}  // namespace trov::race_screen
