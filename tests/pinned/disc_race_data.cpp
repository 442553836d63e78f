#include "tests/pinned/disc_race_data.h"

#include <stdexcept>

#include "disc/db/id_hash.h"
#include "disc/disc_facts.h"
#include "sim/build/race_config.h"
#include "sim/field/program/program_cache.h"
#include "sim/race/start/start_race.h"
#include "sim/record/data_fingerprint.h"
#include "sim/spec/equipment.h"
#include "tests/pinned/pinned_scenarios.h"

namespace trov::test {
namespace {

using namespace sim::exact;

/// A course's own grid has this many places; a larger field is laid out by the program.
constexpr int kCourseGridSlots = 8;

StartEntry entry_of(const data::CarDatabase& cars, int slot, std::uint8_t course_category) {
    const data::Car& car = cars.cars.at(static_cast<std::size_t>(slot) % cars.cars.size());
    StartEntry entry;
    entry.equipment = stock_equipment(cars, car.label, car.parts);
    course_tires(cars, entry.equipment, course_category);
    entry.slot = slot;
    return entry;
}

}  // namespace

DiscRaceData::DiscRaceData(const std::string& disc_path)
    : disc_(Disc::open(disc_path)), vfs_(&disc_->volume()) {
    cars_.load(vfs_);
    std::string error;
    program_ = race::exact_program_data(vfs_, &error);
    if (!program_) {
        throw std::runtime_error(disc_path + ": no program data: " + error);
    }
}

Bytes DiscRaceData::course_file(const std::string& name) const {
    std::optional<Bytes> file = vfs_.read(course_file_path(vfs_, name));
    if (!file) {
        throw std::runtime_error("no course " + name);
    }
    return std::move(*file);
}

std::shared_ptr<const RaceCourse> DiscRaceData::course(const std::string& name) const {
    return RaceCourse::load(course_file(name), *program_);
}

std::uint64_t DiscRaceData::data_fingerprint(const RaceTerms& terms,
                                             const std::string& course) const {
    return race::exact_data_fingerprint(cars_, terms.entries, course_file(course), nullptr);
}

RaceSetup DiscRaceData::setup(const PinnedScenario& scenario) const {
    const ByteSpan* course_record =
        cars_.record(data::TableId::course, db::id_hash(scenario.course));
    const ByteSpan* event = cars_.record(data::TableId::event, db::id_hash(scenario.event));
    if (!event) {
        throw std::runtime_error("no event " + scenario.event);
    }
    RaceSetup setup;
    setup.program = program_.get();
    setup.cars = &cars_;
    setup.course = course(scenario.course);
    setup.event = *event;
    setup.course_category = course_record ? race_course_category(*course_record) : 0;
    setup.start_type = kStartAfterFourSeconds;
    setup.made_grid = scenario.cars > kCourseGridSlots ? kMadeGrid : kCourseGrid;
    for (int slot = 0; slot < scenario.cars; ++slot) {
        setup.entries.push_back(entry_of(cars_, slot, setup.course_category));
    }
    if (scenario.driven) {
        setup.entries.front().human = 1;
        setup.entries.front().pad_driven = 1;
    }
    return setup;
}

}  // namespace trov::test
