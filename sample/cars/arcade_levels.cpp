#include "core/text/strings.h"
#include "data/database/records.h"
#include "sample/cars/catalogue.h"
#include "sample/cars/events.h"

namespace trov::sample {
namespace {

struct Level {
    char letter;
    std::array<int, 3> drivers;  ///< throttle, brake, corner speed
};

// The normal level of class S and dirt stands already with the other arcade races.
constexpr Level kLevels[] = {
    {'E', {72, 80, 70}},
    {'N', {86, 90, 85}},
    {'H', {94, 96, 93}},
    {'P', {100, 100, 99}},
};

struct ArcadeClass {
    const char* part;
    const char* course;
    int laps;
};

constexpr ArcadeClass kClasses[] = {
    {"CT", "harbour", 2},
    {"ST", "crestpark", 3},
    {"AD", "islanddirt", 2},
};

bool already_there(const std::vector<EventDescription>& events, const std::string& label) {
    for (const EventDescription& event : events) {
        if (event.label == label) {
            return true;
        }
    }
    return false;
}

}  // namespace

void add_arcade_levels(std::vector<EventDescription>& events) {
    for (const ArcadeClass& each : kClasses) {
        for (const Level& level : kLevels) {
            const std::string label = strprintf("A%c%s0001", level.letter, each.part);
            if (already_there(events, label)) {
                continue;  // the races that other features were made on stay as they are
            }
            EventDescription event;
            event.label = label;
            event.course = each.course;
            event.laps = each.laps;
            event.entries = field_of(data::event_field::kEntrySlots - 1);
            event.drivers = level.drivers;
            events.push_back(std::move(event));
        }
    }
}

}  // namespace trov::sample
