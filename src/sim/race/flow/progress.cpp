/*
 * Measures a car's progress and places the timing lines, with the machine test as the special case
 * throughout. Its lines come from the program's data through `machine_sectors`, whereas other
 * modes ask the course.
 */
#include "sim/race/flow/progress.h"

#include "sim/car/start/start_states.h"
#include "sim/course/course_query.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {

MachineLines machine_sectors(const ProgramData& program) {
    MachineLines lines;
    for (std::uint32_t i = 0; i < lines.size(); ++i) {
        // The words already hold a float's bits, so they are reinterpreted and not converted.
        lines[i] = ee::bits(program.w(ProgramData::Table::machine_sectors, 4 * i));
    }
    return lines;
}

int machine_test_line(int config_laps) {
    return config_laps == 1 || config_laps == 2 ? config_laps - 1 : kTopSpeedLine;
}

ee::F car_progress(const Car& car, const CourseQuery& course) {
    // The query takes z before y, and y with its sign flipped.
    return course.progress(car.pos.x, car.pos.z, -car.pos.y, car.road_seg);
}

ee::F race_progress(const Car& car, Conductor mode, const CourseQuery& course) {
    return mode == Conductor::machine_test ? nose_progress(car, course) : car_progress(car, course);
}

int sector_count(Conductor mode, int config_laps, const CourseQuery& course) {
    return mode == Conductor::machine_test ? machine_test_line(config_laps) + 1 : course.sectors();
}

ee::F sector_line(Conductor mode, int config_laps, const MachineLines& machine_lines,
                  const CourseQuery& course, int sector) {
    if (mode != Conductor::machine_test) {
        return course.sector_start(sector);
    }
    return sector < machine_test_line(config_laps) ? machine_lines[sector] : machine_lines.back();
}

std::uint32_t race_laps(Conductor mode, const RaceConfig& config, int setting) {
    switch (mode) {
    case Conductor::time_trial:
        return 1;
    case Conductor::free_run:
    case Conductor::machine_test:
    case Conductor::free_practice:
        return 0;
    case Conductor::battle_split:
    case Conductor::battle_ilink:
        return setting;
    default:
        return config[config_at::kLaps];
    }
}

}  // namespace trov::sim::exact
