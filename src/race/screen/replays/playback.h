#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "race/replay/replay.h"
#include "race/replay/replay_player.h"

namespace trov::race_screen {

/// The replay that plays: a copy of its own, fed tick by tick to the race. The race screen owns
/// one; while it plays, the field is built to play back its race record and every tick takes
/// `next_inputs` in place of the controls. Main thread only.
class Playback {
public:
    /// A copy plays from its first tick. The caller has checked that it can play here.
    void begin(const race::Replay& replay);
    /// "Replay: <course> / <car>, <n> ticks (<s> s)", once its race is built.
    void log_start() const;
    void stop() { playing_ = false; }
    bool playing() const { return playing_; }

    /// Every recorded tick has been handed out.
    bool at_end() const;
    /// The next tick's inputs; past the end the neutral inputs, in the last tick's gearbox.
    sim::ControlInputs next_inputs();
    /// Of the tick handed out last.
    sim::ControlInputs second_inputs() const { return player_.second_inputs(); }
    int driver_kind() const { return player_.driver_kind(); }
    std::uint32_t tick() const { return player_.tick; }
    /// Goes on from `tick`, as after a jump of the race it plays.
    void seek(std::uint32_t tick) { player_.tick = tick; }
    /// The recorded ticks.
    std::uint32_t ticks() const { return static_cast<std::uint32_t>(replay_.inputs.size()); }

    const race::Replay& replay() const { return replay_; }
    /// The race record that the field plays back while the replay plays; null otherwise.
    std::shared_ptr<const sim::exact::RaceRecord> record() const;

    /// After a jump to the end: "Replay: end, the race matches the recording" or "DIFFERS FROM",
    /// when the field could tell.
    static void log_race_check(std::optional<bool> matches);
    /// When the replay ends on screen: whether the car stopped where the recording did.
    static void log_final_check(bool matches);
    /// The car stopped exactly where the recording did.
    bool final_position_matches(Vec3 position) const;

private:
    race::Replay replay_;
    race::ReplayPlayer player_;
    bool playing_ = false;
};

}  // namespace trov::race_screen
