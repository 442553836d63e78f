#pragma once

#include <memory>
#include <string>

#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"

namespace trov::race_screen::test {

/// The sample disc, its car database and a run on it, as the race screen builds them.
struct SampleRace {
    static const Vfs& vfs();
    static const data::CarDatabase& database();

    /// A launch of the preset, resolved against the sample disc.
    static Launch launch(const std::string& preset);
    /// Builds the track and the field; fails the test when either cannot be built.
    void build(const Launch& launch);
    /// Steps with neutral inputs until the player finishes or the time runs out.
    bool run_to_finish(double seconds);

    Run run;
    RunMode mode;
    std::shared_ptr<const Bytes> course;
};

}  // namespace trov::race_screen::test
