#pragma once

#include <memory>
#include <utility>

#include "race/screen/launch/run.h"

namespace trov::test {

/// Stands fakes in for what a run builds from the disc: its fields, the player's car, free
/// practice; and counts into its tally what only its own steps count.
struct RunStage {
    /// The track goes in beside the field and the car, which a built track would drop.
    static void track(race_screen::RunCourse& run, std::unique_ptr<race::RaceTrack> track) {
        run.track_ = std::move(track);
    }
    static void field(race_screen::RunCourse& run, std::unique_ptr<race::RaceField> field) {
        run.field_ = std::move(field);
    }
    static void solo_field(race_screen::RunCourse& run, std::unique_ptr<race::RaceField> field) {
        run.solo_field_ = std::move(field);
    }
    static void player(race_screen::RunCourse& run, race::RaceVehicle* car) {
        run.player_vehicle_ = car;
    }
    static void free_session(race_screen::RunCourse& run, bool on) { run.terms_.free_session = on; }
    /// The free runs' recorders, which keep their best laps from run to run, are made.
    static bool keeps_solo_recorders(const race_screen::RunCourse& run) {
        return run.solo_recorders_ != nullptr;
    }
    static race_screen::RunTally& tally(race_screen::Run& run) { return run.tally_; }
};

}  // namespace trov::test
