#pragma once

#include <string>

namespace trov {

/// The entry of every car list that a player picks from. A catalogue car has no garage index,
/// paint, wheel or arcade label; a garage car has its place in the garage, its colour and its
/// wheel; an arcade car stands for one of the disc's arcade entries. Each screen keeps its own
/// list of these.
struct PickerCar {
    std::string id;         ///< the car's label in the car database
    std::string name;       ///< as lists show it
    std::string model;      ///< its files are "cars/day/" and "menu/cars/" followed by this
    int garage_index = -1;  ///< -1 for a car that is not in the garage
    bool mod = false;
    std::string maker;         ///< as the database gives it
    int paint = 0;             ///< the garage car's colour number
    std::string wheel;         ///< the garage car's fitted wheel, a file under "wheel/"
    std::string arcade_label;  ///< the arcade entry this car stands for
    int car_class = 0;         ///< 0 no class, 1 C, 2 B, 3 A, 4 S, 5 dirt
    std::string class_text;
};

/// The name under which the picker art finds the car's icon.
std::string car_icon_name(const PickerCar& car);

}  // namespace trov
