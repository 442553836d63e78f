/*
 * Looks up courses and steps the race's course, laps and ghost time. Courses wrap round at the
 * ends, while laps and ghost times stop at theirs.
 */
#include "net/screens/lobby/parts/race_choice.h"

#include <algorithm>

#include "net/screens/lobby/parts/lobby_kinds.h"

namespace trov::lobby {

int RaceChoice::find_course(const std::string& id, int fallback) const {
    for (std::size_t i = 0; i < courses.size(); ++i) {
        // The id "abc" also matches an entry "_abc"; whichever comes first in the list wins.
        if (courses[i].id == id || courses[i].id == "_" + id) {
            return static_cast<int>(i);
        }
    }
    return fallback;
}

std::string RaceChoice::course_label() const {
    if (courses.empty()) {
        return {};
    }
    const int last = static_cast<int>(courses.size()) - 1;
    return courses[static_cast<std::size_t>(std::clamp(course, 0, last))].id;
}

std::string RaceChoice::course_name(const std::string& id) const {
    for (const LobbyCourse& entry : courses) {
        if (entry.id == id) {
            return entry.name;
        }
    }
    return id;
}

void RaceChoice::step_course(int step) {
    const int n = static_cast<int>(courses.size());
    if (n == 0) {
        return;
    }
    // Adding n keeps the sum from going negative while course is in range: with 5 courses, -1 from
    // 0 gives 4.
    course = (course + n + step % n) % n;
}

void RaceChoice::step_laps(int step) {
    laps = std::clamp(step < 1 ? laps - 1 : laps + 1, 1, 99);
}

void RaceChoice::step_ghost(int step) {
    const auto* found = std::find(kGhostSteps.begin(), kGhostSteps.end(), ghost_ms);
    // A time not among the steps counts as place 0, so 120 stepped up becomes 80.
    int place = found == kGhostSteps.end() ? 0 : static_cast<int>(found - kGhostSteps.begin());
    const int last = static_cast<int>(kGhostSteps.size()) - 1;
    place = std::clamp(step < 1 ? place - 1 : place + 1, 0, last);
    ghost_ms = kGhostSteps[static_cast<std::size_t>(place)];
}

}  // namespace trov::lobby
