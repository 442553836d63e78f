// What the race music is told of a run, and how the song buttons skip.

#include <gtest/gtest.h>

#include "race/screen/sounds/music_cues.h"

namespace trov::race_screen {
namespace {

using Mode = race::MusicCues::Mode;

// Each call starts with a default FinishCue, so no check depends on what an earlier one left in
// it.
race::MusicCues cues_of(const MusicRun& run) {
    race::FinishCue finish;
    return music_cues(run, finish);
}

// In a replay, mode 0 obeys replay_music and mode 1 plays regardless of it. The preset can silence
// both, and race_bgm does not help: it is on throughout, yet the first check finds no music.
TEST(MusicCues, ReplaysFollowTheReplayOptionsAndThePreset) {
    MusicRun run;
    run.replay_playing = true;
    run.race_bgm = true;
    run.replay_music = false;
    run.replay_mode = 0;
    EXPECT_FALSE(cues_of(run).music_on);
    run.replay_mode = 1;  // avant-garde always has its music
    EXPECT_TRUE(cues_of(run).music_on);
    run.preset_music = false;
    EXPECT_FALSE(cues_of(run).music_on);

    // The two options are swapped here: a live run obeys race_bgm and ignores replay_music.
    MusicRun live;
    live.race_bgm = false;
    live.replay_music = true;
    EXPECT_FALSE(cues_of(live).music_on);
    EXPECT_EQ(cues_of(live).mode, Mode::race);
}

// The rows fix which flag wins when several are set. Split screen keeps its optional finish in a
// replay, while a licence goes from placed to no songs when it is replayed or demonstrated. An
// attract run counts as a race only with the career preview. Only replays and the preview are
// loud; demonstrations are not.
TEST(MusicCues, EachClassOfRunHasItsModeAndWatchedRunsPlayLoud) {
    struct Case {
        const char* name;
        bool replay, demo, attract, preview, split, licence;
        Mode mode;
        bool loud;
    };
    const Case cases[] = {
        {"race", false, false, false, false, false, false, Mode::race, false},
        {"race replay", true, false, false, false, false, false, Mode::race, true},
        {"career preview", false, false, true, true, false, false, Mode::race, true},
        {"split race", false, false, false, false, true, false, Mode::optional_finish, false},
        {"split replay", true, false, false, false, true, false, Mode::optional_finish, true},
        {"licence", false, false, false, false, false, true, Mode::placed, false},
        {"demonstration", false, true, false, false, false, false, Mode::replay, false},
        {"attract demonstration", false, false, true, false, false, false, Mode::replay, false},
        {"licence replay", true, false, false, false, false, true, Mode::no_songs, true},
        {"licence demonstration", false, true, false, false, false, true, Mode::no_songs, false},
    };
    for (const Case& c : cases) {
        MusicRun run;
        run.replay_playing = c.replay;
        run.demo_playing = c.demo;
        run.attract_demo = c.attract;
        run.career_preview = c.preview;
        run.split_screen = c.split;
        run.licence = c.licence;
        const race::MusicCues cues = cues_of(run);
        // The row's name is printed on failure, as the loop would otherwise not show which case
        // broke.
        EXPECT_EQ(cues.mode, c.mode) << c.name;
        EXPECT_EQ(cues.loud, c.loud) << c.name;
    }
}

TEST(MusicCues, ARollingStartRunsForItsFirstFiveSeconds) {
    MusicRun run;
    run.has_field = true;
    run.rolling_start = true;
    // Tick 299 is about 4.98 s and still counts down. Tick 300 is exactly 5.0 s and does not, so
    // the limit itself is already outside.
    run.field_race_time = 299 / 60.0;
    EXPECT_TRUE(cues_of(run).counting_down);
    run.field_race_time = 300 / 60.0;
    EXPECT_FALSE(cues_of(run).counting_down);
    run.rolling_start = false;
    // Without a rolling start, the countdown is the time before zero.
    run.field_race_time = -0.5;
    EXPECT_TRUE(cues_of(run).counting_down);

    // A solo flying start waits for the lap.
    MusicRun solo;
    // No field is set, so the start of the lap, not a race time, ends this countdown.
    solo.event_start_kind = 3;
    solo.event_start_speed = 80;
    solo.has_track = true;
    EXPECT_TRUE(cues_of(solo).counting_down);
    solo.lap_started = true;
    EXPECT_FALSE(cues_of(solo).counting_down);
}

TEST(MusicCues, LicenceMedalsAndFailures) {
    MusicRun run;
    run.licence = true;
    run.licence_state = 1;
    // With licence_state 1 the medal is passed on as the place and the finish is an ordinary one.
    run.prize_medal = 2;
    run.finished = true;
    race::MusicCues cues = cues_of(run);
    EXPECT_EQ(cues.mode, Mode::placed);
    EXPECT_FALSE(cues.special_finish);
    EXPECT_EQ(cues.place, 2);

    // State 2 makes the finish special and the medal of -1 passes through as no place. State 0,
    // checked next, is not special even though the run is finished and has the same medal.
    run.licence_state = 2;
    run.prize_medal = -1;
    cues = cues_of(run);
    EXPECT_TRUE(cues.special_finish);
    EXPECT_EQ(cues.place, -1);

    run.licence_state = 0;
    EXPECT_FALSE(cues_of(run).special_finish);

    // A watched licence test ends on its recorded end time.
    MusicRun watched = run;
    // The copy keeps licence_state 0, so the special finish below can only come from
    // licence_fail_shown. The run's own finished flag is cleared to show that the clock decides:
    // 19 is before the end time of 20, and 20 itself already counts as finished.
    watched.replay_playing = true;
    watched.finished = false;
    watched.licence_end_time = 20;
    watched.race_clock = 19;
    watched.licence_fail_shown = true;
    EXPECT_EQ(music_run_class(watched), MusicRunClass::watched_licence);
    EXPECT_FALSE(cues_of(watched).finished);
    EXPECT_TRUE(cues_of(watched).special_finish);
    watched.race_clock = 20;
    EXPECT_TRUE(cues_of(watched).finished);
}

TEST(MusicCues, APodDisqualificationIsAFinishWithoutAMedal) {
    MusicRun run;
    // The finished flag is never set here; the running pod timer alone ends the run, and split
    // screen cancels that.
    run.pod_timer = 0.5;
    const race::MusicCues cues = cues_of(run);
    EXPECT_TRUE(cues.finished);
    EXPECT_TRUE(cues.special_finish);
    run.split_screen = true;
    EXPECT_FALSE(cues_of(run).finished);
}

TEST(MusicCues, AReplayFinishesWithTheFollowedCar) {
    MusicRun run;
    run.replay_playing = true;
    run.has_field = true;
    run.finished = true;  // the player's own finish does not count
    // Entry 0 is the player and entry n is opponent n - 1. The followed value of 2 therefore reads
    // the third entry, and the player's true in the first is ignored.
    run.cars_finished = {true, false, false};
    run.followed = 2;
    race::FinishCue finish;
    EXPECT_FALSE(music_cues(run, finish).finished);
    run.cars_finished[2] = true;
    EXPECT_TRUE(music_cues(run, finish).finished);
}

// An open menu gives 2 for a race with a field or for split screen, even without a field. A
// licence, go_timing or prerace_mode lowers a field race to 1, as does having neither field nor
// split screen. A closed menu gives 0.
TEST(MusicCues, TheQuickMenuChoosesBetweenTwoPieces) {
    struct Case {
        bool has_field, split, licence, go_timing, prerace;
        std::uint8_t menu;
    };
    for (const Case c :
         {Case{true, false, false, false, false, 2}, Case{false, false, false, false, false, 1},
          Case{true, false, true, false, false, 1}, Case{true, false, false, true, false, 1},
          Case{true, false, false, false, true, 1}, Case{false, true, false, false, false, 2}}) {
        MusicRun run;
        run.quick_menu_open = true;
        run.has_field = c.has_field;
        run.split_screen = c.split;
        run.licence = c.licence;
        run.go_timing = c.go_timing;
        run.prerace_mode = c.prerace;
        EXPECT_EQ(cues_of(run).menu, c.menu);
    }
    EXPECT_EQ(cues_of(MusicRun{}).menu, 0);
}

TEST(SongButtons, KeysWinOverPadsAndHoldsFollowThePress) {
    EXPECT_EQ(song_skip_of({.pad_press = -1, .next_pressed = true}).press, 1);
    EXPECT_EQ(song_skip_of({.pad_press = -1}).hold, -1);
    // Holds rank the other way from presses: a pad hold of -1 beats the held next key, whereas a
    // pressed next key beat a pad press of -1 above. Keys count for a hold only when the pad gives
    // none.
    EXPECT_EQ(song_skip_of({.pad_hold = -1, .next_held = true}).hold, -1);
    EXPECT_EQ(song_skip_of({.next_held = true}).hold, 1);
    EXPECT_EQ(song_skip_of({.previous_held = true}).hold, -1);
    EXPECT_EQ(song_skip_of({.pad_hold = 1, .previous_held = true}).hold, 1);
    EXPECT_EQ(song_skip_of({}).hold, 0);
}

}  // namespace
}  // namespace trov::race_screen
