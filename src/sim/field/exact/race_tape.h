#pragma once

#include "sim/field/layout/race_plan.h"
#include "sim/record/race_playback.h"
#include "sim/record/race_record.h"

namespace trov::race {

/// The record of a field's race: written while the race is live, or read while it is played back.
/// The race must outlive it, and calls back into it, so it stays where it was built.
class RaceTape {
public:
    /// A live race's countdown is started here, as its first recorded change.
    RaceTape(sim::exact::ExactRace& race, const RacePlan& plan, const ExactFieldOptions& options);
    RaceTape(const RaceTape&) = delete;
    RaceTape& operator=(const RaceTape&) = delete;

    bool playing() const { return played_ != nullptr; }
    /// How many frames have been recorded or played.
    std::uint32_t frames() const;

    /// Records a step's pads, or replaces them with the recorded ones.
    void pass(std::span<sim::exact::PadFrame> pads);

    /// Applies and records a change. A playback makes only the changes of its record.
    void change(const sim::exact::RaceChange& change);
    /// False when the AI cannot take the car.
    bool hand_to_ai(int car);

    /// Once a playback has run out, compares the race with the one that was recorded.
    void check_end();
    std::optional<bool> playback_matches() const { return matches_; }
    /// After the race has been put back to that frame. The end is then no longer checked.
    void jump_to(std::uint32_t frame);

    /// The played record, the closed one, or a finished copy of the one being written.
    std::shared_ptr<const sim::exact::RaceRecord> recording() const;
    /// Makes `recording` stay as it is now. False for a playback.
    bool close_recording();

private:
    sim::exact::ExactRace& race_;

    sim::exact::RaceRecord written_;
    std::shared_ptr<const sim::exact::RaceRecord> closed_;

    const std::shared_ptr<const sim::exact::RaceRecord> played_;
    sim::exact::RacePlayback feed_;
    bool jumped_;
    std::optional<bool> matches_;
};

}  // namespace trov::race
