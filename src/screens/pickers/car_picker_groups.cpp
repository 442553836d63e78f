// The car picker's groups: the makers with the garage first, or the arcade classes with the
// garage last.

#include <algorithm>
#include <map>

#include "game/online/car_classes.h"
#include "screens/pickers/car_picker.h"
#include "screens/pickers/maker_key.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_text.h"

namespace trov {
namespace {

// Counting starts at 1 because garage_group uses class 0 for the garage.
constexpr int kFirstClass = 1;

// Only trailing spaces are cut. A name with nothing left becomes "OTHER", so all such cars share
// one group.
std::string cleaned_maker(std::string_view maker) {
    std::string cleaned = printable_ascii(maker);
    while (!cleaned.empty() && cleaned.back() == ' ') {
        cleaned.pop_back();
    }
    return cleaned.empty() ? "OTHER" : cleaned;
}

}  // namespace

// Every car passes unless a filter is both set and switched on.
bool CarPicker::eligible(int car) const {
    return !filter_ || !filter_on_ || filter_(car);
}

// Groups hold indexes into the car list, not cars, so they must be rebuilt when that list changes.
// The class is -1 in maker mode, where classes play no part.
CarPicker::Group CarPicker::garage_group() const {
    Group garage{
        .label = by_class_ ? "Garage" : "GARAGE",
        .car_class = by_class_ ? 0 : -1,
    };
    for (int i = 0; i < car_count(); ++i) {
        if ((*cars_)[static_cast<std::size_t>(i)].garage_index >= 0 && eligible(i)) {
            garage.cars.push_back(i);
        }
    }
    return garage;
}

std::vector<CarPicker::Group> CarPicker::maker_groups(App& app) const {
    std::map<std::string, Group> by_key;
    for (int i = 0; i < car_count(); ++i) {
        const PickerCar& car = (*cars_)[static_cast<std::size_t>(i)];
        // Garage cars have their own group, and cars with an arcade label are left out of the
        // maker view altogether.
        if (car.garage_index >= 0 || !car.arcade_label.empty() || !eligible(i)) {
            continue;
        }
        const std::string name = cleaned_maker(car.maker);
        // Names that give the same key fall into one group, which takes its displayed name from
        // the first car found.
        Group& group = by_key[maker_key(name)];
        if (group.cars.empty()) {
            group.name = name;
        }
        group.cars.push_back(i);
    }
    std::vector<Group> makers;
    // The map hands the makers over in key order, and the stable sort by region keeps that order
    // within each region. Cast to unsigned, -1 becomes the largest value, which is what puts
    // makers without a region at the end. Without art every region is -1 and the key order stands.
    for (auto& [key, group] : by_key) {
        group.label = title_case(group.name);
        group.region = art_ ? art_->maker_region(app, group.name) : -1;
        makers.push_back(std::move(group));
    }
    // Makers of no region (-1) go last.
    std::ranges::stable_sort(
        makers, {}, [](const Group& group) { return static_cast<unsigned>(group.region); });
    return makers;
}

std::vector<CarPicker::Group> CarPicker::class_groups() const {
    std::vector<Group> classes;
    // One pass over all cars per class, up to and including kRallyClass, so the cars of a class
    // keep the order of the list. Classes left without an eligible car are dropped.
    for (int c = kFirstClass; c <= game::kRallyClass; ++c) {
        Group group{.label = game::arcade_class_name(c), .car_class = c};
        for (int i = 0; i < car_count(); ++i) {
            const PickerCar& car = (*cars_)[static_cast<std::size_t>(i)];
            if (car.garage_index < 0 && car.car_class == c && eligible(i)) {
                group.cars.push_back(i);
            }
        }
        if (!group.cars.empty()) {
            classes.push_back(std::move(group));
        }
    }
    return classes;
}

// The garage is added before the makers but after the classes, since assigning the class groups
// replaces whatever groups_ held. An empty garage gets no group in either mode.
void CarPicker::build_groups(App& app) {
    groups_.clear();
    Group garage = garage_group();
    if (by_class_) {
        groups_ = class_groups();
    } else {
        if (!garage.cars.empty()) {
            groups_.push_back(garage);
        }
        std::ranges::move(maker_groups(app), std::back_inserter(groups_));
    }
    if (by_class_ && !garage.cars.empty()) {
        groups_.push_back(std::move(garage));
    }
}

// Points group_ and pos_ at the current car after the groups have changed. If the car is in none
// of them, for instance because the filter hides it, both keep their old values, which may not fit
// the new groups; the caller must act on false.
bool CarPicker::find_current() {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const std::vector<int>& cars = groups_[g].cars;
        if (const auto found = std::ranges::find(cars, car_); found != cars.end()) {
            group_ = static_cast<int>(g);
            pos_ = static_cast<int>(found - cars.begin());
            return true;
        }
    }
    return false;
}

}  // namespace trov
