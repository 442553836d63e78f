/*
 * PodRace reads the field's pod notes on every tick, returns praise messages and keeps a
 * disqualification timer for each player. run_over then decides from that timer whether the run
 * ends. The tests put notes into a fake field, advance time through take_notes and check the
 * timers and the decision at chosen frames. The timer only moves inside take_notes, so those calls
 * must come before run_over is asked.
 */
#include "race/screen/runs/pod_race.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "race/menus/overlays/vexlin_exam_message.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "tests/race/screen/fake_field.h"
#include "tests/race/screen/run_stage.h"

namespace trov::race_screen {
namespace {

using race::RaceField;

constexpr double kTick = 1.0 / 60;

struct PodFixture {
    PodFixture() {
        // The raw pointer is taken before ownership moves into the run. It lets a test change the
        // notes later and stays valid only while the run keeps this field.
        auto owned = std::make_unique<test::FakeField>();
        field = owned.get();
        test::RunStage::field(run, std::move(owned));
    }

    // The text lookup ignores its key and returns the fallback, which is why the tests can expect
    // the plain English message.
    PodRun pods() {
        return {.run = run,
                .launch = launch,
                .mode = mode,
                .database = database,
                .text = [](const char*, const char* fallback) { return std::string(fallback); }};
    }

    /// Ticks until the notice of a disqualification has been up that many frames.
    void run_ticks(PodRace& race, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            race.take_notes(pods(), kTick);
        }
    }

    race_screen::Run run;
    test::FakeField* field = nullptr;
    Launch launch{DebugPreset{}};
    RunMode mode;
    data::CarDatabase database;
};

// Counts the fades only. The time the notice stands between them is added by the callers as 242 or
// 484 frames.
int notice_frames() {
    return race::VexlinExamMessage::fade_in_steps() + race::VexlinExamMessage::fade_out_steps();
}

TEST(PodRace, TheFieldsNotesDisqualifyThePlayerOrPraiseTheStop) {
    PodFixture fixture;
    PodRace race;
    fixture.field->pod_notes_ = {{.car = 0, .disqualified = true},
                                 {.car = RaceField::kPlayer, .disqualified = false}};
    const std::vector<std::string> messages = race.take_notes(fixture.pods(), kTick);
    EXPECT_EQ(messages, std::vector<std::string>{"SIT complete!"}) << "an opponent's note is not";
    // A timer of -1 means that the player is not disqualified. The opponent's note above must
    // leave it so.
    EXPECT_DOUBLE_EQ(race.sit_timer(0), -1);

    fixture.field->pod_notes_ = {{.car = RaceField::kPlayer, .disqualified = true}};
    EXPECT_TRUE(race.take_notes(fixture.pods(), kTick).empty());
    EXPECT_DOUBLE_EQ(race.sit_timer(0), kTick) << "the timer runs from this tick";
    race.take_notes(fixture.pods(), kTick);
    EXPECT_DOUBLE_EQ(race.sit_timer(0), 2 * kTick);
    EXPECT_DOUBLE_EQ(race.sit_timer(1), -1) << "no second player";

    // A replay takes no notes and stops no clock.
    fixture.mode.begin_playback(race::Replay{});
    // The same note gave a praise message in the live run above, so an empty result here comes
    // from the playback.
    fixture.field->pod_notes_ = {{.car = RaceField::kPlayer, .disqualified = false}};
    EXPECT_TRUE(race.take_notes(fixture.pods(), kTick).empty());
    EXPECT_DOUBLE_EQ(race.sit_timer(0), 2 * kTick);

    race.reset_timers();
    EXPECT_DOUBLE_EQ(race.sit_timer(0), -1);
}

TEST(PodRace, ADisqualifiedRunIsOverOnceItsNoticeHasRunOrHalfOfItWhenConfirmed) {
    PodFixture fixture;
    PodRace race;
    EXPECT_FALSE(race.run_over(fixture.pods(), true, false)) << "nobody is disqualified";
    fixture.field->pod_notes_ = {{.car = RaceField::kPlayer, .disqualified = true}};
    // The first tick counts the timer up from 0, so frame n is reached after n ticks.
    fixture.run_ticks(race, notice_frames() + 242);
    EXPECT_FALSE(race.run_over(fixture.pods(), false, false));
    // At 242 frames past the fades, half of 484, a confirmation is enough to end the run. Without
    // one, as in the check before, it goes on.
    EXPECT_TRUE(race.run_over(fixture.pods(), true, false));
    EXPECT_FALSE(race.run_over(fixture.pods(), true, true)) << "the exit already runs";
    // Adds the other 242 ticks, which brings the total to notice_frames() + 484, where the run
    // ends unconfirmed.
    fixture.run_ticks(race, 484 - 242);
    EXPECT_TRUE(race.run_over(fixture.pods(), false, false));
    fixture.mode.note_quick_menu_shown();
    EXPECT_FALSE(race.run_over(fixture.pods(), false, false)) << "the quick menu has come up";
}

}  // namespace
}  // namespace trov::race_screen
