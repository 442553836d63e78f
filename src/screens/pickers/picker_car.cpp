/*
 * Names a car's icon: the arcade entry's image if labelled, else its id.
 */
#include "screens/pickers/picker_car.h"

#include "game/data/zv_data.h"

namespace trov {

std::string car_icon_name(const PickerCar& car) {
    if (car.arcade_label.empty()) {
        return car.id;
    }
    return game::ZvData::ArcadeCar{.label = car.arcade_label}.image();
}

}  // namespace trov
