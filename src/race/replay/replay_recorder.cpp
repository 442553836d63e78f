/*
 * Gathers a race into lists that run in parallel by tick. After `begin`, a frame makes room, and
 * each of its ticks is then recorded before its reverse flag and driver kind are set. The length
 * of an input list is the tick count, so a setter called ahead of its `record` would overwrite the
 * previous tick's value. The second player's lists work the same way with their own count.
 */
#include "race/replay/replay_recorder.h"

#include <algorithm>

#include "sim/car/driver.h"

namespace trov::race {
namespace {

using namespace sim::exact;

/// The lists grow by this much of a race at a time.
constexpr double kRoomSeconds = 300;

/// Room for `ticks` more in `list`, and a step more when it has to grow.
template <typename Item>
void keep_room(std::vector<Item>& list, std::size_t ticks, std::size_t step) {
    if (list.capacity() - list.size() < ticks) {
        // `reserve` takes a total, hence the added size. The larger of the two amounts covers a
        // request bigger than the usual step.
        list.reserve(list.size() + std::max(ticks, step));
    }
}

/// A replay tells the ways of stopping no further apart, and a pit stop not from driving.
DriverKind recorded_kind(int kind) {
    switch (kind) {
    case kDriverDriveOn:
    case kDriverParked:
        return static_cast<DriverKind>(kind);
    case kDriverStopAfterLap:
    case kDriverStopOnLine:
    case kDriverStopStraight:
        return kDriverStopAfterLap;
    default:
        return kDriverOwn;
    }
}

}  // namespace

void ReplayRecorder::begin(std::string course, std::string car, bool automatic, int paint,
                           const TrackPose& start, double tick_rate, std::string event,
                           std::vector<std::string> opponents) {
    // Assigning a whole new replay returns the fields not named here to their defaults: the lists
    // are empty and the best lap is -1 again.
    replay = {.course = std::move(course),
              .car = std::move(car),
              .automatic = automatic,
              .paint = paint,
              .tick_rate = tick_rate,
              .start = start,
              .event = std::move(event),
              .opponents = std::move(opponents)};
    // This has to precede `make_room`, which does nothing while not recording. Asking for one tick
    // is enough there, since lists grow by a full step.
    recording = true;
    make_room(1);
}

void ReplayRecorder::make_room(std::size_t ticks) {
    if (!recording) {
        return;
    }
    // The clamp keeps the step sensible for an odd rate: 60 Hz gives 300 * 60 = 18000 ticks, and
    // no rate gives more than 300000.
    const double rate = std::clamp(replay.tick_rate, 1.0, 1000.0);
    const auto step = static_cast<std::size_t>(kRoomSeconds * rate);
    keep_room(replay.inputs, ticks, step);
    keep_room(replay.driver_kinds, ticks, step);
    keep_room(replay.reverse, ticks, step);
    // Only a race with a second player records its lists, from its first tick on.
    if (!replay.second_inputs.empty()) {
        keep_room(replay.second_inputs, ticks, step);
        keep_room(replay.second_reverse, ticks, step);
    }
}

sim::ControlInputs ReplayRecorder::record(const sim::ControlInputs& inputs) {
    return append(replay.inputs, inputs);
}

sim::ControlInputs ReplayRecorder::record_second(const sim::ControlInputs& inputs) {
    return append(replay.second_inputs, inputs);
}

void ReplayRecorder::set_reverse(bool reverse) {
    set_last(replay.reverse, replay.inputs.size(), reverse);
}

void ReplayRecorder::set_second_reverse(bool reverse) {
    set_last(replay.second_reverse, replay.second_inputs.size(), reverse);
}

void ReplayRecorder::set_driver_kind(int kind) {
    set_last(replay.driver_kinds, replay.inputs.size(), recorded_kind(kind));
}

void ReplayRecorder::lap(double seconds, std::uint32_t start_tick, std::uint32_t end_tick) {
    // A negative best lap means none yet. Times of zero or less are ignored, and an equal time
    // leaves the earlier lap in place.
    if (recording && seconds > 0 && (replay.best_lap < 0 || seconds < replay.best_lap)) {
        replay.best_lap = seconds;
        replay.best_lap_start = start_tick;
        replay.best_lap_end = end_tick;
    }
}

sim::ControlInputs ReplayRecorder::append(std::vector<sim::ControlInputs>& list,
                                          const sim::ControlInputs& inputs) const {
    // Rounded even when not recording, so the race runs on the same inputs either way.
    const sim::ControlInputs rounded = quantize(inputs);
    if (recording) {
        list.push_back(rounded);
    }
    return rounded;
}

void ReplayRecorder::set_last(std::vector<std::uint8_t>& list, std::size_t ticks,
                              std::uint8_t value) const {
    // With no tick recorded there is no slot to fill, and `back` on an empty list would be
    // undefined.
    if (recording && ticks != 0) {
        // Ticks whose value was never set are filled with 0: with five ticks and a list of three,
        // index 3 becomes 0 and index 4 gets the value. A second call for the same tick replaces
        // the first.
        list.resize(ticks);
        list.back() = value;
    }
}

}  // namespace trov::race
