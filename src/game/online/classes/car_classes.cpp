/*
 * Maps the arcade's car classes between number, tag and display name, and finds a car's class from
 * the disc's arcade lists. The two tables share one order, so a class number less one indexes
 * both. The searches by tag and by label walk the classes upwards through arcade_class_tag and
 * give 0 when nothing matches.
 */
#include "game/online/classes/car_classes.h"

#include <algorithm>
#include <array>

#include "game/data/zv_data.h"

namespace trov::game {
namespace {

constexpr std::array<const char*, 5> kClassTags = {"CLASS_C", "CLASS_B", "CLASS_A", "CLASS_S",
                                                   "CLASS_DIRT"};
constexpr std::array<const char*, 5> kClassNames = {"Class C", "Class B", "Class A", "Class S",
                                                    "Rally cars"};

// Guards the table lookups: class 0 would otherwise index one before the first element.
bool is_class(int car_class) {
    return car_class >= 1 && car_class <= kRallyClass;
}

bool lists(const std::vector<ZvData::ArcadeCar>& cars, std::string_view label) {
    return std::any_of(cars.begin(), cars.end(),
                       [&](const ZvData::ArcadeCar& car) { return car.label == label; });
}

}  // namespace

const char* arcade_class_tag(int car_class) {
    return is_class(car_class) ? kClassTags[car_class - 1] : "";
}

const char* arcade_class_name(int car_class) {
    return is_class(car_class) ? kClassNames[car_class - 1] : "";
}

int arcade_class_index(std::string_view tag) {
    for (int car_class = 1; car_class <= kRallyClass; ++car_class) {
        if (tag == arcade_class_tag(car_class)) {
            return car_class;
        }
    }
    return 0;
}

int arcade_class_of(const ZvData& data, std::string_view label) {
    for (int car_class = 1; car_class <= kRallyClass; ++car_class) {
        // A class without a list on the disc is skipped, not treated as an error.
        const auto found = data.arcade_cars.find(arcade_class_tag(car_class));
        if (found != data.arcade_cars.end() && lists(found->second, label)) {
            return car_class;
        }
    }
    return 0;
}

}  // namespace trov::game
