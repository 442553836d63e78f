#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "screens/pickers/picker_car.h"

namespace trov {
class App;
}
namespace trov::data {
class CarDatabase;
}
namespace trov::game {
struct CarFacts;
struct ZvData;
}  // namespace trov::game

// Filling the pickers' car lists with the disc's arcade cars, and the classes every list shows.
namespace trov {

using CarFactsOf = std::function<const game::CarFacts&(std::size_t car)>;

/// Appends the arcade cars of each class list, class C to rally cars, leaving out entries whose
/// car or model is not on the disc. A car may so stand in the list more than once.
void add_arcade_cars(const App& app, const data::CarDatabase& database, const game::ZvData& zv,
                     std::vector<PickerCar>& cars);

/// Sets each car's class and class text for a race on dirt or road. Where arcade entries stand
/// in the list, a catalogue car that one of them also stands for has no class of its own.
void assign_car_classes(std::vector<PickerCar>& cars, bool dirt, const CarFactsOf& facts_of);

}  // namespace trov
