/*
 * Builds a ready-to-run race setup from an event name, a course and a number of cars. The program
 * data and the car database are each made once, on first use, and shared by later setups through
 * pointers. The course category is looked up before the entries are made, because each entry's
 * tyres depend on it.
 */
#include "sample/race/sample_race.h"

#include "disc/db/id_hash.h"
#include "sample/cars/catalogue.h"
#include "sample/cars/database.h"
#include "sample/course/course_draft.h"
#include "sample/program/program.h"
#include "sim/program/program_data.h"
#include "sim/race/start/start_race.h"

namespace trov::sample {
namespace {

using namespace sim::exact;

constexpr int kCourseGridSlots = 8;

const ProgramData& program_data() {
    static const ProgramData program = [] {
        const auto sample = make_program(sim::Program::ntsc_u);
        return ProgramData::load(sample.image, sample.base, sample.base);
    }();
    return program;
}

const data::CarDatabase& database() {
    static const data::CarDatabase loaded = sample_database().load();
    return loaded;
}

StartEntry entry(int slot, std::uint8_t course_category) {
    // The index wraps, so a grid larger than the catalogue repeats cars from its start.
    const std::string& label = sample_cars()[slot % sample_cars().size()].label;
    StartEntry entry;
    entry.equipment = stock_equipment(database(), label, database().car(label)->parts);
    course_tires(database(), entry.equipment, course_category);
    entry.slot = slot;
    return entry;
}

}  // namespace

RaceSetup race_setup(std::string_view event, const CourseSpec& course, int cars) {
    const ByteSpan* course_record =
        database().record(data::TableId::course, db::id_hash(course.name));
    RaceSetup setup;
    setup.program = &program_data();
    setup.cars = &database();
    setup.course = RaceCourse::load(make_course_file(course), program_data());
    setup.event = *database().record(data::TableId::event, db::id_hash(event));
    // A course without a record in the table gets category 0.
    setup.course_category = course_record ? race_course_category(*course_record) : 0;
    setup.start_type = kStartAfterFourSeconds;
    // Eight cars still use the course's own grid; nine switch to the made one.
    setup.made_grid = cars > kCourseGridSlots ? kMadeGrid : kCourseGrid;
    for (int slot = 0; slot < cars; ++slot) {
        setup.entries.push_back(entry(slot, setup.course_category));
    }
    return setup;
}

void put_player_first(RaceSetup& setup) {
    setup.entries.front().human = 1;
    setup.entries.front().pad_driven = 1;
}

}  // namespace trov::sample
