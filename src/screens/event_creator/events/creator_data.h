#pragma once

#include <cstdint>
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

class App;

namespace game {
struct ZvData;
}

namespace event_creator {

/// A version of a car that a race can field: a variant of the disc, "As in " and the title of a
/// career series that fields it.
struct Version {
    std::string id;
    std::string name;
};

/// What the event creator reads of the disc, loaded once: its own car database, the career data,
/// the cars and courses an event can use, the career's leagues, the prize caps and the versions
/// of each car; with the lookups that every page asks. Cached until the screen is popped. Main
/// thread only.
class CreatorData {
public:
    /// Empty on success, else why the screen cannot work.
    std::string load(App& app);

    std::string car_name(const std::string& label) const;
    std::string course_name(const std::string& course) const;
    bool dirt_course(const std::string& course) const;
    /// How many opponents the course's grid has room for: 31 when it cannot be read.
    int course_room(App& app, const std::string& course);
    /// Stock, the career's versions, then "Your tune" (an empty id).
    std::vector<Version> versions(const std::string& label) const;
    /// The league when the career menus have it, else "r/custom/custom".
    std::string league_on_disc(const std::string& league) const;
    /// The disc event an event of that league is built on; empty without one.
    std::string base_for(const std::string& league, bool championship) const;
    /// The index of the picker car of that id, -1 when none.
    int car_index(const std::string& id) const;
    /// The facts of picker car i, worked out once.
    const game::CarFacts& facts(std::size_t car);
    /// How many cars the disc's regulation records hold: 0 without one.
    int list_capacity() const;

    data::CarDatabase db;
    std::shared_ptr<game::ZvData> career;
    std::vector<PickerCar> cars;
    std::vector<LobbyCourse> courses;
    std::vector<std::string> leagues;  ///< the career's league pages, then "r/custom/custom"
    std::uint32_t prize_cap = 0;
    std::uint32_t bonus_cap = 0;
    std::map<std::string, std::vector<Version>> car_versions;
    std::map<std::string, int> field_sizes;

private:
    void load_cars(App& app);
    void load_courses(App& app);
    void load_leagues(App& app);
    void load_caps();
    void index_versions(App& app);

    std::vector<std::optional<game::CarFacts>> facts_cache_;
};

/// The most opponents a race of a mod event draws.
inline constexpr int kMaxOpponents = 31;

}  // namespace event_creator
}  // namespace trov
