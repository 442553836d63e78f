/*
 * A computer-driven free run is recorded, then its solo recorders are rebuilt from the saved
 * record and compared with the live ones. The sample race supplies the track and the exact
 * options, but its own field is dropped and replaced by one set up for a free run. Neither set of
 * recorders may hold a best time, so no ghost can come from them.
 */
#include <gtest/gtest.h>

#include "race/replay/replay.h"
#include "race/screen/replays/ghosts/saved_free_run.h"
#include "sim/field/exact_services.h"
#include "sim/record/race_record.h"
#include "tests/race/screen/sample_race.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;
using Store = sim::exact::SoloRecorders::Store;

/// A free run driven by the computer, as the race screen builds one.
std::unique_ptr<race::RaceField> free_run(SampleRace& race,
                                          const race::ExactFieldOptions& options) {
    race::FieldConfig config;
    config.max_opponents = 0;
    config.options = options;
    // The mode and recorders are set after the options are copied in, because the copy would
    // overwrite them.
    config.options.mode = sim::exact::Conductor::free_run;
    config.options.solo_recorders = std::make_shared<sim::exact::SoloRecorders>(true, false);
    std::string error;
    std::unique_ptr<race::RaceField> field =
        race::RaceField::create(*race.run.track(), SampleRace::database(), config, &error);
    // On failure this reports the reason and still returns null, so the caller has to check the
    // pointer before using it.
    EXPECT_TRUE(field) << error;
    return field;
}

TEST(SavedFreeRun, IsDrivenAgainFromItsRecordOnAFieldOfItsOwn) {
    SampleRace race;
    const Launch launch = SampleRace::launch("course=crestpark,laps=1,auto=1");
    ASSERT_NO_FATAL_FAILURE(race.build(launch));
    const FieldRequest request{.database = &SampleRace::database(),
                               .vfs = &SampleRace::vfs(),
                               .course_bytes = race.course};
    // The options must be read while the built field still exists. The track outlives drop_field
    // and is used again below.
    const race::ExactFieldOptions options = race.run.exact_options(launch, race.mode, request);
    race.run.drop_field();
    const std::unique_ptr<race::RaceField> field = free_run(race, options);
    ASSERT_TRUE(field);
    const sim::ControlInputs neutral;
    // Runs 12000 ticks of 1/60 s, or 200 seconds of driving.
    for (int tick = 0; tick < 200 * 60; ++tick) {
        field->player().step(neutral, 1.0 / 60);
    }
    // Without a completed lap the missing best time below would prove nothing.
    ASSERT_GE(field->car_laps(race::RaceField::kPlayer).laps, 1);
    // The computer drove, so no lap of it may become a ghost, and neither may the rebuilt one's.
    const sim::exact::SoloRecorders* live = race::exact_solo_recorders(*field);
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(live->snapshots[Store::kBest].time, sim::exact::kNoTime);

    race::Replay saved;
    saved.record = race::exact_recording(*field);
    ASSERT_TRUE(saved.record);
    const std::optional<sim::exact::SoloRecorders> rebuilt =
        solo_recorders_of(saved, *race.run.track(), SampleRace::database(), options);
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(rebuilt->free_run);
    EXPECT_EQ(rebuilt->snapshots[Store::kBest].time, sim::exact::kNoTime);
    sim::exact::SoloRecorders ghosted(true, false);
    // The target recorders are made with the same arguments as the live ones. The refusal follows
    // from a source without a best time.
    EXPECT_FALSE(ghosted.ghost_from_best(*rebuilt));

    // A replay that carries no record yields no recorders at all.
    EXPECT_FALSE(
        solo_recorders_of(race::Replay{}, *race.run.track(), SampleRace::database(), options));
}

}  // namespace
}  // namespace trov::race_screen
