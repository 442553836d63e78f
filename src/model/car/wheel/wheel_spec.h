#pragma once

#include <optional>
#include <string_view>

#include "core/maths/vec.h"

namespace trov {

namespace data {
class CarDatabase;
}

/// Where a car's wheels stand and how large its tyres are, in metres.
struct WheelSpec {
    struct Axle {
        float track;
        float width;
        float radius;
        float sidewall;
    };

    float wheelbase = 0;
    float front_track = 0;
    float rear_track = 0;
    float front_width = 0;
    float rear_width = 0;
    float front_radius = 0;
    float rear_radius = 0;
    float front_sidewall = 0;
    float rear_sidewall = 0;

    /// 0 is the front axle.
    Axle axle(int index) const;
    /// The hub of a wheel that stands on y = 0. The front axle comes first, left before right.
    Vec3 centre(int wheel) const;
};

/// The wheels of an ordinary car, for one whose own sizes are not known.
inline constexpr WheelSpec kPlainWheels = {.wheelbase = 2.5f,
                                           .front_track = 1.5f,
                                           .rear_track = 1.5f,
                                           .front_width = 0.2f,
                                           .rear_width = 0.2f,
                                           .front_radius = 0.3f,
                                           .rear_radius = 0.3f,
                                           .front_sidewall = 0.1f,
                                           .rear_sidewall = 0.1f};

/// By model name and by car label. None for an unknown car, or one whose records are implausible.
std::optional<WheelSpec> wheel_spec_from_database(const data::CarDatabase& database,
                                                  std::string_view model);
std::optional<WheelSpec> wheel_spec_for_car(const data::CarDatabase& database,
                                            std::string_view label);

}  // namespace trov
