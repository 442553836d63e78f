#pragma once

#include <span>
#include <vector>

#include "model/car/lamps/car_lamps.h"
#include "model/course/road_reflection_settings.h"
#include "render/math/matrix.h"

namespace trov::race {

constexpr std::size_t kMostStreaks = 128;

/// One car of a wet road's reflection.
struct ReflectedCar {
    const CarLampSet* lamps = nullptr;  ///< Null for a car without any.
    render::Mat4 body;
    render::Mat4 mirror;  ///< Reflects the world in the road under the car.
    float brake = 0;      ///< The strength of brake lamps that fade; 0 turns all of them off.
    bool brake_lit = false;
};

/// Four vertices for each streak of light that the cars' lamps draw down a wet road.
std::vector<scene::Vertex> lamp_streaks(std::span<const ReflectedCar> cars,
                                        const course::RoadReflectionSettings& settings,
                                        const render::Mat4& view, Vec3 eye);
/// The same into `out`, over what it held.
void lamp_streaks(std::span<const ReflectedCar> cars,
                  const course::RoadReflectionSettings& settings, const render::Mat4& view,
                  Vec3 eye, std::vector<scene::Vertex>& out);

}  // namespace trov::race
