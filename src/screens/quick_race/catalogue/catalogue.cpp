/*
 * Builds the quick race's event, car and course lists, then answers lookups on them. build_events
 * runs one builder per group: each fills a local category through add, which appends to the shared
 * event list and records the index, and close keeps the category only if it received events.
 * Series, licence, machine, pod and time trial entries must pass playable first. The database, the
 * career data and the vexlin flag have to be set before the build, because the builders read them.
 * Later queries resolve names against the same database, and car facts are cached by list
 * position.
 */
#include "screens/quick_race/catalogue/catalogue.h"

#include <algorithm>

#include "core/log/log.h"
#include "disc/disc_facts.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/demos/license_car.h"
#include "game/online/car/online_car_build.h"
#include "game/titles/event_titles.h"
#include "game/vexlin/vexlin_cars.h"
#include "game/vexlin/vexlin_progress.h"
#include "game/vexlin/vexlin_races.h"

namespace trov {
namespace {

using Titles = game::MenuTitles;

// The key is compared with a series' category; the heading is what the player sees. The table's
// order is the order of the headings.
struct League {
    const char* key;
    const char* heading;
};

constexpr League kLeagues[] = {
    {"beginner", "Beginner League"}, {"amateur", "Amateur League"}, {"pro", "Professional League"},
    {"dirt", "Rally Events"},        {"end", "Endurance Races"},    {"custom", "Custom Events"},
};

constexpr const char* kLicences[] = {"b", "a", "ib", "ia", "s", "d"};

struct MachineTest {
    const char* code;
    const char* name;
};

constexpr MachineTest kTests[] = {
    {"M400", "0-400 m"}, {"M1000", "0-1000 m"}, {"MMAX", "Top Speed"}};

struct ArcadeClass {
    const char* letter;
    const char* heading;
};

constexpr ArcadeClass kClasses[] = {
    {"C", "Class C"}, {"B", "Class B"}, {"A", "Class A"}, {"S", "Class S"}, {"D", "Dirt"},
};

// Indexed by level 0 to 3, so the order of the letters matters.
constexpr const char* kLevelLetters = "ENHP";
constexpr std::uint8_t kDirtCategory = 2;

// The pointer leads into the career data and lasts only as long as that does; null means there is
// no such list.
const std::vector<game::ZvData::ArcadeCar>* class_list(const game::ZvData& data,
                                                       const std::string& key) {
    const auto found = data.arcade_cars.find(key);
    return found == data.arcade_cars.end() ? nullptr : &found->second;
}

/// The first arcade car with a name whose race, at any of its levels, is `code`; empty when none
/// is.
std::string vexlin_race_car(const game::ZvData& data, const std::string& code) {
    for (const auto& [key, list] : data.arcade_cars) {
        for (const game::ZvData::ArcadeCar& entry : list) {
            if (entry.label2.empty()) {
                continue;
            }
            for (int level = 0; level <= 2; ++level) {
                // A match without a label is passed over, so that a later entry sharing the race
                // can still supply the car.
                if (game::vexlin_race_code(entry.label2, level) == code && !entry.label.empty()) {
                    return entry.label;
                }
            }
        }
    }
    return {};
}

}  // namespace

Catalogue::Catalogue() = default;
// Defined here, where ZvMode is a complete type; the header only declares it, and the unique_ptr
// member needs the full type to delete it.
Catalogue::~Catalogue() = default;

// Class "S" at level 1 gives "ANST0001", and class "D" at level 3 gives "APAD0001". Levels outside
// 0 to 3 are clamped, so 7 reads as 3.
std::string Catalogue::arcade_code(const std::string& car_class, int level) {
    std::string code = "A";
    code += kLevelLetters[std::clamp(level, 0, 3)];
    code += car_class == "D" ? std::string("AD") : car_class + "T";
    return code + "0001";
}

// True only if the database has the event and its course file is on the disc. Callers dereference
// database.event(code) without a null check after this has passed.
bool Catalogue::playable(const std::string& code, const Vfs& vfs) const {
    const data::Event* event = database.event(code);
    return event != nullptr && !course_file_path(vfs, event->course).empty();
}

void Catalogue::add_disc_cars(const Vfs& vfs) {
    std::vector<PickerCar> disc;
    for (const data::Car& car : database.cars) {
        const std::string model = database.model_of(car);
        if (model.empty() || !vfs.exists("cars/day/" + model)) {
            continue;
        }
        const bool mod = database.mod_car(car.label) != nullptr;
        // The suffix is added before the sort, so it takes part in the order.
        std::string name = game::ascii_form(car.name.empty() ? car.label : car.name);
        if (mod) {
            name += " (mod)";
        }
        disc.push_back({.id = car.label,
                        .name = std::move(name),
                        .model = model,
                        .mod = mod,
                        .maker = car.maker_name});
    }
    std::ranges::sort(disc, {}, &PickerCar::name);
    disc_car_count = static_cast<int>(disc.size());
    // Disc cars go to the front, so indexes 0 to disc_car_count - 1 are theirs and cars already
    // listed move back. Indexes taken earlier no longer fit after this.
    cars.insert(cars.begin(), disc.begin(), disc.end());
}

void Catalogue::add(Category& category, QuickEvent event) {
    // The size before the push is the new event's index. Categories hold these numbers, so the
    // event list may grow at its end but must not be reordered.
    category.events.push_back(static_cast<int>(events.size()));
    events.push_back(std::move(event));
}

// Takes the category by value, since the builder is done with it; an empty one is dropped so that
// no heading stands without events.
void Catalogue::close(Category category) {
    if (!category.events.empty()) {
        categories.push_back(std::move(category));
    }
}

// The order of the calls is the order of the groups on screen. Mod titles must be merged in before
// the series and licence builders look titles up.
void Catalogue::build_events(const Vfs& vfs, const std::string& language) {
    Titles titles = game::game_menu_titles(vfs, language);
    game::add_mod_event_titles(titles, data->catalog, *data);
    add_series(vfs, titles);
    add_licence_tests(vfs, titles);
    add_machine_tests(vfs);
    if (vexlin) {
        add_vexlin_events(vfs);
    }
    add_arcade_races();
    add_arcade_course_ids(vfs);
    add_time_trials(vfs);
    log_message(LogLevel::info, "Quick race: %zu events in %zu categories, %zu cars", events.size(),
                categories.size(), cars.size());
}

// Goes through all series once per league, which groups them by heading while keeping their given
// order within it. A series whose category matches no league is not listed.
void Catalogue::add_series(const Vfs& vfs, const Titles& titles) {
    const std::vector<const game::RaceSeries*> series = game::ordered_series(vfs, data->catalog);
    for (const League& league : kLeagues) {
        Category category{league.heading, {}};
        for (const game::RaceSeries* each : series) {
            if (each->category != league.key) {
                continue;
            }
            const auto found = titles.find(each->page);
            const std::string title = found != titles.end() ? found->second : std::string();
            for (std::size_t i = 0; i < each->events.size(); ++i) {
                const std::string& id = each->events[i];
                if (!playable(id, vfs)) {
                    continue;
                }
                // Without a page title the event goes by its course, so events of one series can
                // then carry different names.
                std::string name = title.empty() ? course_name(database.event(id)->course) : title;
                if (each->events.size() >= 2) {
                    name += each->champ.empty() ? " - Race " : " - Round ";
                    // The number is the place in the series, not among the playable events: if the
                    // second of three is left out, the others still read 1 and 3.
                    name += std::to_string(i + 1);
                }
                add(category, {.id = id, .code = id, .name = name});
            }
        }
        close(std::move(category));
    }
}

void Catalogue::add_licence_tests(const Vfs& vfs, const Titles& titles) {
    Category category{"Licence Tests", {}};
    for (const char* licence : kLicences) {
        const game::LicenseCourse* course = data->catalog.license(licence);
        if (course == nullptr) {
            continue;
        }
        for (const std::string& test : course->tests) {
            if (!playable(test, vfs)) {
                continue;
            }
            std::string name = game::license_test_label(test);
            if (const auto found = titles.find(test); found != titles.end()) {
                name += "  " + found->second;
            }
            const data::Event& event = *database.event(test);
            // Only an event with entries is asked for its car; otherwise the car stays empty.
            std::string car;
            if (!event.entries.empty()) {
                car = game::license_car(database, event, database.language).label;
            }
            add(category, {.id = test,
                           .code = test,
                           .name = name,
                           .kind = QuickEvent::license_test,
                           .car = car});
        }
    }
    close(std::move(category));
}

void Catalogue::add_machine_tests(const Vfs& vfs) {
    Category category{"Machine Tests", {}};
    for (const MachineTest& test : kTests) {
        if (playable(test.code, vfs)) {
            add(category, {.id = test.code,
                           .code = test.code,
                           .name = test.name,
                           .kind = QuickEvent::machine_test});
        }
    }
    close(std::move(category));
}

void Catalogue::add_vexlin_events(const Vfs& vfs) {
    add_vexlin_licences(vfs);
    add_vexlin_singles();
    add_vexlin_pods(vfs);
}

void Catalogue::add_vexlin_licences(const Vfs& vfs) {
    Category licences{"License Tests", {}};
    if (const auto* list = class_list(*data, "CLASS_LICENSE")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const game::ZvData::ArcadeCar& entry = (*list)[i];
            if (entry.label2.empty() || !playable(entry.label2, vfs)) {
                continue;
            }
            // Numbered by place in the list, so a skipped entry leaves a gap: if the first cannot
            // be played, the group starts at "License 2".
            add(licences, {.id = entry.label2,
                           .code = entry.label2,
                           .name = "License " + std::to_string(i + 1) + " - " +
                                   course_name(database.event(entry.label2)->course),
                           .kind = QuickEvent::license_test,
                           .car = entry.label});
        }
    }
    close(std::move(licences));
}

void Catalogue::add_vexlin_singles() {
    Category singles{"Single Race", {}};
    for (const char* letter : {"S", "D"}) {
        const bool dirt = std::string(letter) == "D";
        const std::string code = game::vexlin_car_race(*data, "", "", 0, dirt);
        if (code.empty()) {
            continue;
        }
        // Traces the code back to the first car that races it and drops the event when that car's
        // surface is not the one asked for, so a tarmac race is not offered as the dirt one.
        if (game::vexlin_dirt_entry(vexlin_race_car(*data, code)) != dirt) {
            continue;
        }
        add(singles, {.id = std::string("vexlin_") + letter,
                      .code = code,
                      .name = dirt ? "Single Race - Dirt" : "Single Race",
                      .kind = QuickEvent::single_race,
                      .car_class = letter});
    }
    close(std::move(singles));
}

// Only the first entry of the list becomes an event. The null and empty tests must come before
// front() is read.
void Catalogue::add_vexlin_pods(const Vfs& vfs) {
    Category pods{"Pod Race", {}};
    if (const auto* list = class_list(*data, "CLASS_PODRACE");
        list && !list->empty() && playable(list->front().label2, vfs)) {
        add(pods, {.id = list->front().label2,
                   .code = list->front().label2,
                   .name = "Pod Race",
                   .kind = QuickEvent::pod_race,
                   .car = list->front().label});
    }
    close(std::move(pods));
}

void Catalogue::add_arcade_races() {
    Category category{"Arcade Single Race", {}};
    for (const ArcadeClass& each : kClasses) {
        // Level 1 stands in for the whole class here. The id is built from the class instead of
        // the code, so it does not depend on a level.
        const std::string code = arcade_code(each.letter, 1);
        if (database.event(code) != nullptr) {
            add(category, {.id = std::string("arcade_") + each.letter,
                           .code = code,
                           .name = std::string("Single Race - ") + each.heading,
                           .kind = QuickEvent::single_race,
                           .car_class = each.letter});
        }
    }
    close(std::move(category));
}

// The career's own course list comes first. Only if it yields no course with a file does the list
// fall back to the database's named courses, without the "L_" ones.
void Catalogue::add_arcade_course_ids(const Vfs& vfs) {
    if (const auto found = data->arcade_courses.find("SINGLE_RACE");
        found != data->arcade_courses.end()) {
        for (const game::ZvData::ArcadeCourse& course : found->second) {
            if (!course_file_path(vfs, course.code).empty()) {
                arcade_course_ids.push_back(course.code);
            }
        }
    }
    if (!arcade_course_ids.empty()) {
        return;
    }
    for (const data::Course& course : database.courses) {
        if (!course.label.starts_with("L_") && !course.name.empty() &&
            !course_file_path(vfs, course.label).empty()) {
            arcade_course_ids.push_back(course.label);
        }
    }
}

void Catalogue::add_time_trials(const Vfs& vfs) {
    const auto* list = class_list(*data, "CLASS_COMPULSORY");
    if (list == nullptr) {
        return;
    }
    // Collected apart from the event list because add fixes an event's index at once, which would
    // be too early before sorting.
    std::vector<QuickEvent> trials;
    for (const game::ZvData::ArcadeCar& entry : *list) {
        if (entry.label2.empty() || !playable(entry.label2, vfs)) {
            continue;
        }
        std::string name = "Time Trial - " + course_name(database.event(entry.label2)->course);
        // A car that cannot be resolved gives an empty name, and the brackets are left out.
        if (const std::string car = car_name(entry.label); !car.empty()) {
            name += " (" + car + ")";
        }
        trials.push_back({.id = entry.label2,
                          .code = entry.label2,
                          .name = name,
                          .kind = QuickEvent::time_trial,
                          .car = entry.label});
    }
    // Stable, so trials with the same code keep the order of the career list.
    std::ranges::stable_sort(trials, {}, &QuickEvent::code);
    Category category{"Arcade Time Trial", {}};
    for (QuickEvent& trial : trials) {
        add(category, std::move(trial));
    }
    close(std::move(category));
}

std::vector<LobbyCourse> Catalogue::custom_courses(const Vfs& vfs) const {
    std::vector<LobbyCourse> courses;
    for (const data::Course& course : database.courses) {
        if (course.label.starts_with("L_") || course_file_path(vfs, course.label).empty()) {
            continue;
        }
        // A course without a name is kept and shown by its label, whereas the fallback in
        // add_arcade_course_ids leaves it out.
        courses.push_back(
            {course.label, game::ascii_form(course.name.empty() ? course.label : course.name)});
    }
    return courses;
}

// Matches the same key that car_key returns: the arcade label if there is one, else the id. An
// arcade entry is therefore not found by its base car's id. The first match wins, and -1 means
// none.
int Catalogue::find_car(const std::string& name) const {
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const PickerCar& car = cars[i];
        if ((car.arcade_label.empty() ? car.id : car.arcade_label) == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Expects a valid index; the -1 of find_car must be ruled out beforehand.
std::string Catalogue::car_key(int car) const {
    const PickerCar& picker = cars[static_cast<std::size_t>(car)];
    return picker.arcade_label.empty() ? picker.id : picker.arcade_label;
}

// A variant or arcade name that is not in the list itself can still lead to its base car. The
// result is -1 when that is not listed either.
int Catalogue::car_or_base(const std::string& name) const {
    const int found = find_car(name);
    return found >= 0 ? found : find_car(base_car(name));
}

// Falls back to the label it was given when no course matches or the match has no name, so the
// result is empty only for an empty label.
std::string Catalogue::course_name(const std::string& course) const {
    for (const data::Course& each : database.courses) {
        if (each.label == course && !each.name.empty()) {
            return game::ascii_form(each.name);
        }
    }
    return course;
}

// Tries the name as it stands, then with a leading underscore: "abc" is looked up as "abc" and
// then "_abc". For each form a car comes before a variant, and a variant before an arcade entry.
// An empty result means that nothing matched.
std::string Catalogue::base_car(const std::string& name) const {
    for (const std::string& each : {name, "_" + name}) {
        if (database.car(each) != nullptr) {
            return each;
        }
        if (const data::CarVariant* variant = database.variant(each)) {
            return variant->car;
        }
        for (const data::CarVariant& arcade : database.arcade_cars) {
            if (arcade.label == each && database.car(arcade.car) != nullptr) {
                return arcade.car;
            }
        }
    }
    return {};
}

std::string Catalogue::car_name(const std::string& name) const {
    const data::Car* car = database.car(base_car(name));
    if (car == nullptr) {
        return {};
    }
    return game::ascii_form(car->name.empty() ? car->label : car->name);
}

// Finds the base car to pass along with the name itself: the name if it is a car, else its
// variant's car, else the car of an arcade entry. Unlike base_car it tries no underscore form. The
// base may stay empty, and the race is still asked for.
std::string Catalogue::vexlin_race(const std::string& car, int level, bool dirt) const {
    std::string base;
    if (!car.empty() && database.car(car) != nullptr) {
        base = car;
    } else if (const data::CarVariant* variant = database.variant(car)) {
        base = variant->car;
    }
    if (base.empty()) {
        for (const data::CarVariant& arcade : database.arcade_cars) {
            if (arcade.label == car) {
                base = arcade.car;
            }
        }
    }
    return game::vexlin_car_race(*data, car, base, level, dirt);
}

// A course that the database does not know counts as not dirt.
bool Catalogue::dirt_course(const std::string& course) const {
    bool dirt = false;
    for (const data::Course& each : database.courses) {
        if (each.label == course) {
            dirt = each.surface == kDirtCategory;
        }
    }
    return dirt;
}

std::vector<std::string> Catalogue::arcade_courses(const std::string& car_class) const {
    const bool dirt = car_class == "D";
    std::vector<std::string> kept;
    // With no courses in the database the surface cannot be told, so nothing is filtered.
    if (database.courses.empty()) {
        if (!dirt) {
            kept = arcade_course_ids;
        }
    } else {
        for (const std::string& id : arcade_course_ids) {
            if (dirt_course(id) == dirt) {
                kept.push_back(id);
            }
        }
    }
    // If no course has the wanted surface the whole list is returned, so the result is empty only
    // when arcade_course_ids is.
    return kept.empty() ? arcade_course_ids : kept;
}

// car_facts needs a slot for each car before the first call. A slot belongs to a position, so
// reordering the cars would leave facts with the wrong car. The reference holds until the slot is
// reset or the vector reallocates.
const game::CarFacts& Catalogue::facts(std::size_t car) {
    std::optional<game::CarFacts>& entry = car_facts[car];
    if (!entry) {
        const PickerCar& picker = cars[car];
        // An arcade entry is built from its own label, since its id names only the base car and
        // would give the facts of that.
        const game::OnlineCar online =
            picker.arcade_label.empty()
                ? game::online_car_from_db(database, picker.id, 0)
                : game::online_car_from_arcade(database, picker.arcade_label, 0);
        entry = game::online_car_facts(database, data.get(), online);
    }
    return *entry;
}

unsigned Catalogue::course_length(const std::string& course) const {
    for (const auto& [key, list] : data->arcade_courses) {
        for (const game::ZvData::ArcadeCourse& entry : list) {
            // A course can stand in several lists; entries with value 0 are passed over, so a
            // later list can still supply the length.
            if (entry.code == course && entry.value != 0) {
                return static_cast<unsigned>(entry.value);
            }
        }
    }
    return 0;
}

// A vexlin disc is asked for its tarmac race at level 0 without a car, other discs for the event
// "ANST0001".
bool Catalogue::custom_rules_available() const {
    if (vexlin) {
        return !game::vexlin_car_race(*data, "", "", 0, false).empty();
    }
    return database.event(arcade_code("S", 1)) != nullptr;
}

}  // namespace trov
