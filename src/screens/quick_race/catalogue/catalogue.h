#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/database/car_database.h"
#include "game/online/car_facts.h"
#include "screens/pickers/course/lobby_course.h"
#include "screens/pickers/picker_car.h"

namespace trov {

class Vfs;

namespace game {
class ZvMode;
struct ZvData;
}  // namespace game

/// One event that the quick race offers.
struct QuickEvent {
    enum Kind { series_race = 0, single_race, license_test, machine_test, time_trial, pod_race };

    std::string id;    ///< finds it again: the disc code, a test id, "arcade_" or "vexlin_" + class
    std::string code;  ///< what it races; for an arcade single race, at the normal level
    std::string name;
    int kind = series_race;
    std::string car_class;  ///< "C", "B", "A", "S" or "D" of a single race
    std::string car;        ///< the event's own car, when it has one
};

/// A heading of the event list and the events under it.
struct Category {
    std::string name;
    std::vector<int> events;  ///< into `Catalogue::events`
};

/// What the quick race offers on one disc: its events in groups, the cars the player may drive,
/// the courses of single and custom races, and the answers to what stands behind an event or a
/// car name. Built once from a car database and the career data; it keeps no App, so a test
/// builds it from any disc. Main thread only.
class Catalogue {
public:
    Catalogue();
    ~Catalogue();

    /// The disc's cars that have a model, sorted by name; `disc_car_count` of them.
    void add_disc_cars(const Vfs& vfs);
    /// May throw a reader's error, leaving the lists partly filled.
    void build_events(const Vfs& vfs, const std::string& language);
    /// Every course of the database, but for "L_" ones, whose file is on the disc.
    std::vector<LobbyCourse> custom_courses(const Vfs& vfs) const;

    static std::string arcade_code(const std::string& car_class, int level);
    int find_car(const std::string& name) const;
    /// The key of car i: its arcade entry's label, else its car id.
    std::string car_key(int car) const;
    /// `find_car` of the name, else of its base car.
    int car_or_base(const std::string& name) const;
    std::string course_name(const std::string& course) const;
    std::string car_name(const std::string& name) const;
    std::string base_car(const std::string& name) const;
    std::string vexlin_race(const std::string& car, int level, bool dirt) const;
    bool dirt_course(const std::string& course) const;
    /// The courses of a single race of that class.
    std::vector<std::string> arcade_courses(const std::string& car_class) const;
    /// The facts of car i, worked out once.
    const game::CarFacts& facts(std::size_t car);
    /// The course's length in metres from the career's course lists; 0 when unknown.
    unsigned course_length(const std::string& course) const;
    /// The disc event that lends a custom race its rules and drivers exists.
    bool custom_rules_available() const;
    /// Why the career's entry rules would refuse car i for a series race; empty when they would
    /// not, or when the event is no series race.
    std::string car_note(const QuickEvent* event, int car) const;
    /// The disc race whose CPU drivers drive at a skill level; empty when the disc lacks it.
    std::string skill_event(int skill, const std::string& car, bool dirt) const;
    /// "Throttle 80%, brake 90%, corner speed 85%" of that race's drivers; empty without it.
    std::string skill_facts(int skill, const std::string& car, bool dirt) const;

    data::CarDatabase database;
    std::shared_ptr<const game::ZvData> data;  ///< never null once loaded
    std::unique_ptr<game::ZvMode> mode;
    bool vexlin = false;
    std::vector<QuickEvent> events;
    std::vector<Category> categories;
    std::vector<PickerCar> cars;
    int disc_car_count = 0;
    std::vector<std::optional<game::CarFacts>> car_facts;
    std::vector<std::string> arcade_course_ids;

private:
    bool playable(const std::string& code, const Vfs& vfs) const;
    void add(Category& category, QuickEvent event);
    void close(Category category);
    void add_series(const Vfs& vfs, const std::map<std::string, std::string, std::less<>>& titles);
    void add_licence_tests(const Vfs& vfs,
                           const std::map<std::string, std::string, std::less<>>& titles);
    void add_machine_tests(const Vfs& vfs);
    void add_vexlin_events(const Vfs& vfs);
    void add_vexlin_licences(const Vfs& vfs);
    /// The single race on tarmac and on dirt, where the disc's cars have one.
    void add_vexlin_singles();
    void add_vexlin_pods(const Vfs& vfs);
    void add_arcade_races();
    void add_arcade_course_ids(const Vfs& vfs);
    void add_time_trials(const Vfs& vfs);
};

}  // namespace trov
