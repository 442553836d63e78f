#include "sample/cars/events.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/text/strings.h"

#include "sample/cars/car_models.h"
#include "sample/cars/catalogue.h"

namespace trov::sample {
namespace {

using namespace data::event_field;

constexpr int kFourSecondStart = 1;
constexpr int kRollingStart = 3;
// What the career reads of an event.
constexpr std::size_t kLicence = 411;
constexpr std::size_t kSurfaceKind = 466;
constexpr int kDirtSurface = 9;
constexpr std::size_t kGrade = 467;
constexpr std::size_t kChampionBonus = 482;
constexpr std::size_t kTuningRule = 500;
// Per-driver overrides of the computer drivers, four bytes apart.
constexpr std::size_t kDriverOverrides = 420;
constexpr int kNoCatchUp = 255;
constexpr double kPrizeShares[kPrizeCount] = {1, 0.6, 0.4, 0.25, 0.15, 0.1};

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

/// A licence test's gold time on its course: a lap a little slower than the computer drives it in
/// the test's car (73.1 s round Crest Park, 85.5 s round the harbour), so that a clean lap at
/// its pace earns gold.
double gold_lap(std::string_view course) {
    return course == "harbour" ? 86.0 : 74.0;
}

/// The medal times of a test of the licence numbered `licence` from 0: the same gold for every
/// licence, the bronze nearer to it as the licences rise.
std::array<double, 3> licence_medals(std::string_view course, int licence) {
    const double gold = gold_lap(course);
    return {gold, gold + 4, gold + 12 - licence};
}

EventDescription licence_test() {
    EventDescription event = solo("L0B0001", "crestpark", "RACE_MODE_LICENSE", 1);
    event.medal_seconds = licence_medals(event.course, 0);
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

/// A career race; prizes and trophies as the league pays them. A grade of 5 to 8 presents the
/// prize money after the race.
EventDescription career_race(const std::string& label, const char* course, int laps,
                             int first_prize, int grade) {
    EventDescription event = race(label.c_str(), course, laps);
    event.first_prize = first_prize;
    event.grade = grade;
    return event;
}

/// The career's leagues: beginner races and a championship, an amateur series for stock cars
/// with licence B, one professional race and a dirt race; and an open race outside them.
void add_career_races(std::vector<EventDescription>& events) {
    const char* courses[] = {"crestpark", "harbour", "crestpark"};
    for (int i = 1; i <= 3; ++i) {
        events.push_back(career_race(strprintf("G_e_sun_%04d", i), courses[i - 1], 2, 2000, 5));
    }
    for (int i = 1; i <= 3; ++i) {
        EventDescription round = career_race(strprintf("G_e_spr_%04d", 500 + i), courses[3 - i], 2,
                                             3000, i == 3 ? 6 : 5);
        round.champion_bonus = 10000;
        events.push_back(round);
    }
    for (int i = 1; i <= 2; ++i) {
        EventDescription cup = career_race(strprintf("G_n_cup_%04d", i), courses[i], 3, 6000, 6);
        cup.licence = 1;
        cup.tuning_rule = 3;
        events.push_back(cup);
    }
    // The professional league starts rolling, on tyres that wear, with catch-up: events made for
    // that league take these as its own.
    EventDescription pro = career_race("G_h_pro_0001", "harbour", 4, 20000, 8);
    pro.rolling = true;
    pro.tyre_wear = true;
    pro.catch_up = true;
    events.push_back(pro);
    // Not in a league: the example that mod events copy a rolling start from.
    EventDescription rolling = career_race("G_h_run_0001", "harbour", 3, 8000, 0);
    rolling.rolling = true;
    events.push_back(rolling);
    EventDescription dirt = career_race("D_isl_0001", "islanddirt", 2, 5000, 7);
    dirt.dirt = true;
    events.push_back(dirt);
    // In no league's series: the career lists its result on its own, and ten cars start.
    EventDescription open = career_race("G_x_opn_0001", "crestpark", 2, 4000, 0);
    open.cars = 10;
    events.push_back(open);
}

/// Six licences of eight tests, each a lap of a course against three times.
void add_licence_tests(std::vector<EventDescription>& events) {
    const char* prefixes[] = {"L0B", "L0A", "LIB", "LIA", "L0S", "L0R"};
    for (int licence = 0; licence < 6; ++licence) {
        for (int test = 1; test <= 8; ++test) {
            const std::string label = strprintf("%s000%d", prefixes[licence], test);
            if (label == "L0B0001") {
                continue;
            }
            const char* course = test % 2 == 0 ? "harbour" : "crestpark";
            EventDescription event = solo(label.c_str(), course, "RACE_MODE_LICENSE", 1);
            event.medal_seconds = licence_medals(course, licence);
            event.finish = LicenceFinish::laps;
            events.push_back(event);
        }
    }
}

/// The Vexlin edition's events: a race at three difficulties for each car's picture, on tarmac
/// and for the rally car on dirt, and its ten licence tests.
void add_vexlin_events(std::vector<EventDescription>& events) {
    for (const CarDescription& car : sample_cars()) {
        for (int level = 1; level <= 3; ++level) {
            events.push_back(
                race(strprintf("A_%s_%04d", opponent_label(car.label).c_str(), level).c_str(),
                     "crestpark", 2));
        }
    }
    for (int level = 1; level <= 3; ++level) {
        events.push_back(race(strprintf("AD_lark_%04d", level).c_str(), "islanddirt", 2));
    }
    for (int test = 0; test < 10; ++test) {
        EventDescription event =
            solo(strprintf("LC%02d", test).c_str(), test % 2 == 0 ? "crestpark" : "harbour",
                 "RACE_MODE_LICENSE", 1);
        // The edition's exams give two seconds more for each medal.
        const double gold = gold_lap(event.course) + 2;
        event.medal_seconds = {gold, gold + 4, gold + 12};
        // The third entry leads the way when the player asks for a lead car: the test's own car
        // in another paint.
        event.entries.resize(3, event.entries.front());
        event.finish = LicenceFinish::laps;
        events.push_back(event);
    }
}

void add_time_trials(std::vector<EventDescription>& events) {
    for (int number = 2; number <= 10; ++number) {
        const char* course = number % 2 == 0 ? "harbour" : "crestpark";
        events.push_back(
            solo(strprintf("AT%02d0001", number).c_str(), course, "RACE_MODE_TIME_TRIAL", 1));
    }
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

/// The place of the sample car that an entry names, as a car or as its computer driven variant.
std::optional<std::size_t> entry_car(const std::string& entry) {
    const std::vector<CarDescription>& cars = sample_cars();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (entry == cars[i].label || entry == opponent_label(cars[i].label)) {
            return i;
        }
    }
    return std::nullopt;
}

/// The colour that the entry of a slot wears: its car's own paint, and the car's next paint for
/// each further entry of the same car, so that a field of a few cars still tells them apart.
std::uint32_t entry_colour(const std::vector<std::string>& entries, std::size_t slot) {
    const std::optional<std::size_t> car = entry_car(entries[slot]);
    if (!car) {
        return 0;
    }
    const auto earlier = std::count(entries.begin(), entries.begin() + slot, entries[slot]);
    return sample_colour_id(*car, static_cast<std::size_t>(earlier));
}

}  // namespace

std::string opponent_label(const std::string& car) {
    return car + "_ai";
}

std::string arcade_label(const std::string& car) {
    return car + "_arc";
}

std::vector<std::string> field_of(std::size_t count) {
    std::vector<std::string> entries;
    for (std::size_t i = 1; i <= count; ++i) {
        entries.push_back(opponent_label(sample_cars()[i % sample_cars().size()].label));
    }
    return entries;
}

std::vector<EventDescription> make_events() {
    std::vector<EventDescription> events = {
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
    add_career_races(events);
    add_licence_tests(events);
    add_time_trials(events);
    add_vexlin_events(events);
    add_arcade_levels(events);
    return events;
}

const std::vector<EventDescription>& sample_events() {
    static const std::vector<EventDescription> kEvents = make_events();
    return kEvents;
}

std::vector<const EventDescription*> licence_tests(bool vexlin) {
    std::vector<const EventDescription*> tests;
    for (const EventDescription& event : sample_events()) {
        if (event.race_mode == "RACE_MODE_LICENSE" && event.label.starts_with("LC") == vexlin) {
            tests.push_back(&event);
        }
    }
    return tests;
}

void add_event(DatabaseWriter& db, const EventDescription& event) {
    RecordDraft& record = db.add(data::TableId::event, event.label);
    record.u64(kCourse, db.label(event.course)).u64(kRegulation, db.label(event.regulation));
    record.u64(kRaceMode, db::id_hash(event.race_mode));
    for (std::size_t slot = 0; slot < kEntrySlots; ++slot) {
        record.u64(kEntries + 8 * slot,
                   db.label(slot < event.entries.size() ? event.entries[slot] : "-"));
    }
    for (std::size_t slot = 0; slot < event.entries.size() && slot < kEntrySlots; ++slot) {
        record.u32(kEntryColors + 4 * slot, entry_colour(event.entries, slot));
    }
    record.u8(kLaps, event.laps).u8(kCars, event.cars);
    record.u8(kStartType, event.rolling ? kRollingStart : kFourSecondStart);
    record.u8(kLicenceKind, static_cast<int>(event.finish));
    write_medal_times(record, event);
    // Prizes are stored in hundreds of credits.
    for (std::size_t place = 0; place < kPrizeCount; ++place) {
        record.u16(kPrizes + 2 * place, event.first_prize * kPrizeShares[place] / 100);
    }
    record.u16(kChampionBonus, event.champion_bonus / 100);
    record.u8(kLicence, event.licence).u8(kTuningRule, event.tuning_rule);
    record.u8(kSurfaceKind, event.dirt ? kDirtSurface : 0).u8(kGrade, event.grade);
    for (std::size_t i = 0; i < event.drivers.size(); ++i) {
        if (event.drivers[i] != 0) {
            record.u8(kDriverOverrides + 4 * i, event.drivers[i]);
        }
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
