// The race screen's own work in a race tick allocates nothing once the race runs: the effects'
// view of the cars, the field's sounds, the lap events and the standings reuse what the ticks
// before them allocated.

#include <gtest/gtest.h>

#include "race/screen/runs/lap_events.h"
#include "race/screen/world/world.h"
#include "sim/field/race_field.h"
#include "tests/race/screen/sounded_race.h"
#include "tests/support/allocations/allocation_count.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;
using test::SoundedRace;

/// The screen's work of one tick and of the frame that draws it, as the race screen does it.
void screen_work(SoundedRace& sounded, World& world, LapEvents& lap_events) {
    Run& run = sounded.race.run;
    const double t = run.fixed_step().step;
    world.update(t, run.player_vehicle(), run.active_field(), run.track(), false);
    LapEventTick in;
    in.field = run.field();
    in.track = run.track();
    in.countdown_over = run.time_to_start() <= 0;
    in.laps = run.terms().laps;
    lap_events.tick(in);
    sounded.sounds.update_car_sounds(sounded.scene(), t);
    const CarsToDraw cars{.player = &run.drawn().player(), .field = run.field(), .fraction = 1};
    world.glow_cars(cars, run.player_vehicle());
}

TEST(RaceScreenTicks, AllocateNothingOnceTheFieldIsRunning) {
    SoundedRace sounded("course=crestpark,event=ANST0001,laps=3,auto=1");
    race_screen::Run& run = sounded.race.run;
    ASSERT_TRUE(run.field());
    ASSERT_EQ(run.field()->opponents().count(), 5);
    sounded.sounds.load_player_engines(sounded.mixer, sounded.choice(), true);
    sounded.sounds.load_opponents(sounded.mixer, SampleRace::vfs(), SampleRace::database(),
                                  *run.field());
    World world;
    LapEvents lap_events;

    // The countdown and the first seconds pass uncounted; the rest of the first lap, its end with
    // every car's crossing of the line, and the start of the second count.
    constexpr int kWarmUp = 10 * 60;
    std::size_t allocations = 0;
    for (int tick = 0; tick < kWarmUp + 110 * 60; ++tick) {
        run.player_vehicle()->step({}, run.fixed_step().step);
        run.after_step(run.fixed_step().step, sounded.race.mode);
        run.show_player_where_it_stands();
        const std::size_t before = trov::test::allocation_count();
        screen_work(sounded, world, lap_events);
        allocations += tick >= kWarmUp ? trov::test::allocation_count() - before : 0;
    }
    EXPECT_GT(run.field()->race_time(), 100.0) << "the race ran";
    EXPECT_GE(run.track()->laps_completed(), 1) << "the first lap ended";
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace trov::race_screen
