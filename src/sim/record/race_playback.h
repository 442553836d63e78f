#pragma once

#include <span>
#include <vector>

#include "core/bytes/bytes.h"
#include "sim/program/pad_frame.h"

namespace trov::sim::exact {

class ExactRace;
struct RaceRecord;

/// Feeds a record to a race, frame by frame. The race calls back into it during a step, so it has
/// to stay in place for as long as that race is stepped.
struct RacePlayback {
    const RaceRecord* record = nullptr;  ///< Not owned. Without one every pad is idle.
    std::uint32_t frame = 0;             ///< The next to be handed out.
    std::size_t change_cursor = 0;
    std::size_t nested_cursor = 0;
    std::vector<PadFrame> pads;

    /// Applies the frame's changes and gives the pads to step the race with, which last until the
    /// next call. Past the record's end they are idle.
    std::span<const PadFrame> next(ExactRace& race);

    /// Goes on from a frame whose race state has been restored; earlier changes are not applied.
    void seek(std::uint32_t to_frame);

private:
    void fill_extra_step(std::uint32_t during_frame, std::span<PadFrame> extra_pads);
};

/// The player's whole run as the game's recorder keeps it, for use as a ghost. It is made from the
/// first car's pads when the record does not carry it.
Bytes run_recording_of(const RaceRecord& record);

}  // namespace trov::sim::exact
