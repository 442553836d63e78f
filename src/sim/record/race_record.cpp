/*
 * Builds up a race's record and turns it back into a setup. `of` copies the terms before the
 * start; then, for each step, `add_change` comes before the `add_frame` that counts the step.
 * `setup` and `pad` give the same terms and pads back for another run.
 */
#include "sim/record/race_record.h"

#include <algorithm>

#include "sim/program/program_data.h"
#include "sim/record/pad_runs.h"

namespace trov::sim::exact {
namespace {

/// A car's row of pads grows by five minutes of frames at a time, so that recording a frame
/// rarely allocates.
constexpr std::size_t kRowStep = 5 * 60 * 60;

}  // namespace

RaceRecord RaceRecord::of(const RaceSetup& setup, std::string course_name) {
    RaceRecord record;
    static_cast<RaceTerms&>(record) = setup;
    if (setup.program) {
        record.program_fingerprint = setup.program->fingerprint();
        record.behaviour = setup.program->behaviour;
    }
    record.course_name = std::move(course_name);
    record.race_config = setup.race_config ? *setup.race_config : exact::race_config(setup.event);
    record.pads.resize(setup.entries.size());
    return record;
}

RaceSetup RaceRecord::setup(const ProgramData& program, const data::CarDatabase& cars,
                            std::shared_ptr<const RaceCourse> course) const {
    RaceSetup setup;
    static_cast<RaceTerms&>(setup) = *this;
    setup.program = &program;
    setup.cars = &cars;
    setup.course = std::move(course);
    setup.race_config = &race_config;
    return setup;
}

PadFrame RaceRecord::pad(int car, std::uint32_t frame) const {
    if (car < 0 || car >= std::ssize(pads) || frame >= pads[car].size()) {
        return {};
    }
    return pads[car][frame];
}

void RaceRecord::add_change(RaceChange change) {
    // `frames` is both the number of steps recorded and the index of the next. After 10 steps a
    // change is stamped 10 and takes effect before the eleventh.
    change.frame = frames;
    changes.push_back(change);
}

void RaceRecord::add_frame(std::span<const PadFrame> frame) {
    pads.resize(entries.size());
    for (std::size_t car = 0; car < std::min(frame.size(), pads.size()); ++car) {
        std::vector<PadFrame>& row = pads[car];
        // A row stays empty until the car's first pad that is not idle. If that comes in frame
        // 100, `resize` fills in 100 idle pads before it, so that the index remains the frame.
        // From then on idle pads are stored too.
        if (!row.empty() || !same_controls(frame[car], {})) {
            if (row.capacity() <= frames) {
                row.reserve(frames + kRowStep);
            }
            row.resize(frames);
            row.push_back(frame[car]);
        }
    }
    ++frames;
}

StartEntry ghost_entry(const RaceRecord& record) {
    StartEntry entry = record.entries.front();
    entry.pad_driven = 1;
    entry.human = 1;
    entry.entry_word = 0;
    return entry;
}

}  // namespace trov::sim::exact
