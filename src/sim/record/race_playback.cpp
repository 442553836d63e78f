/*
 * Replays a record into a race by means of cursors that only move forward between seeks. For each
 * frame `next` applies the changes due, copies the pads and leaves the race a callback; the caller
 * then steps the race, which fetches the pads of any extra step through that callback.
 */
#include "sim/record/race_playback.h"

#include <algorithm>

#include "sim/race/exact_race.h"
#include "sim/record/race_record.h"

namespace trov::sim::exact {
namespace {

/// The index of the first item from `start` on that is not earlier than `frame`.
template <typename Item>
std::size_t first_from(const std::vector<Item>& items, std::size_t start, std::uint32_t frame) {
    while (start < items.size() && items[start].frame < frame) {
        ++start;
    }
    return start;
}

}  // namespace

std::span<const PadFrame> RacePlayback::next(ExactRace& race) {
    pads.assign(race.cars.size(), {});
    if (!record) {
        return pads;
    }
    const std::vector<RaceChange>& changes = record->changes;
    while (change_cursor < changes.size() && changes[change_cursor].frame <= frame) {
        apply_change(race, changes[change_cursor++]);
    }
    for (int car = 0; car < std::ssize(pads); ++car) {
        pads[car] = record->pad(car, frame);
    }
    // Passes over extra steps of earlier frames that the race did not ask for, so that they do not
    // block later ones.
    nested_cursor = first_from(record->nested, nested_cursor, frame);
    // The frame is captured by value, because `frame` has already moved on when the race calls
    // back.
    race.extra_step_pads = [this, during_frame = frame](std::span<PadFrame> extra_pads) {
        fill_extra_step(during_frame, extra_pads);
    };
    ++frame;
    return pads;
}

void RacePlayback::fill_extra_step(std::uint32_t during_frame, std::span<PadFrame> extra_pads) {
    if (!record || nested_cursor >= record->nested.size() ||
        record->nested[nested_cursor].frame != during_frame) {
        return;
    }
    // Moving the cursor lets a second extra step in the same frame get the next recorded item.
    const std::vector<PadFrame>& recorded = record->nested[nested_cursor++].pads;
    std::copy_n(recorded.begin(), std::min(recorded.size(), extra_pads.size()), extra_pads.begin());
}

void RacePlayback::seek(std::uint32_t to_frame) {
    frame = to_frame;
    // Searching from 0 allows seeking backwards too. Changes stamped `to_frame` itself are still
    // to come.
    change_cursor = record ? first_from(record->changes, 0, frame) : 0;
    nested_cursor = record ? first_from(record->nested, 0, frame) : 0;
}

Bytes run_recording_of(const RaceRecord& record) {
    if (!record.run_recording.empty()) {
        return record.run_recording;
    }
    SoloRecorders recorders(false, false);
    for (std::uint32_t frame = 0; frame < record.frames; ++frame) {
        recorders.player_frame(record.pad(0, frame));
    }
    recorders.end();
    return recorders.run_recording();
}

}  // namespace trov::sim::exact
