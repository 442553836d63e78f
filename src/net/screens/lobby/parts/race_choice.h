#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/pickers/course/lobby_course.h"

namespace trov::lobby {

/// The race a host offers: the course among the listed ones, the laps and the ping above which
/// other players are shown as ghosts. Main thread only.
class RaceChoice {
public:
    std::vector<LobbyCourse> courses;
    int course = 0;
    int laps = 2;
    std::uint16_t ghost_ms = 150;

    /// The first course whose id is `id` or "_" and `id`; `fallback` when none is.
    int find_course(const std::string& id, int fallback) const;
    /// The chosen course's id, the index held to the list; empty when nothing is listed.
    std::string course_label() const;
    /// The listed name of the course `id`; the id itself when it is not listed.
    std::string course_name(const std::string& id) const;

    /// Left and right on the host's rows: the course wraps, laps stay in 1..99, the ghost time
    /// moves one step and holds at the ends.
    void step_course(int step);
    void step_laps(int step);
    void step_ghost(int step);
};

}  // namespace trov::lobby
