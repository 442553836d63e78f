#pragma once

#include <cstdint>

#include "sim/build/mode_rules.h"

namespace trov::course {
struct DriverSets;
}

namespace trov::data {
class CarDatabase;
}

namespace trov::sim::collide::exact {
class Course;
}

namespace trov::sim::exact {

class CourseQuery;

/// Values of `StartRace::grid_kind`. A made grid goes on along the road behind the course's own.
enum GridKind : std::uint8_t { kCourseGrid = 0, kOlderMadeGrid = 1, kMadeGrid = 2 };

/// What the start needs to know of a race. It borrows everything that it points to; only
/// `driver_sets` and `collision_view` may be null.
struct StartRace {
    const data::CarDatabase* database = nullptr;
    const CourseQuery* query = nullptr;
    const AiCourse* ai_course = nullptr;
    const course::DriverSets* driver_sets = nullptr;
    const ProgramData* program = nullptr;
    RaceConfig config{};
    WearParams wear;
    std::uint8_t course_category = 0;
    std::uint8_t player_drive = 0;
    std::int32_t start_type = 0;
    Conductor mode = Conductor::single_player;
    std::int32_t battle_gap = 0;  ///< Metres by which the first car of a battle starts ahead.
    std::uint8_t pits = 0;
    std::int32_t field_count = 0;
    // Addresses of the console's memory, which the cars' images hold.
    std::uint32_t image_head = 0;
    std::uint32_t image_base = 0;
    std::uint32_t image_word_8 = 0;
    std::int32_t image_offset = 48040;
    std::uint32_t slot_variant = 0;  ///< That of the road block.
    std::uint8_t grid_kind = kCourseGrid;
    const collide::exact::Course* collision_view = nullptr;
};

}  // namespace trov::sim::exact
