/*
 * Plays one replay from its own copy, handing out the recorded inputs tick by tick through a
 * `ReplayPlayer` whose tick is the only playback position. `begin` must come first, since it fills
 * the copy and points the player at it. Stopping only clears a flag: the replay stays readable,
 * but its race record is no longer offered.
 */
#include "race/screen/replays/playback.h"

#include "core/log/log.h"

namespace trov::race_screen {

void Playback::begin(const race::Replay& replay) {
    replay_ = replay;
    // Points at the member copy, not at the caller's replay, which may go away during playback.
    player_ = {&replay_, 0};
    playing_ = true;
}

void Playback::log_start() const {
    const auto ticks = static_cast<unsigned>(replay_.inputs.size());
    log_message(LogLevel::info, "Replay: %s / %s, %u ticks (%.1f s)", replay_.course.c_str(),
                replay_.car.c_str(), ticks, ticks / replay_.tick_rate);
}

bool Playback::at_end() const {
    // Not an equality test, because `seek` sets the tick unchecked and may put it past the end.
    return player_.tick >= replay_.inputs.size();
}

sim::ControlInputs Playback::next_inputs() {
    if (!at_end()) {
        return player_.next_inputs();
    }
    sim::ControlInputs neutral;
    // Keeps the gearbox from switching when the recording runs out; with no inputs at all it falls
    // back to automatic.
    neutral.automatic = replay_.inputs.empty() ? true : replay_.inputs.back().automatic;
    return neutral;
}

std::shared_ptr<const sim::exact::RaceRecord> Playback::record() const {
    return playing_ ? replay_.record : nullptr;
}

void Playback::log_race_check(std::optional<bool> matches) {
    if (matches) {
        log_message(LogLevel::info, "Replay: end, the race %s the recording",
                    *matches ? "matches" : "DIFFERS FROM");
    }
}

void Playback::log_final_check(bool matches) {
    log_message(LogLevel::info, "Replay: end, final %s the recording",
                matches ? "matches" : "DIFFERS FROM");
}

bool Playback::final_position_matches(Vec3 position) const {
    // An exact comparison without tolerance, so the smallest drift counts as a difference.
    return position == replay_.final_position;
}

}  // namespace trov::race_screen
