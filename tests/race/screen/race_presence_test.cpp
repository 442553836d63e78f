/*
 * Checks the two lines of text that race_presence makes from a race's facts, and when it declines
 * to make them. Each table case starts from the same arcade race, changes a few facts and compares
 * one line. The details line names the run by the first rule that fits, and the state line gives
 * the car with its lap and place or its finish. Where cases set two competing facts, they pin the
 * order of the rules, so reordering those in race_presence shows up here.
 */
#include <gmock/gmock.h>

#include "race/screen/facts/race_presence.h"

namespace trov::race_screen {
namespace {

/// Lap 3 of a 5-lap arcade race on a field of six, third.
RacePresenceFacts arcade_race() {
    // Counts are of things done and of others: two laps completed put the car on lap 3, and five
    // opponents plus the player make a field of six.
    return {.from_menu = true,
            .mode = "single_race",
            .course = "Crest Park",
            .car = "Arden Coupe",
            .has_track = true,
            .has_field = true,
            .laps = 5,
            .lap_started = true,
            .laps_completed = 2,
            .position = 3,
            .opponents = 5};
}

struct Lines {
    std::string details;
    std::string state;
};

// For facts that must yield a text. The check is an EXPECT because googletest's ASSERT macros
// return without a value and so cannot stand in a function that returns one; after a failure the
// lines are still compared.
Lines lines_of(const RacePresenceFacts& facts) {
    PresenceText text;
    EXPECT_TRUE(race_presence(facts, text));
    return {text.details, text.state};
}

TEST(RacePresence, AnArcadeRaceNamesCourseCarLapAndPlace) {
    const Lines lines = lines_of(arcade_race());
    EXPECT_EQ(lines.details, "Arcade race \u00B7 Crest Park");
    EXPECT_EQ(lines.state, "Arden Coupe \u00B7 Lap 3/5 \u00B7 3rd of 6");
}

// Lap and place are left out when they would mean nothing: before the first lap starts, without a
// track, or in a replay. The lap shown is held to the race's length, so seven completed laps of
// five read 5/5 and not 8/5, and with no lap count the total is dropped.
TEST(RacePresence, TheStateFollowsTheRunFromGridToFinish) {
    struct Case {
        const char* name;
        void (*change)(RacePresenceFacts&);
        const char* state;
    };
    const Case cases[] = {
        {"on the grid", [](RacePresenceFacts& f) { f.lap_started = false; }, "Arden Coupe"},
        {"no lap count", [](RacePresenceFacts& f) { f.laps = 0; },
         "Arden Coupe \u00B7 Lap 3 \u00B7 3rd of 6"},
        {"past the last lap", [](RacePresenceFacts& f) { f.laps_completed = 7; },
         "Arden Coupe \u00B7 Lap 5/5 \u00B7 3rd of 6"},
        {"alone", [](RacePresenceFacts& f) { f.has_field = false; }, "Arden Coupe \u00B7 Lap 3/5"},
        {"no opponents", [](RacePresenceFacts& f) { f.opponents = 0; },
         "Arden Coupe \u00B7 Lap 3/5"},
        {"finished second",
         [](RacePresenceFacts& f) {
             // A finish replaces both lap and place; without a finishing place the word stands
             // alone.
             f.finished = true;
             f.finish_position = 2;
         },
         "Arden Coupe \u00B7 Finished 2nd"},
        {"finished unplaced", [](RacePresenceFacts& f) { f.finished = true; },
         "Arden Coupe \u00B7 Finished"},
        {"no track", [](RacePresenceFacts& f) { f.has_track = false; }, "Arden Coupe"},
        {"no car name",
         [](RacePresenceFacts& f) {
             // With no car name and no lap the line is empty, with no separator left over.
             f.car.clear();
             f.lap_started = false;
         },
         ""},
        {"a replay with laps", [](RacePresenceFacts& f) { f.replay_playing = true; },
         "Arden Coupe"},
    };
    for (const Case& c : cases) {
        RacePresenceFacts facts = arcade_race();
        c.change(facts);
        EXPECT_EQ(lines_of(facts).state, c.state) << c.name;
    }
}

TEST(RacePresence, TheFirstRuleThatAppliesNamesTheRun) {
    struct Case {
        const char* details;
        void (*change)(RacePresenceFacts&);
    };
    const Case cases[] = {
        {"Online battle",
         [](RacePresenceFacts& f) {
             // Both facts hold at once, and being online wins over the replay.
             f.online_race = true;
             f.replay_playing = true;
         }},
        {"VI Vedu preview",
         [](RacePresenceFacts& f) {
             // The career preview lets an attract demo through, which on its own gets no text at
             // all.
             f.attract_demo = true;
             f.career_preview = true;
         }},
        {"VI Vedu preview", [](RacePresenceFacts& f) { f.career_preview = true; }},
        {"Analyzer",
         [](RacePresenceFacts& f) {
             f.logger_run = true;
             f.from_theater = true;
         }},
        {"Watching a replay", [](RacePresenceFacts& f) { f.from_theater = true; }},
        {"Watching a demonstration", [](RacePresenceFacts& f) { f.demo_playing = true; }},
        {"License test S-1",
         [](RacePresenceFacts& f) {
             // The license title completes the line, and the test wins over split screen.
             f.license_test = true;
             f.license_title = "S-1";
             f.split_screen = true;
         }},
        {"2P battle", [](RacePresenceFacts& f) { f.split_screen = true; }},
        {"Machine test", [](RacePresenceFacts& f) { f.mode = "go_machine_test"; }},
        {"VI Vedu championship, round 2 of 4",
         [](RacePresenceFacts& f) {
             // A known round makes this a championship even on a quick run; the next case has the
             // same mode and quick run without rounds and becomes a quick race.
             f.mode = "go_race";
             f.round = 2;
             f.rounds = 4;
             f.quick_run = true;
         }},
        {"Quick race",
         [](RacePresenceFacts& f) {
             f.quick_run = true;
             f.mode = "go_race";
         }},
        {"VI Vedu free run",
         [](RacePresenceFacts& f) {
             // The mode alone does not decide: go_free_run with a field of opponents is named a
             // race in a later case.
             f.mode = "go_free_run";
             f.has_field = false;
         }},
        {"Free run",
         [](RacePresenceFacts& f) {
             f.mode = "free_run";
             f.has_field = false;
         }},
        {"VI Vedu race", [](RacePresenceFacts& f) { f.mode = "go_free_run"; }},
        {"Time trial", [](RacePresenceFacts& f) { f.mode = "time_trial"; }},
        {"Arcade", [](RacePresenceFacts& f) { f.mode = "arcade_other"; }},
        {"Time trial",
         [](RacePresenceFacts& f) {
             // Started outside the menus with no mode, the run is a time trial; a round without a
             // number of rounds does not make it a championship.
             f.from_menu = false;
             f.mode.clear();
             f.round = 3;
         }},
    };
    for (const Case& c : cases) {
        RacePresenceFacts facts = arcade_race();
        // Without a course the details hold just the run's name, so the cases need not repeat it.
        facts.course.clear();
        c.change(facts);
        EXPECT_EQ(lines_of(facts).details, c.details);
    }
}

TEST(RacePresence, OnlineRacesShowTheRosterAsTheParty) {
    RacePresenceFacts facts = arcade_race();
    facts.online_race = true;
    facts.online_players = 3;
    PresenceText text;
    ASSERT_TRUE(race_presence(facts, text));
    EXPECT_EQ(text.details, "Online battle \u00B7 Crest Park");
    EXPECT_EQ(text.state, "Arden Coupe \u00B7 Lap 3/5 \u00B7 3rd of 6");
    // The party counts the online players, while "of 6" comes from the opponents on the field; the
    // two need not agree.
    EXPECT_EQ(text.party_size, 3);
    EXPECT_EQ(text.party_max, 16);
}

TEST(RacePresence, RacesBehindTheMenusLeaveThePresenceToThem) {
    PresenceText text;
    RacePresenceFacts backdrop = arcade_race();
    backdrop.menu_backdrop = true;
    // The backdrop wins over the career preview, which would otherwise produce a text.
    backdrop.career_preview = true;
    EXPECT_FALSE(race_presence(backdrop, text));
    RacePresenceFacts attract = arcade_race();
    attract.attract_demo = true;
    EXPECT_FALSE(race_presence(attract, text));
    // Both refusals left the text untouched, so a caller must look at the result before using it.
    EXPECT_TRUE(text.details.empty());
}

}  // namespace
}  // namespace trov::race_screen
