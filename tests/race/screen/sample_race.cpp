/*
 * Builds a playable race from the sample disc for other tests. A preset is first resolved into a
 * launch, build then turns that launch into a track and a field, and run_to_finish steps the
 * result. The disc and the database are shared by all instances, while the run, mode and course
 * bytes belong to each one.
 */
#include "tests/race/screen/sample_race.h"

#include <gtest/gtest.h>

#include "core/maths/random.h"
#include "race/track/race_track.h"
#include "tests/data/sample_car_database.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::race_screen::test {

const Vfs& SampleRace::vfs() {
    return trov::test::sample_vfs();
}

const data::CarDatabase& SampleRace::database() {
    // Loaded on first use and kept until the program ends, so the address handed to the field
    // request stays valid.
    static const data::CarDatabase loaded = trov::test::sample_car_database();
    return loaded;
}

Launch SampleRace::launch(const std::string& preset) {
    Launch launch(parse_preset(preset));
    launch.list_entries(database(), vfs());
    GameRandom random;
    launch.resolve_preset(database(), random, vfs().language());
    return launch;
}

// A failed ASSERT leaves only this function. Callers that go on to use the run should wrap the
// call in ASSERT_NO_FATAL_FAILURE.
void SampleRace::build(const Launch& launch) {
    const CourseEntry* entry = launch.course();
    ASSERT_NE(entry, nullptr);
    const std::optional<Bytes> bytes = vfs().read(course_path(vfs(), entry->name));
    ASSERT_TRUE(bytes);
    // Must be set before the track is built, since track and field both read these bytes.
    course = std::make_shared<const Bytes>(*bytes);
    run.build_track(vfs(), *course, entry->name);
    run.choose_event_race(!launch.event_id.empty() || !launch.opponent_ids.empty());
    FieldRequest request{.database = &database(), .vfs = &vfs(), .course_bytes = course};
    const FieldOutcome field = run.build_field(launch, mode, request);
    ASSERT_TRUE(field.built()) << *field.failure;
    run.reset_run_state(launch);
}

bool SampleRace::run_to_finish(double seconds) {
    const sim::ControlInputs neutral;
    // A limit of 10 seconds allows at most 600 ticks; running out of them returns false.
    for (int tick = 0; tick < seconds * 60 && !run.finished(); ++tick) {
        run.player_vehicle()->step(neutral, run.fixed_step().step);
        run.after_step(run.fixed_step().step, mode);
    }
    return run.finished();
}

}  // namespace trov::race_screen::test
