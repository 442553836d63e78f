/*
 * Builds the rows for one race of the edited event: course, laps, skill, opponents, and how the
 * field is made up and starts. race_rows stacks the groups downward, and the height of the
 * opponents part decides where the field rows begin. Several settings use -1 for "the league's";
 * what that amounts to is read from the league's base event so the row can show it. Row callbacks
 * fetch the race again through desk.edit.race(), write the new value and then call
 * desk.edit.changed().
 */
#include <algorithm>

#include "app/app.h"
#include "data/database/mod_event_ids.h"
#include "screens/event_creator/events/creator_data.h"
#include "screens/event_creator/events/event_store.h"
#include "screens/event_creator/pages/desk.h"
#include "screens/pickers/course/course_picker.h"
#include "sim/build/race_config.h"

namespace trov::event_creator {
namespace {

// Indexed by skill + 1, since the league's own skill is stored as -1.
constexpr const char* kSkillNames[] = {"League's", "Easy", "Normal", "Hard", "Professional"};
constexpr const char* kStarts[] = {"Standing", "Rolling"};
constexpr const char* kOffOn[] = {"Off", "On"};
// A record shorter than this is not read for driver figures; skill_facts shows a general hint
// instead.
constexpr std::size_t kDriverRecordSize = 500;
constexpr std::size_t kRollingStart = 499;  // 3 starts the field rolling
constexpr std::size_t kTireWear = 445;
// Catch-up counts as on when at least one of these bytes is not zero.
constexpr std::size_t kCatchUpBytes[] = {439, 440, 442, 443};

// Reduces a step of any size to one place. Zero counts as forward.
int sign(int step) {
    return step < 0 ? -1 : 1;
}

std::string cars_text(int n) {
    return std::to_string(n) + (n == 1 ? " car" : " cars");
}

/// The league's start, tyre wear and catch-up, as its base event has them.
struct LeagueDefaults {
    bool rolling = false;
    bool tire_wear = false;
    bool catch_up = false;
};

// Reads the base event's raw record, chosen by league and by whether this is a championship.
LeagueDefaults league_defaults(const Desk& desk) {
    const data::ModEventDef& event = desk.edit.edited;
    const data::Event* base =
        desk.data.db.event(desk.data.base_for(event.league, event.championship));
    // A missing base event or a record too short for the offset reads as 0, which leaves that
    // setting off.
    const auto byte = [&](std::size_t offset) -> std::uint8_t {
        return base && base->record.size() > offset ? base->record[offset] : 0;
    };
    LeagueDefaults defaults;
    defaults.rolling = byte(kRollingStart) == 3;
    defaults.tire_wear = byte(kTireWear) != 0;
    for (const std::size_t offset : kCatchUpBytes) {
        defaults.catch_up = defaults.catch_up || byte(offset) != 0;
    }
    return defaults;
}

/// -1 the league's, then 0 and 1, stepping round.
int step_setting(int value, int step) {
    // The value is shifted to 0 to 2, moved one place, and given a spare 3 so the remainder never
    // sees a negative. Forward from 1: (1 + 5) % 3 = 0, giving -1. Back from -1: (-1 + 3) % 3 = 2,
    // giving 1.
    return ((value + (step < 0 ? 3 : 5)) % 3) - 1;
}

// The names array needs two entries, off or standing first. A negative value shows the league's
// setting and marks it as such; values above 1 read as 1.
std::string setting_value(int value, const char* const names[], bool league) {
    if (value < 0) {
        return std::string(names[league ? 1 : 0]) + " (league's)";
    }
    return names[std::min(value, 1)];
}

std::string percent(std::uint8_t value) {
    // Values outside 1 to 100 read as 100, so an unset 0 shows "100%".
    return std::to_string(value >= 1 && value <= 100 ? value : 100) + "%";
}

// Explains the skill with figures from a real event record: the league's base event for -1,
// otherwise the event that stands for that skill on the course's surface, dirt or not.
std::string skill_facts(const Desk& desk, const data::ModEventRace& race) {
    const data::ModEventDef& event = desk.edit.edited;
    const bool dirt = desk.data.dirt_course(race.course);
    const std::string source = race.skill < 0
                                   ? desk.data.base_for(event.league, event.championship)
                                   : data::mod_event_skill_event(desk.data.db, race.skill, dirt);
    const data::Event* record = desk.data.db.event(source);
    // Must come before race_config, so that a missing or short record ends in the general hint.
    if (record == nullptr || record->record.size() < kDriverRecordSize) {
        return "How the opponents drive: the league's races', or the arcade's difficulties'";
    }
    const auto drivers = sim::exact::driver_overrides(sim::exact::race_config(record->record));
    return "Every opponent: throttle " + percent(drivers[0]) + ", brake " + percent(drivers[4]) +
           ", corner speed " + percent(drivers[8]);
}

/// How many cars the race draws as the page shows it: its count, else its list's default field,
/// never more than its course has room for.
int cars_drawn(Desk& desk, const data::ModEventRace& race, int room) {
    const int wanted = race.cars >= 1 ? race.cars : default_field(desk.edit.edited, race);
    // Only the returned number is capped. With 6 cars stored and room for 4 this gives 4, while
    // race.cars stays 6 and shows again on a course with more room. Room below 1 still gives one
    // car.
    return std::min(wanted, std::max(room, 1));
}

void add_course_rows(Desk& desk, std::vector<Row>& rows) {
    const data::ModEventRace& race = desk.edit.race();
    rows.push_back(
        {.kind = Row::Kind::action,
         .label = "Course",
         .value = desk.data.course_name(race.course),
         .hint = "{Cross}: choose a course   {Left/Right}: the next one",
         .rect = {8, 110, 232, 18},
         .change =
             [&desk](int step) {
                 const auto& courses = desk.data.courses;
                 data::ModEventRace& edited = desk.edit.race();
                 const auto at = std::ranges::find(courses, edited.course, &LobbyCourse::id);
                 // A course that is not in the list counts as the first, so the step goes on from
                 // there.
                 const int i = at == courses.end() ? 0 : static_cast<int>(at - courses.begin());
                 const auto n = static_cast<int>(courses.size());
                 // Adding n keeps the index from going negative: from 0 back in a list of 30 is (0
                 // - 1 + 30) % 30 = 29. The list must not be empty, as n is the divisor.
                 edited.course = courses[static_cast<std::size_t>((i + sign(step) + n) % n)].id;
                 desk.edit.changed();
             },
         .press = [&desk] { open_courses(desk); }});
    rows.push_back({.kind = Row::Kind::choice,
                    .label = "Laps",
                    .value = std::to_string(race.laps),
                    .hint = "{Left/Right}: laps ({L1}/{R1}: 10 at a time)",
                    .rect = {8, 128, 232, 18},
                    .change = [&desk](int step) {
                        int& laps = desk.edit.race().laps;
                        // Wraps within 1 to 99 for steps of 1 and 10. The 989 is ten rounds of 99
                        // less one, which moves laps to a zero base and keeps the sum positive.
                        // From 95, ten more gives 1094 % 99 + 1 = 6; from 1, one less gives 989 %
                        // 99 + 1 = 99.
                        laps = ((laps + step + 989) % 99) + 1;
                        desk.edit.changed();
                    }});
    rows.push_back({.kind = Row::Kind::choice,
                    .label = "Skill",
                    .value = kSkillNames[std::clamp(race.skill + 1, 0, 4)],
                    .hint = skill_facts(desk, race),
                    .rect = {8, 146, 232, 18},
                    .change = [&desk](int step) {
                        int& skill = desk.edit.race().skill;
                        // The same wrapping as step_setting, over five values from -1 to 3:
                        // forward from 3 is (3 + 7) % 5 - 1 = -1.
                        skill = ((skill + (step < 0 ? 5 : 7)) % 5) - 1;
                        desk.edit.changed();
                    }});
}

// An empty list in the race means it draws from the event's cars, so there is no separate flag to
// keep in step.
void add_own_car_rows(Desk& desk, std::vector<Row>& rows) {
    const data::ModEventRace& race = desk.edit.race();
    rows.push_back({.kind = Row::Kind::choice,
                    .label = "Opponents",
                    .value = race.opponents.empty() ? "The event's" : "Its own cars",
                    .hint = "The event's cars, or cars of its own to draw from",
                    .rect = {8, 164, 232, 18},
                    .change = [&desk](int) {
                        data::ModEventRace& edited = desk.edit.race();
                        if (edited.opponents.empty()) {
                            // Starts the race's own list as a copy of the event's, to be edited
                            // from there. Switching back clears it, so a later switch starts from
                            // the event's list again.
                            edited.opponents = desk.edit.edited.opponents;
                        } else {
                            edited.opponents.clear();
                        }
                        desk.edit.changed();
                    }});
    if (!race.opponents.empty()) {
        rows.push_back({.kind = Row::Kind::action,
                        .label = "Its cars",
                        .value = cars_text(static_cast<int>(race.opponents.size())),
                        .hint = "{Cross}: the cars this race draws its opponents from",
                        .rect = {8, 182, 232, 18},
                        .press = [&desk] {
                            // Tells the pool page which race's cars to edit, so it is set before
                            // that page opens.
                            desk.edit.pool_race = desk.edit.race_index;
                            desk.edit.open_sub(Page::pool);
                        }});
    }
}

Row cars_row(Desk& desk, const data::ModEventRace& race, int c, int room, float y) {
    return {.kind = Row::Kind::choice,
            .label = "Racing you",
            .value = cars_text(c),
            .hint =
                "How many cars it draws; fewer cars to draw from come up more than "
                "once (" +
                desk.data.course_name(race.course) + "'s grid has room for " +
                std::to_string(room) + ")",
            .rect = {8, y, 232, 18},
            .change = [&desk, c, room](int step) {
                // Starts from the count on show, not the stored one, which may be 0 for the
                // default. If the default shows 6, one step up stores 7. The count stops at 1 and
                // at the room instead of wrapping.
                const int next = c + sign(step);
                desk.edit.race().cars = next < 1 ? 1 : std::min(next, std::max(room, 1));
                desk.edit.changed();
            }};
}

Row start_row(Desk& desk, const data::ModEventRace& race, const LeagueDefaults& league, float y) {
    return {.kind = Row::Kind::choice,
            .label = "Start",
            .value = setting_value(race.start, kStarts, league.rolling),
            .hint =
                "Standing: from the grid, as the series races. Rolling: the field sets "
                "off at 80 km/h and you take the wheel after 5 seconds, as in the "
                "endurance races",
            .rect = {8, y, 232, 18},
            .change = [&desk](int step) {
                int& start = desk.edit.race().start;
                start = step_setting(start, step);
                desk.edit.changed();
            }};
}

Row tire_wear_row(Desk& desk, const data::ModEventRace& race, const LeagueDefaults& league,
                  float y) {
    // On dirt only the shown text is replaced. The stored setting is kept and shows again when the
    // race moves to another kind of course.
    const bool dirt = desk.data.dirt_course(race.course);
    return {.kind = Row::Kind::choice,
            .label = "Tire wear",
            .value = dirt ? std::string("Off (dirt course)")
                          : setting_value(race.tire_wear, kOffOn, league.tire_wear),
            .hint = dirt ? "ZV3 races on dirt have no tire wear"
                         : "On: tires wear, as in the endurance races and many of the later "
                           "leagues' races; pit for fresh ones",
            .rect = {8, y, 232, 18},
            .change = [&desk](int step) {
                int& wear = desk.edit.race().tire_wear;
                wear = step_setting(wear, step);
                desk.edit.changed();
            }};
}

Row catch_up_row(Desk& desk, const data::ModEventRace& race, const LeagueDefaults& league,
                 float y) {
    return {.kind = Row::Kind::choice,
            .label = "Catch-up",
            .value = setting_value(race.catch_up, kOffOn, league.catch_up),
            .hint = "Catch-up: cars far ahead of you slow down, cars far behind you speed up",
            .rect = {8, y, 232, 18},
            .change = [&desk](int step) {
                int& catch_up = desk.edit.race().catch_up;
                catch_up = step_setting(catch_up, step);
                desk.edit.changed();
            }};
}

// A grid of 1 is the listed order; any other value reads as by power. The hint differs because in
// a championship the listed order is the one the first round set.
Row grid_row(Desk& desk, const data::ModEventDef& event, const data::ModEventRace& race, float y) {
    return {.kind = Row::Kind::choice,
            .label = "Grid",
            .value = race.grid == 1 ? "As listed" : "By power (ZV3's)",
            .hint = event.championship
                        ? "By power: lightest per power on pole, as ZV3. As listed: the opponents "
                          "in the order the first round lined them up"
                        : "By power: drawn from its cars, lightest per power on pole, as ZV3. As "
                          "listed: its cars in their list's order from pole",
            .rect = {8, y, 232, 18},
            .change = [&desk](int) {
                int& grid = desk.edit.race().grid;
                grid = grid == 1 ? 0 : 1;
                desk.edit.changed();
            }};
}

/// The player's place on a grid of `c` cars; 0 is last.
Row place_row(Desk& desk, const data::ModEventRace& race, int c, float y) {
    // A stored place beyond the cars now drawn counts as last: place 8 among 6 cars gives 0.
    const int p = race.place >= 1 && race.place <= c ? race.place : 0;
    return {.kind = Row::Kind::choice,
            .label = "Your place",
            .value = p > 0 ? ordinal(p) + (p == 1 ? " (pole)" : "") : "Last (ZV3's)",
            .hint = "Where you start: behind the opponents, as ZV3, or any place on the grid",
            .rect = {8, y, 232, 18},
            .change = [&desk, p, c](int step) {
                // Cycles through c + 1 choices, last being 0. With 6 cars, a step forward from
                // last gives 8 % 7 = 1, pole, and a step back gives 6 % 7 = 6.
                desk.edit.race().place = (p + sign(step) + c + 1) % (c + 1);
                desk.edit.changed();
            }};
}

// Six rows of 18 from y0. At the lowest start, 200, they end at 308, just above the remove button
// at 318.
void add_field_rows(Desk& desk, std::vector<Row>& rows, float y0) {
    const data::ModEventDef& event = desk.edit.edited;
    const data::ModEventRace& race = desk.edit.race();
    const int room = std::min(desk.data.course_room(desk.app, race.course), kMaxOpponents);
    // One count serves both the cars row and the place row, so the places on offer always fit the
    // number of cars shown.
    const int c = cars_drawn(desk, race, room);
    rows.push_back(cars_row(desk, race, c, room, y0));
    const LeagueDefaults league = league_defaults(desk);
    rows.push_back(start_row(desk, race, league, y0 + 18));
    rows.push_back(tire_wear_row(desk, race, league, y0 + 36));
    rows.push_back(catch_up_row(desk, race, league, y0 + 54));
    rows.push_back(grid_row(desk, event, race, y0 + 72));
    rows.push_back(place_row(desk, race, c, y0 + 90));
}

}  // namespace

std::vector<Row> race_rows(Desk& desk) {
    std::vector<Row> rows;
    // Leaves before desk.edit.race() is asked for, as there is no race to show. The result has no
    // buttons either.
    if (desk.edit.edited.races.empty()) {
        return rows;
    }
    add_course_rows(desk, rows);
    float y0 = 164;
    if (!desk.edit.edited.championship) {
        add_own_car_rows(desk, rows);
        // One row of own-car settings pushes the field rows down to 182, and the extra "Its cars"
        // row to 200. A championship has neither and keeps 164.
        y0 = desk.edit.race().opponents.empty() ? 182 : 200;
    }
    add_field_rows(desk, rows, y0);
    // Both presses call remove_race; desk.edit.armed only decides the label here, so the two-press
    // rule is not kept by this row.
    rows.push_back({.kind = Row::Kind::button,
                    .label = desk.edit.armed ? "Press again" : "Remove race",
                    .hint = "Takes the race out of the event (press twice)",
                    .rect = {8, 318, 120, 22},
                    .press = [&desk] { remove_race(desk); }});
    editing_buttons(desk, rows);
    return rows;
}

// Opens the picker on the race's present course, or on the first one if that course is not in the
// list.
void open_courses(Desk& desk) {
    const auto& courses = desk.data.courses;
    const auto at = std::ranges::find(courses, desk.edit.race().course, &LobbyCourse::id);
    desk.course_picker.title = "The race's course";
    desk.course_picker.back_label = "{Triangle}: back";
    // The callback answers 0 for every course id.
    desk.course_picker.open(courses,
                            at == courses.end() ? 0 : static_cast<int>(at - courses.begin()),
                            [](const std::string&) { return 0u; });
    desk.edit.page = Page::course_picker;
}

}  // namespace trov::event_creator
