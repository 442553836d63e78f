/*
 * Explains a quick race choice to the player: whether the career would have refused the car, and
 * how strongly the drivers of a skill level drive. Both answers are text only and block nothing.
 * The skill text goes through skill_event, so it describes the same race that lends its drivers.
 */
#include <string>
#include <vector>

#include "game/career/zv_mode.h"
#include "screens/quick_race/catalogue/catalogue.h"
#include "screens/race_setup/opponent_grid.h"
#include "sim/build/race_config.h"

namespace trov {
namespace {

// Shorter records are turned away before race_config reads them.
constexpr std::size_t kDriverRecordSize = 500;

// Values outside 1 to 100 are shown as full: 85 gives "85%", while 0 and 130 both give "100%".
std::string percent(std::uint8_t value) {
    return std::to_string(value >= 1 && value <= 100 ? value : 100) + "%";
}

// Collects each failed check, not just the first, so the note can name them together.
std::vector<std::string> refusals(const game::EntryCheck& check) {
    std::vector<std::string> reasons;
    if (check.car_list) {
        reasons.emplace_back("not on the event's list");
    }
    if (check.drivetrain) {
        reasons.emplace_back("drivetrain");
    }
    if (check.aspiration) {
        reasons.emplace_back("aspiration");
    }
    if (check.tuning) {
        reasons.emplace_back("car class");
    }
    return reasons;
}

}  // namespace

std::string Catalogue::car_note(const QuickEvent* event, int car) const {
    // The index is tested against both ends before cars is read, so the -1 of a failed find_car
    // gives no note.
    if (car < 0 || !mode || car >= static_cast<int>(cars.size()) || event == nullptr ||
        event->kind != QuickEvent::series_race) {
        return {};
    }
    const auto garage = mode->dealer.make_car(cars[static_cast<std::size_t>(car)].id);
    if (!garage) {
        return {};
    }
    const std::vector<std::string> reasons =
        refusals(mode->entry.check_entry(event->code, *garage));
    if (reasons.empty()) {
        return {};
    }
    std::string note = "VI Vedu would refuse it (";
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        note += (i ? ", " : "") + reasons[i];
    }
    return note + ") - allowed here";
}

std::string Catalogue::skill_event(int skill, const std::string& car, bool dirt) const {
    // A vexlin disc picks the race by car as well; elsewhere the car is ignored and the code must
    // exist in the database.
    if (vexlin) {
        return vexlin_race(car, skill, dirt);
    }
    std::string code = OpponentGrid::skill_race(skill, dirt);
    return database.event(code) ? code : std::string();
}

std::string Catalogue::skill_facts(int skill, const std::string& car, bool dirt) const {
    const data::Event* record = database.event(skill_event(skill, car, dirt));
    if (record == nullptr || record->record.size() < kDriverRecordSize) {
        return {};
    }
    const auto drivers = sim::exact::driver_overrides(sim::exact::race_config(record->record));
    return "Throttle " + percent(drivers[0]) + ", brake " + percent(drivers[4]) +
           ", corner speed " + percent(drivers[8]);
}

}  // namespace trov
