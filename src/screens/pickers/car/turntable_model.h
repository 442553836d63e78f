#pragma once

#include "model/scene/scene.h"

namespace trov {

class Vfs;
struct PickerCar;

namespace data {
class CarDatabase;
}

/// The car of a picker as the turntable shows it, before it goes to the GPU: its menu model
/// ("menu/cars/", else the race model of "cars/day/") in `paint`, a mod car with its own body in
/// that paint, with the car's fitted wheel or its own, and the body lifted above the wheels. No
/// meshes when neither file exists; throws on a damaged file.
scene::Model turntable_model(const Vfs& vfs, const data::CarDatabase& database,
                             const PickerCar& car, int paint);

}  // namespace trov
