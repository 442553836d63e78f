/*
 * Turns a demo into a race record with a single human car. `demo_record` checks the sizes of the
 * car and event records first, because the helpers read fields from both. It then builds the
 * setup, stamps the fingerprint, starts the countdown and adds one pad frame per step.
 */
#include "sim/record/demo/demo_record.h"

#include <algorithm>

#include "data/database/records.h"
#include "sim/event/course_category.h"
#include "sim/event/event_start.h"
#include "sim/event/license.h"

namespace trov::race {
namespace {

using namespace sim::exact;

StartEntry entry_of(const DemoReplay& demo) {
    return {.equipment = equipment_image(demo.car_record),
            .pad_driven = 1,
            .human = 1,
            .slot = static_cast<std::int32_t>(demo.slot),
            .driver_setting = demo.driver_setting != 0,
            .spec_choice = demo.spec_choice != 0,
            .wheel_steering = demo.wheel_steering,
            .pad_bytes = {demo.pad_byte, demo.pad_flag},
            .condition_words = demo.condition_words};
}

std::array<std::uint32_t, 3> medal_limits(const data::Event& event) {
    // A negative time becomes 0; converted directly, -1 would turn into the unsigned limit
    // 4294967295.
    const auto limit = [](std::int32_t time) -> std::uint32_t { return std::max(time, 0); };
    const LicenseTimes times = license_times(event);
    return {limit(times.gold), limit(times.silver), limit(times.bronze)};
}

RaceSetup setup_of(const DemoReplay& demo, const data::Event& event, const data::CarDatabase& db) {
    RaceSetup setup;
    // The mode must be set first, since the start type below is worked out from it.
    setup.mode = demo_conductor(event.label);
    setup.event = event.record;
    setup.course_category = exact_course_category(db, event.course);
    setup.start_type = demo_start_type(event, setup.mode);
    setup.countdown = event.record[data::event_field::kCountdown];
    setup.license_times = medal_limits(event);
    setup.entries = {entry_of(demo)};
    return setup;
}

}  // namespace

Conductor demo_conductor(const std::string& event_label) {
    // Only a capital L at the front makes a licence test; an empty label counts as a time trial.
    return event_label.starts_with('L') ? Conductor::licence : Conductor::time_trial;
}

std::optional<RaceRecord> demo_record(const DemoReplay& demo, const data::Event& event,
                                      const data::CarDatabase& db, std::uint64_t fingerprint,
                                      std::uint32_t extra_frames, std::string* error) {
    // The event record must be longer than the start type's offset, so that the byte at that
    // offset exists. `error` may be null, and the result is empty either way.
    if (demo.car_record.size() < kEquipmentImageSize ||
        event.record.size() <= data::event_field::kStartType) {
        if (error) {
            *error = "the demo's car record or its event record is short";
        }
        return std::nullopt;
    }
    RaceRecord record = RaceRecord::of(setup_of(demo, event, db), event.course);
    record.program_fingerprint = fingerprint;
    record.add_change({.kind = RaceChange::Kind::start_countdown});
    // Steps past the recording are asked of `pad_frame` too, which has to answer for them: 600
    // frames with 60 extra ask for steps 0 to 659.
    for (std::size_t step = 0; step < demo.frames.size() + extra_frames; ++step) {
        const PadFrame pad = demo.pad_frame(step);
        // The frame holds one pad because the setup has one entry.
        record.add_frame({&pad, 1});
    }
    return record;
}

}  // namespace trov::race
