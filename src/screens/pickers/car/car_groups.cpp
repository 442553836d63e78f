/*
 * Sorts the host's cars into the groups that the picker shows. `build_car_groups` sets up a
 * short-lived Grouping over the list and the filter, takes from it the garage and either the
 * makers or the classes, and joins them in that grouping's order. Groups hold indexes into the
 * host's list, not cars, so they hold good only while that list is unchanged. `find_car` turns
 * such an index back into a place.
 */
#include "screens/pickers/car/car_groups.h"

#include <algorithm>
#include <map>

#include "game/online/classes/car_classes.h"
#include "screens/pickers/maker_key.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_text.h"

namespace trov {
namespace {

// Class 0 marks the garage group, so real classes start at 1.
constexpr int kFirstClass = 1;

// Drops trailing spaces and files a maker with nothing left under OTHER, so the result is never
// empty.
std::string cleaned_maker(std::string_view maker) {
    std::string cleaned = printable_ascii(maker);
    while (!cleaned.empty() && cleaned.back() == ' ') {
        cleaned.pop_back();
    }
    return cleaned.empty() ? "OTHER" : cleaned;
}

/// Builds the groups of one grouping from the cars the host allows.
class Grouping {
public:
    Grouping(const std::vector<PickerCar>& cars, const std::function<bool(int)>& eligible)
        : cars_(cars), eligible_(eligible) {}

    CarGroup garage(bool by_class) const;
    std::vector<CarGroup> makers(App& app, PickerArt* art) const;
    std::vector<CarGroup> classes() const;

private:
    int count() const { return static_cast<int>(cars_.size()); }
    const PickerCar& car(int i) const { return cars_[static_cast<std::size_t>(i)]; }
    // An empty function lets every car through; it is tested first because calling one throws.
    bool allowed(int i) const { return !eligible_ || eligible_(i); }

    const std::vector<PickerCar>& cars_;
    const std::function<bool(int)>& eligible_;
};

CarGroup Grouping::garage(bool by_class) const {
    CarGroup garage{
        .label = by_class ? "Garage" : "GARAGE",
        .car_class = by_class ? 0 : -1,
    };
    for (int i = 0; i < count(); ++i) {
        if (car(i).garage_index >= 0 && allowed(i)) {
            garage.cars.push_back(i);
        }
    }
    return garage;
}

std::vector<CarGroup> Grouping::makers(App& app, PickerArt* art) const {
    std::map<std::string, CarGroup> by_key;
    for (int i = 0; i < count(); ++i) {
        const PickerCar& entry = car(i);
        if (entry.garage_index >= 0 || !entry.arcade_label.empty() || !allowed(i)) {
            continue;
        }
        const std::string name = cleaned_maker(entry.maker);
        CarGroup& group = by_key[maker_key(name)];
        // Spellings that share a key fall into one group, which takes the first one met as its
        // name.
        if (group.cars.empty()) {
            group.name = name;
        }
        group.cars.push_back(i);
    }
    std::vector<CarGroup> makers;
    for (auto& [key, group] : by_key) {
        group.label = title_case(group.name);
        // The sort below goes by region and, being stable, keeps the map's key order inside each.
        // Cast to unsigned, -1 becomes the largest value and so sorts last.
        group.region = art ? art->maker_region(app, group.name) : -1;
        makers.push_back(std::move(group));
    }
    // Makers of no region (-1) go last.
    std::ranges::stable_sort(
        makers, {}, [](const CarGroup& group) { return static_cast<unsigned>(group.region); });
    return makers;
}

std::vector<CarGroup> Grouping::classes() const {
    std::vector<CarGroup> classes;
    for (int c = kFirstClass; c <= game::kRallyClass; ++c) {
        CarGroup group{.label = game::arcade_class_name(c), .car_class = c};
        for (int i = 0; i < count(); ++i) {
            // A car outside the garage whose class is 0 lands in no group here, so `find_car` can
            // fail in this grouping even for an allowed car.
            if (car(i).garage_index < 0 && car(i).car_class == c && allowed(i)) {
                group.cars.push_back(i);
            }
        }
        if (!group.cars.empty()) {
            classes.push_back(std::move(group));
        }
    }
    return classes;
}

}  // namespace

std::vector<CarGroup> build_car_groups(App& app, PickerArt* art, const std::vector<PickerCar>& cars,
                                       bool by_class, const std::function<bool(int)>& eligible) {
    const Grouping grouping(cars, eligible);
    CarGroup garage = grouping.garage(by_class);
    std::vector<CarGroup> groups;
    if (by_class) {
        groups = grouping.classes();
        if (!garage.cars.empty()) {
            groups.push_back(std::move(garage));
        }
        return groups;
    }
    if (!garage.cars.empty()) {
        groups.push_back(std::move(garage));
    }
    std::ranges::move(grouping.makers(app, art), std::back_inserter(groups));
    return groups;
}

std::optional<GroupPlace> find_car(const std::vector<CarGroup>& groups, int car) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<int>& cars = groups[g].cars;
        // With groups holding {4, 7} and {2}, car 2 gives group 1, place 0.
        if (const auto found = std::ranges::find(cars, car); found != cars.end()) {
            return GroupPlace{static_cast<int>(g), static_cast<int>(found - cars.begin())};
        }
    }
    return std::nullopt;
}

}  // namespace trov
