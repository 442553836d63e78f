#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screens/pickers/picker_car.h"

namespace trov {

class App;
class PickerArt;

/// One group of the car picker: a maker's cars, an arcade class's, or the garage's.
struct CarGroup {
    std::string name;   ///< the maker as first met; empty for class groups and the garage
    std::string label;  ///< as shown
    std::vector<int> cars;
    int region = -1;     ///< the maker's region in the picker art; -1 for none
    int car_class = -1;  ///< of a class group; 0 for the garage among classes; else -1
};

/// Where a car stands in a grouping.
struct GroupPlace {
    int group = 0;
    int pos = 0;
};

/// The groups of one grouping over the cars that `eligible` lets through. By maker: the garage
/// first, then the makers in key order, those of a region in the picker art before those of none.
/// By class: classes C to rally, then the garage. Arcade cars are only in classes, garage cars
/// only in the garage. `art` may be null, which leaves every maker without a region.
std::vector<CarGroup> build_car_groups(App& app, PickerArt* art, const std::vector<PickerCar>& cars,
                                       bool by_class, const std::function<bool(int)>& eligible);

/// The first group that holds the car, and its place there.
std::optional<GroupPlace> find_car(const std::vector<CarGroup>& groups, int car);

}  // namespace trov
