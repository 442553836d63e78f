/*
 * Builds the save editor's arcade rows: one action that opens everything, a choice of how many
 * course groups are open, and a locked or unlocked switch per car level. The labels and counts
 * come from the career data, while the callbacks write straight to the open save's state. They
 * hold references to that save, so it must outlive the rows.
 */
#include <algorithm>

#include "game/career/zv_mode.h"
#include "game/saves/career_edits.h"
#include "screens/save_editor/pages/career_texts.h"
#include "screens/save_editor/pages/result_pages.h"
#include "screens/save_editor/rows/editor_rows.h"
#include "screens/save_editor/rows/open_save.h"

namespace trov::save_editor {
namespace {

constexpr const char* kSingleRace = "SINGLE_RACE";
constexpr int kCarLevels = static_cast<int>(game::kArcadeCarLevels);

int cars_of_level(const game::ZvData& data, int level) {
    int count = 0;
    for (const auto& [name, cars] : data.arcade_cars) {
        // Counts entries over all the named lists, so a car listed under two names counts twice.
        count += static_cast<int>(std::ranges::count(cars, level, &game::ZvData::ArcadeCar::level));
    }
    return count;
}

}  // namespace

void ArcadePage::build_arcade() {
    OpenSave& save = save_;
    rows_.action("Open every course and car", "Every arcade course group and car level open.", {},
                 [&save] {
                     game::open_arcade(*save.mode);
                     save.changed();
                 });
    rows_.heading("Courses");
    courses_row();
    rows_.heading("Car levels");
    game::GameState& state = save_.state();
    for (int level = 1; level <= kCarLevels; ++level) {
        const int count = cars_of_level(*texts_.career_data, level);
        std::string label = "Level " + std::to_string(level) + ": " + std::to_string(count) +
                            " car" + (count == 1 ? "" : "s");
        // Levels count from 1 and slots from 0. The callback copies the slot because the loop
        // variable is gone by the time it runs.
        const auto slot = static_cast<std::size_t>(level - 1);
        rows_.either(std::move(label), "Unlocked: the arcade's cars of this level can be chosen.",
                     "Locked", "Unlocked", state.arcade_car_levels[slot],
                     [&state, slot](bool open) { state.arcade_car_levels[slot] = open; });
    }
}

void ArcadePage::courses_row() {
    const game::ZvData& data = *texts_.career_data;
    const int groups = game::arcade_course_level_max(data);
    std::vector<game::ZvData::ArcadeCourse> courses;
    // Data without this list leaves the courses empty, and the choices then read "0 of 0 courses".
    if (const auto found = data.arcade_courses.find(kSingleRace);
        found != data.arcade_courses.end()) {
        courses = found->second;
    }
    std::vector<std::string> texts;
    // Each text counts all courses up to level k, and its position equals the level stored.
    // Courses of levels 0, 0, 1 and 2 give 2, 3 and 4 of 4.
    for (int k = 0; k <= groups; ++k) {
        const auto open = std::ranges::count_if(
            courses, [k](const game::ZvData::ArcadeCourse& course) { return course.level <= k; });
        texts.push_back(std::to_string(open) + " of " + std::to_string(courses.size()) +
                        " courses");
    }
    game::GameState& state = save_.state();
    // A stored level outside the choices is shown as the nearest one; the clamp itself does not
    // write to the state.
    rows_.choice("Courses open",
                 "The arcade's courses open in groups: each group as the one before it is won.",
                 std::move(texts), std::clamp(state.arcade_level, 0, groups),
                 [&state](int level) { state.arcade_level = level; });
}

}  // namespace trov::save_editor
