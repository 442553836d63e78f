/*
 * Stands between the players and the race: a live race is written down as it runs, and a replay is
 * fed from its record. Whether a record was given at construction decides which of the two holds
 * for good. Live changes must go through here, since one made directly to the race would be absent
 * from the recording.
 */
#include "sim/field/exact/race_tape.h"

#include <algorithm>

#include "core/log/log.h"
#include "sim/race/exact_race.h"
#include "sim/record/data_fingerprint.h"
#include "sim/record/race_hash.h"

namespace trov::race {

using namespace sim::exact;

RaceTape::RaceTape(ExactRace& race, const RacePlan& plan, const ExactFieldOptions& options)
    : race_(race), played_(plan.playback), jumped_(plan.analysis) {
    if (playing()) {
        feed_.record = played_.get();
        if (options.snapshots) {
            race.flow.logger_snapshots = *options.snapshots;
        }
        return;
    }
    const RaceSetup& setup = plan.setup;
    written_ = RaceRecord::of(setup, options.course_name);
    written_.data_fingerprint =
        exact_data_fingerprint(*setup.cars, setup.entries, course_bytes(options), setup.course);
    // Goes through `change` so that it is recorded, and therefore has to follow the creation of
    // `written_`, which would otherwise replace it.
    change({.kind = RaceChange::Kind::start_countdown});
}

std::uint32_t RaceTape::frames() const {
    return playing() ? feed_.frame : written_.frames;
}

void RaceTape::pass(std::span<PadFrame> pads) {
    if (playing()) {
        std::ranges::copy(feed_.next(race_), pads.begin());
    } else {
        written_.add_frame(pads);
    }
}

// During a replay the change is dropped, so live input cannot disturb the recorded race.
void RaceTape::change(const RaceChange& change) {
    if (!playing()) {
        apply_change(race_, change);
        written_.add_change(change);
    }
}

bool RaceTape::hand_to_ai(int car) {
    if (playing()) {
        // A replay reports success but leaves the car alone.
        return true;
    }
    if (!race_.drive_on(car)) {
        return false;
    }
    // Recorded only once the race has accepted it.
    written_.add_change(
        {.kind = RaceChange::Kind::drive_on, .car = static_cast<std::uint8_t>(car)});
    return true;
}

void RaceTape::check_end() {
    // The comparison is made once, after the last frame, and not for a race that was jumped or
    // opened for analysis.
    if (!playing() || feed_.frame < played_->frames || jumped_ || matches_.has_value()) {
        return;
    }
    matches_ = race_hash(race_) == played_->final_hash;
    log_message(LogLevel::info,
                "Race (exact): the replay's %u frames played; the race %s the recording",
                played_->frames, *matches_ ? "matches" : "DIFFERS FROM");
}

void RaceTape::jump_to(std::uint32_t frame) {
    feed_.seek(frame);
    jumped_ = true;
}

std::shared_ptr<const RaceRecord> RaceTape::recording() const {
    if (playing() || closed_) {
        return playing() ? played_ : closed_;
    }
    // Works on copies: the hash is of the race as it stands now, and ending the copied recorders
    // leaves the race's own running.
    const auto finished = std::make_shared<RaceRecord>(written_);
    finished->final_hash = race_hash(race_);
    if (race_.recorders) {
        const auto ended = std::make_unique<SoloRecorders>(*race_.recorders);
        ended->end();
        finished->run_recording = ended->run_recording();
    }
    return finished;
}

// Freezes the recording, so later steps no longer affect what `recording` returns; a second call
// keeps the first result.
bool RaceTape::close_recording() {
    if (!playing()) {
        closed_ = recording();
    }
    return !playing();
}

}  // namespace trov::race
