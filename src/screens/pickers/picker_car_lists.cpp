/*
 * Appends the disc's arcade entries to a picker's car list, then gives each car in the list its
 * class and class text. The two steps share only the car vector. An entry is first pushed with the
 * class of the list it came from, and the class step overwrites that from the car's facts. The
 * class step also looks for arcade labels in the vector, so the arcade cars have to be appended
 * before it runs for their catalogue twins to be recognised.
 */
#include "screens/pickers/picker_car_lists.h"

#include <optional>
#include <set>
#include <string>

#include "app/app.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car_facts.h"
#include "game/online/classes/car_classes.h"

namespace trov {
namespace {

/// Lists show a name in plain ASCII; any other byte is dropped.
std::string printable(const std::string& name) {
    std::string kept;
    for (const char c : name) {
        if (c >= ' ' && c <= '~') {
            kept += c;
        }
    }
    return kept;
}

/// The arcade entry as a picker car, when its car and model are on the disc.
std::optional<PickerCar> arcade_picker_car(const Vfs& vfs, const data::CarDatabase& database,
                                           const std::string& label, int car_class) {
    const game::OnlineCar online = game::online_car_from_arcade(database, label, 0);
    const data::Car* car = online.label.empty() ? nullptr : database.car(online.label);
    if (car == nullptr) {
        return std::nullopt;
    }
    const std::string model = database.model_of(*car);
    if (model.empty() || !vfs.exists("cars/day/" + model)) {
        return std::nullopt;
    }
    // The id is the database car's label, not the entry's, so several entries of one car share an
    // id and differ in arcade_label. arcade_ids relies on this to match them with catalogue cars.
    return PickerCar{.id = car->label,
                     .name = printable(car->name.empty() ? car->label : car->name),
                     .model = model,
                     .maker = car->maker_name,
                     .arcade_label = online.arcade_label,
                     .car_class = car_class};
}

std::set<std::string> arcade_ids(const std::vector<PickerCar>& cars) {
    std::set<std::string> ids;
    for (const PickerCar& car : cars) {
        if (!car.arcade_label.empty()) {
            ids.insert(car.id);
        }
    }
    return ids;
}

}  // namespace

void add_arcade_cars(const App& app, const data::CarDatabase& database, const game::ZvData& zv,
                     std::vector<PickerCar>& cars) {
    if (!app.vfs) {
        return;
    }
    // Class numbers start at 1, since 0 marks a car without a class.
    for (int car_class = 1; car_class <= game::kRallyClass; ++car_class) {
        const auto listed = zv.arcade_cars.find(game::arcade_class_tag(car_class));
        if (listed == zv.arcade_cars.end()) {
            continue;
        }
        for (const game::ZvData::ArcadeCar& entry : listed->second) {
            if (auto car = arcade_picker_car(*app.vfs, database, entry.label, car_class)) {
                cars.push_back(std::move(*car));
            }
        }
    }
}

void assign_car_classes(std::vector<PickerCar>& cars, bool dirt, const CarFactsOf& facts_of) {
    const std::set<std::string> standing_for = arcade_ids(cars);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        PickerCar& car = cars[i];
        // The callback is asked by position, so its facts must be in the same order as the list.
        const game::CarFacts& facts = facts_of(i);
        const bool catalogue = car.arcade_label.empty() && car.garage_index < 0;
        // A catalogue car with id "x" and arcade class 0 gets class 0 once an arcade entry with id
        // "x" is listed; its class text still comes from its facts. Garage cars, with an index of
        // 0 or more, keep their class.
        const bool shadowed =
            catalogue && facts.arcade_class == 0 && standing_for.count(car.id) != 0;
        car.car_class = shadowed ? 0 : game::car_class(facts, dirt);
        car.class_text = game::car_class_text(facts, dirt);
    }
}

}  // namespace trov
