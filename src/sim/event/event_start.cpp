/*
 * Reads from an event's record how the race starts: the type, the countdown that follows from it,
 * the speed, the time limit and the grid offset. Solo runs choose their type by mode first and
 * fall back on the record's.
 */
#include "sim/event/event_start.h"

#include "data/database/records.h"
#include "data/tables/raw_record.h"
#include "sim/build/mode_rules.h"
#include "sim/race/flow/race_flow.h"

namespace trov::race {
namespace {

using namespace data::event_field;
using namespace sim::exact;

bool holds_start(const data::Event& event) {
    return event.record.size() > kStartType;
}

std::int32_t start_type_of(const data::Event& event) {
    return holds_start(event) ? event.record[kStartType] : std::int32_t{kStartAfterTenSeconds};
}

// Types without a countdown give 0. A record too short for a type counts as the ten-second one, so
// it gives 10.
double countdown_seconds(const data::Event& event) {
    switch (start_type_of(event)) {
    case kStartAfterCountdown:
        return event.record[kCountdown];
    case kStartAfterFourSeconds:
        return 4;
    case kStartAfterTenSeconds:
        return 10;
    default:
        return 0;
    }
}

}  // namespace

EventStart event_start(const data::Event& event) {
    EventStart start = {.type = start_type_of(event),
                        .laps = event.laps,
                        .cars = event.cars,
                        .start_count = countdown_seconds(event)};
    if (holds_start(event)) {
        const data::RawRecord record(event.record);
        start.start_value = record.u8(kRunUpSpeed);
        // The record counts minutes: 5 becomes 300 seconds.
        start.start_time = record.u8(kTimeLimit) * 60.0;
        // The sign turns round: a stored 200 becomes -200.
        start.start_offset = static_cast<float>(-record.s16(kStartOffset));
    }
    return start;
}

std::int32_t demo_start_type(const data::Event& event, Conductor mode) {
    // Read before the mode is looked at, so a record that race_config rejects throws in every
    // mode.
    const bool has_run_up = race_config(event.record)[config_at::kRunUp] != 0;
    if (mode == Conductor::time_trial || mode == Conductor::free_run) {
        return kStartRolling;
    }
    if (mode == Conductor::free_practice || has_run_up) {
        return kStartAtOnce;
    }
    return start_type_of(event);
}

}  // namespace trov::race
