#include "sample/cars/events.h"

#include <cmath>

#include "sample/cars/catalogue.h"

namespace trov::sample {
namespace {

using namespace data::event_field;

constexpr int kFourSecondStart = 1;
constexpr int kNoCatchUp = 255;
constexpr double kPrizeShares[kPrizeCount] = {1, 0.6, 0.4, 0.25, 0.15, 0.1};

/// The sample cars in turn, starting after the default one.
std::vector<std::string> field_of(std::size_t count) {
    std::vector<std::string> entries;
    for (std::size_t i = 1; i <= count; ++i) {
        entries.push_back(opponent_label(sample_cars()[i % sample_cars().size()].label));
    }
    return entries;
}

EventDescription race(const char* label, const char* course, int laps) {
    EventDescription event;
    event.label = label;
    event.course = course;
    event.laps = laps;
    event.entries = field_of(sample_cars().size());
    return event;
}

EventDescription solo(const char* label, const char* course, const char* mode, int laps) {
    EventDescription event = race(label, course, laps);
    event.race_mode = mode;
    event.cars = 1;
    event.entries = {opponent_label(sample_cars().front().label)};
    return event;
}

EventDescription battle() {
    EventDescription event = race("A2P0001", "crestpark", 2);
    event.race_mode = "RACE_MODE_2P_BATTLE";
    event.cars = 2;
    return event;
}

EventDescription easy_race() {
    EventDescription event = race("AECT0001", "harbour", 2);
    event.catch_up = true;
    return event;
}

EventDescription licence_test() {
    EventDescription event = solo("L0B0001", "crestpark", "RACE_MODE_LICENSE", 1);
    event.medal_seconds = {74, 78, 86};
    event.finish = LicenceFinish::laps;
    return event;
}

EventDescription endurance() {
    EventDescription event = race("ECR0001", "crestpark", 12);
    event.race_mode = "RACE_MODE_ENDULANCE";
    event.regulation = "sports_cars";
    event.first_prize = 30000;
    event.tyre_wear = true;
    return event;
}

EventDescription full_grid() {
    EventDescription event = race("XCR0001", "crestpark", 3);
    event.cars = kEntrySlots;
    event.entries = field_of(kEntrySlots - 1);
    event.first_prize = 10000;
    return event;
}

void write_medal_times(RecordDraft& record, const EventDescription& event) {
    std::size_t at = kMedalTimes;
    for (const double seconds : event.medal_seconds) {
        const long milliseconds = std::lround(seconds * 1000);
        record.u8(at, milliseconds / 60000)
            .u8(at + 1, milliseconds / 1000 % 60)
            .u16(at + 2, milliseconds % 1000);
        at += 4;
    }
}

}  // namespace

std::string opponent_label(const std::string& car) {
    return car + "_ai";
}

std::string arcade_label(const std::string& car) {
    return car + "_arc";
}

const std::vector<EventDescription>& sample_events() {
    static const std::vector<EventDescription> kEvents = {
        race("ANST0001", "crestpark", 3),
        race("ANAD0001", "islanddirt", 2),
        easy_race(),
        solo("ATAF0001", "crestpark", "RACE_MODE_FREE_TIME_TRIAL", 0),
        battle(),
        // Target times would make it a licence test; a time trial races for its records.
        solo("AT010001", "crestpark", "RACE_MODE_TIME_TRIAL", 1),
        licence_test(),
        solo("M400", "testcourse", "RACE_MODE_0_400", 1),
        solo("M1000", "testcourse", "RACE_MODE_0_1000", 2),
        solo("MMAX", "testcourse", "RACE_MODE_MAX_SPEED_CHALLENGE", 3),
        endurance(),
        full_grid(),
    };
    return kEvents;
}

void add_event(DatabaseWriter& db, const EventDescription& event) {
    RecordDraft& record = db.add(data::TableId::event, event.label);
    record.u64(kCourse, db.label(event.course)).u64(kRegulation, db.label(event.regulation));
    record.u64(kRaceMode, db::id_hash(event.race_mode));
    for (std::size_t slot = 0; slot < kEntrySlots; ++slot) {
        record.u64(kEntries + 8 * slot,
                   db.label(slot < event.entries.size() ? event.entries[slot] : "-"));
    }
    record.u8(kLaps, event.laps).u8(kCars, event.cars).u8(kStartType, kFourSecondStart);
    record.u8(kLicenceKind, static_cast<int>(event.finish));
    write_medal_times(record, event);
    for (std::size_t place = 0; place < kPrizeCount; ++place) {
        record.u16(kPrizes + 2 * place, event.first_prize * kPrizeShares[place]);
    }
    record.u8(kCatchUpMode, kNoCatchUp);
    if (event.catch_up) {
        // Leaders ease off by up to 10 % between 30 and 200 m ahead; stragglers gain up to 5 %.
        record.row(kCatchUpMode, {0, 10, 30, 20, 30, 20, 5});
    }
    if (event.tyre_wear) {
        // The end of a tyre's life and the grip lost by then, the floor, the warm-up and a knee.
        record.row(kWear, {12, 30, 9, 1, 6, 8, 5});
    }
}

}  // namespace trov::sample
