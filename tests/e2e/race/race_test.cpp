#include <algorithm>
#include <bit>
#include <cstdlib>
#include <regex>

#include <gmock/gmock.h>

#include "tests/e2e/race/preset_race.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

/// How often a text stands in the log.
int occurrences(const std::string& log, const std::string& text) {
    int count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
        ++count;
    }
    return count;
}

/// Frames as fast as they come, each of up to a tenth of a second, so that a long replay plays
/// in a short while.
const Game::Arguments kUnpaced = {"--pace", "off", "--msaa", "1", "--render-scale", "0.5"};

TEST(Race, AnAutomaticRaceFinishesWithoutAWarning) {
    struct Case {
        const char* course;
        const char* event;
    };
    for (const Case& c : {Case{"crestpark", "ANST0001"}, Case{"harbour", "ANST0001"},
                          Case{"islanddirt", "ANAD0001"}}) {
        const Game game;
        const ProcessResult result = race(game,
                                          std::string("course=") + c.course + ",event=" + c.event +
                                              ",laps=1,auto=1,warp=200,quit=1",
                                          kLight);
        EXPECT_EQ(result.status, 0) << c.course;
        const std::string log = game.log();
        EXPECT_THAT(log, HasSubstr(std::string("Race: ") + c.course + " with ")) << c.course;
        EXPECT_THAT(log, MatchesRegex("(.|\n)*Race: finished [1-6] of 6 after 1 laps(.|\n)*"))
            << c.course;
        EXPECT_THAT(log, Not(HasSubstr(" WARN "))) << log;
        EXPECT_THAT(log, Not(HasSubstr(" ERROR "))) << log;
    }
}

TEST(Race, TheDebugSwitchReportsWhereTheCarSettled) {
    const Game game;
    const ProcessResult result =
        game.run({sample_disc_path(), "--screen", "race", "--msaa", "1", "--render-scale", "0.5"},
                 {{"TROV_RACE", "course=harbour,auto=1,quit=0.5"}, {"TROV_RACE_DEBUG", "1"}});
    ASSERT_EQ(result.status, 0);
    const std::string log = game.log();
    std::smatch line;
    const std::regex settled(
        "Race debug: pos \\(\\S+ (\\S+) \\S+\\) ground (\\S+) "
        "q\\((\\S+) (\\S+) (\\S+) (\\S+)\\)");
    ASSERT_TRUE(std::regex_search(log, line, settled)) << log;
    // The harbour's grid lies above the sea, so a probe that missed would read 0.
    const double height = std::stod(line[1]);
    const double ground = std::stod(line[2]);
    EXPECT_GT(ground, 1);
    EXPECT_NEAR(height, ground, 0.1) << "the car rests on its wheels";
    double length = 0;
    for (int i = 3; i <= 6; ++i) {
        length += std::stod(line[i]) * std::stod(line[i]);
    }
    EXPECT_NEAR(length, 1, 0.01) << "a rotation";
    EXPECT_LT(log.find("Race: loaded in"), log.find("Race debug: pos")) << log;
}

TEST(Race, AWatchedReplayMatchesItsRaceAndPlaysAgainFromItsFile) {
    const Game game;
    EXPECT_EQ(race(game, "auto=1,warp=5,watch=1,rwarp=10,save=1,quit=1").status, 0);
    const std::string watched = game.log();
    EXPECT_THAT(watched, HasSubstr("Replay: end, the race matches the recording"));
    EXPECT_THAT(watched, HasSubstr("Replay saved: "));
    EXPECT_THAT(watched, Not(HasSubstr(" WARN "))) << watched;
    EXPECT_EQ(race(game, "replay=last,quit=9", kUnpaced).status, 0);
    const std::string replayed = game.log();
    EXPECT_THAT(replayed, HasSubstr("Replay: crestpark / arden_coupe_99, 300 ticks (5.0 s)"));
    EXPECT_THAT(replayed, HasSubstr("Replay: end, final matches the recording"));
}

TEST(Race, TheQuickMenuOfAPresetRunOffersItsReplay) {
    // The preset goes straight from the finished run to its quick menu; the menu still offers
    // the run's replay, saves it and plays it to a matching end.
    const Game game;
    EXPECT_EQ(race(game,
                   "course=crestpark,event=ANST0001,laps=1,auto=1,warp=200,quick=1,"
                   "qm=save_replay+replay,rwarp=250,quit=1",
                   kLight)
                  .status,
              0);
    const std::string log = game.log();
    EXPECT_THAT(log, Not(HasSubstr("is disabled"))) << log;
    EXPECT_THAT(log, HasSubstr("Race: result latched: finished 1 position "));
    EXPECT_THAT(log, HasSubstr("Replay saved: "));
    EXPECT_THAT(log, HasSubstr("Replay: crestpark / arden_coupe_99, 12000 ticks (200.0 s)"));
    EXPECT_THAT(log, HasSubstr("Replay: end, the race matches the recording"));
    EXPECT_EQ(race(game, "replay=last,rwarp=250,quit=1", kLight).status, 0);
    EXPECT_THAT(game.log(), HasSubstr("Replay: end, the race matches the recording"));
}

/// The share of pixels where some colour channel of two pictures of one size differs by more
/// than a quarter of its range.
double changed_share(const video::PngImage& a, const video::PngImage& b) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int x = static_cast<int>((a.pixels[i] >> shift) & 0xFF);
            const int y = static_cast<int>((b.pixels[i] >> shift) & 0xFF);
            if (std::abs(x - y) > 64) {
                ++changed;
                break;
            }
        }
    }
    return static_cast<double>(changed) / static_cast<double>(a.pixels.size());
}

/// The share of grey pixels, the road's colour, in the middle half of the bottom of a picture:
/// the foot of player two's view in a split screen.
double road_share(const video::PngImage& shot) {
    constexpr int kNearGrey = 24;
    std::size_t grey = 0;
    std::size_t all = 0;
    for (std::size_t y = shot.height * 72 / 100; y < shot.height; ++y) {
        for (std::size_t x = shot.width / 4; x < shot.width * 3 / 4; ++x) {
            const Color c = std::bit_cast<Color>(shot.pixels[y * shot.width + x]);
            const bool near_grey =
                std::abs(c.r - c.g) < kNearGrey && std::abs(c.g - c.b) < kNearGrey;
            grey += near_grey ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(grey) / static_cast<double>(all);
}

/// The share of green pixels, player two's paint on the sample disc, where a split screen's chase
/// view shows player two's car: the middle of the foot of the lower half.
double second_car_share(const video::PngImage& shot) {
    constexpr int kGreener = 10;
    std::size_t green = 0;
    std::size_t all = 0;
    for (std::size_t y = shot.height * 81 / 100; y < shot.height * 92 / 100; ++y) {
        for (std::size_t x = shot.width * 44 / 100; x < shot.width * 56 / 100; ++x) {
            const Color c = std::bit_cast<Color>(shot.pixels[y * shot.width + x]);
            green += c.g - std::max(c.r, c.b) > kGreener ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(green) / static_cast<double>(all);
}

TEST(Race, AJumpIntoAWatchedRunFilmsTheCarFromItsFirstFrame) {
    // The first frame after the jump must come from the same shot as the second, not from a
    // shot chosen at the course distance from before the jump, which the next frame would leave
    // for a ride on board.
    const char* presets[] = {
        "course=crestpark,auto=1,warp=20,watch=1,rwarp=10,rmode=0",
        "tt_event=L0B0001,demo=1,warp=20",
    };
    for (const char* preset : presets) {
        const Game game;
        const std::string shot = game.data.path("jump.png");
        Game::Arguments args = {sample_disc_path(), "--screen", "race",   "--pace", "off",
                                "--msaa",           "1",        "--shot", shot};
        const ProcessResult result = game.run(
            args, {{"TROV_RACE", preset}, {"TROV_SHOT_FRAME", "1"}, {"TROV_SHOT_COUNT", "2"}});
        ASSERT_EQ(result.status, 0) << game.log();
        const video::PngImage first = video::decode_png(game.data.read("jump-0.png"), 16384);
        const video::PngImage second = video::decode_png(game.data.read("jump-1.png"), 16384);
        ASSERT_EQ(first.pixels.size(), second.pixels.size());
        EXPECT_LT(changed_share(first, second), 0.2) << preset;
    }
}

TEST(Race, TheReplayPresetsChooseTheCameraAndTheItemsShown) {
    const std::string replay = "course=crestpark,auto=1,warp=20,watch=1,rwarp=8";
    const auto picture = [&replay](const std::string& more) {
        const Game game;
        return game.shot({sample_disc_path(), "--screen", "race", "--msaa", "1"},
                         {{"TROV_RACE", replay + more}});
    };
    const Shot directed = picture("");
    const Shot bumper = picture(",rcam=2");
    const Shot items = picture(",ritems=127");
    ASSERT_EQ(directed.pixels.size(), bumper.pixels.size());
    ASSERT_EQ(directed.pixels.size(), items.pixels.size());
    EXPECT_GT(changed_share(directed, bumper), 0.3) << "from the bumper, not the director's shot";
    // The same shot with the HUD's meters, times and the car's name over it.
    EXPECT_GT(changed_share(directed, items), 0.005);
    EXPECT_LT(changed_share(directed, items), 0.1);
}

TEST(Race, TheAvantGardeReplayCutsOnTheMusicAlikeInEveryShot) {
    // Its cuts follow the music's markers, and so draw on the director's dice; a second into the
    // replay a few cuts have come, which the device's playback would time anew on every run.
    std::vector<Bytes> pictures;
    for (int run = 0; run < 2; ++run) {
        const Game game;
        game.shot({sample_disc_path(), "--screen", "race", "--msaa", "1"},
                  {{"TROV_RACE",
                    "course=crestpark,event=ANST0001,laps=1,auto=1,warp=20,watch=1,"
                    "rwarp=10,rmode=1"},
                   {"TROV_SHOT_FRAME", "60"}});
        EXPECT_THAT(game.log(), HasSubstr("Playing bgm/")) << "the replay has its music";
        pictures.push_back(game.data.read("shot.png"));
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

/// The white pixels of a box of the canvas: the course map's outline, where a split screen's HUD
/// draws it under each player's place.
int white_pixels(const Shot& shot, float left, float top, float right, float bottom) {
    int white = 0;
    for (float y = top; y < bottom; y += 1) {
        for (float x = left; x < right; x += 1) {
            const Color c = shot.at(x, y);
            white += c.r > 225 && c.g > 225 && c.b > 225 ? 1 : 0;
        }
    }
    return white;
}

TEST(Race, APausedSplitScreenStartShowsPlayerTwoBehindItsCar) {
    const std::string preset = "course=crestpark,event=ANST0001,p2=1";
    const auto picture = [&preset](const std::string& more) {
        const Game game;
        return game.shot({sample_disc_path(), "--screen", "race", "--msaa", "1"},
                         {{"TROV_RACE", preset + more}});
    };
    const Shot start = picture("");
    EXPECT_GT(white_pixels(start, 25, 40, 95, 110), 40) << "player one's course map";
    EXPECT_GT(white_pixels(start, 25, 220, 95, 290), 40) << "player two's course map";
    // Below the pause menu, player two looks down the grey road past its car, as it does on its
    // first frame of driving; a camera left where it was built sees only grass.
    const double driven = road_share(start);
    const double paused = road_share(picture(",pause=1"));
    EXPECT_GT(driven, 0.4);
    EXPECT_GT(paused, driven * 0.7);

    // After a jump into the race the pause shows player two's car where its camera follows it,
    // not back on the grid.
    const double warped_driven = second_car_share(picture(",auto=1,warp=30"));
    const double warped_paused = second_car_share(picture(",auto=1,warp=30,pause=1"));
    EXPECT_GT(warped_driven, 0.1);
    EXPECT_GT(warped_paused, warped_driven * 0.5);
}

/// The amber pixels of a box of the canvas: the pause's title and the rule under it.
int amber_pixels(const Shot& shot, float left, float top, float right, float bottom) {
    int amber = 0;
    for (float y = top; y < bottom; y += 0.5f) {
        for (float x = left; x < right; x += 0.5f) {
            const Color c = shot.at(x, y);
            amber += c.r > 200 && c.g > 110 && c.g < 210 && c.b < 100 ? 1 : 0;
        }
    }
    return amber;
}

TEST(Race, AToastOverThePauseStandsClearOfItsPanel) {
    const Game::Arguments args = {sample_disc_path(), "--screen", "race", "--msaa", "1"};
    // "Save replay" from the "more options" list: its panel begins at 86 with its title, and
    // its first row at 110.
    const Game saved;
    const Shot list = saved.shot(
        args, {{"TROV_RACE", "course=crestpark,event=ANST0001,auto=1,warp=20,pause=1"},
               {"TROV_KEY_SCRIPT",
                "wait:30;tap:Tab;wait:10;tap:Down;wait:5;tap:Down;wait:5;tap:Down;wait:5;"
                "tap:Return;wait:40"},
               {"TROV_SHOT_FRAME", "100"}});
    ASSERT_THAT(saved.log(), HasSubstr("Replay saved: "));
    EXPECT_GT(white_pixels(list, 220, 60, 420, 84), 20) << "the toast above the panel";
    EXPECT_EQ(white_pixels(list, 220, 86, 420, 106), 0) << "only the amber title in its band";

    // A replay's end pauses it on the disc's page, whose card begins at 58 with its title and
    // the rule under it at 90.
    const Game ended;
    const Shot page =
        ended.shot(args, {{"TROV_RACE",
                           "course=crestpark,event=ANST0001,auto=1,laps=1,warp=40,watch=1,"
                           "rwarp=40"},
                          {"TROV_SHOT_FRAME", "90"}});
    ASSERT_THAT(ended.log(), HasSubstr("Replay: end"));
    EXPECT_GT(white_pixels(page, 270, 34, 370, 56), 20) << "the toast above the card";
    EXPECT_GT(amber_pixels(page, 240, 86, 400, 96), 900) << "the rule under the title, whole";
}

TEST(Race, AToastOverTheResultPageStandsUnderItsWords) {
    // "Save replay" from the page after a race: the line's own place, from 80 to 98, would stand
    // over the first row's place, whose digit begins the list at 300; the list's card ends at 311.
    const Game game;
    const Shot page = game.shot(
        {sample_disc_path(), "--screen", "race", "--msaa", "1"},
        {{"TROV_RACE",
          "course=crestpark,event=ANST0001,laps=1,auto=1,warp=200,quick=1,qm=save_replay"},
         {"TROV_SHOT_FRAME", "90"}});
    ASSERT_THAT(game.log(), HasSubstr("Replay saved: "));
    EXPECT_EQ(white_pixels(page, 288, 80, 334, 98), 0) << "the first row, bare";
    EXPECT_GT(white_pixels(page, 288, 314, 352, 334), 20) << "the toast under the card";
}

TEST(Race, APresetReplayPlaysOnItsOwnCourseAndAMissingOneIsReported) {
    const Game game;
    EXPECT_EQ(race(game, "course=harbour,auto=1,warp=3,save=1,quit=1", kLight).status, 0);
    ASSERT_THAT(game.log(), HasSubstr("Replay saved: "));
    EXPECT_EQ(race(game, "replay=last,quit=1", kLight).status, 0);
    const std::string replayed = game.log();
    EXPECT_THAT(replayed, HasSubstr("Race: harbour with "));
    EXPECT_THAT(replayed, HasSubstr("Replay: harbour / "));
    EXPECT_THAT(replayed, Not(HasSubstr("played on"))) << replayed;
    EXPECT_EQ(race(game, "replay=no_such_run,quit=1", kLight).status, 1);
    const std::string missing = game.log();
    EXPECT_THAT(missing, HasSubstr("Race: replay not found: no_such_run"));
    EXPECT_THAT(missing, HasSubstr("could not do what it was asked: replay not found"));
    EXPECT_THAT(missing, Not(HasSubstr("Race: loaded in"))) << "nothing starts";
}

TEST(Race, ACalendarSetAtStartUpDatesTheSavedRun) {
    const Game game;
    Game::Arguments args = {sample_disc_path(), "--screen", "race"};
    args.insert(args.end(), kLight.begin(), kLight.end());
    // Noon of 2026-01-01, UTC; the run saves a few seconds of the game's clock later.
    const ProcessResult result =
        game.run(args, {{"TROV_RACE", "course=harbour,auto=1,warp=3,save=1,quit=1"},
                        {"TROV_CLOCK_START", "1767268800"},
                        {"TZ", "UTC"}});
    ASSERT_EQ(result.status, 0);
    EXPECT_THAT(game.log(), MatchesRegex("(.|\n)*Replay saved: [^\n]*_20260101-1200[0-9]{2}\\."
                                         "(.|\n)*"));
}

TEST(Race, APhotoIsNamedByTheCalendarSetAtStartUp) {
    const Game game;
    // Noon of 2026-01-01, UTC. Photo mode opens over the paused race and saves its photo once
    // finished, a few seconds of the game's clock later.
    game.shot({sample_disc_path(), "--screen", "race", "--msaa", "1"},
              {{"TROV_RACE", "course=crestpark,event=ANST0001,auto=1,warp=20,pause=1"},
               {"TROV_KEY_SCRIPT", "wait:30;tap:G;wait:10;tap:Return;wait:200"},
               {"TROV_SHOT_FRAME", "260"},
               {"TROV_CLOCK_START", "1767268800"},
               {"TZ", "UTC"}});
    EXPECT_THAT(game.log(), MatchesRegex("(.|\n)*Photo saved: [^\n]*/trov-photo-20260101-1200"
                                         "[0-9]{2}-[0-9]{3}\\.png(.|\n)*"));
}

TEST(Race, ASavedTimeTrialBecomesTheNextRunsGhost) {
    const Game game;
    // The run was over before the preset saved it, so the replay that follows saves nothing more.
    EXPECT_EQ(race(game, "laps=1,auto=1,warp=200,save=1,quit=3", kLight).status, 0);
    EXPECT_THAT(game.log(), HasSubstr("Replay: crestpark / "));
    EXPECT_EQ(occurrences(game.log(), "Replay saved: "), 1) << game.log();
    EXPECT_EQ(
        race(game, "laps=1,auto=1,warp=200,quick=1,qm=load_ghost+start,quit=2", kLight).status, 0);
    const std::string log = game.log();
    EXPECT_THAT(log, MatchesRegex("(.|\n)*Race: ghost from saved replay, run [0-9.]+ s "
                                  "\\([0-9]+ steps, a car of the race\\)(.|\n)*"));
    // The run after the choice has the ghost beside the player's car.
    EXPECT_THAT(log, HasSubstr("(2 cars, last 600 steps)"));
}

TEST(Race, TheSameScriptDrivesTheSameRace) {
    const std::string script = "script=thr:1@0;steer:0.3@3;steer:0@4;brk:1@6;thr:0@6";
    std::vector<std::string> traces;
    for (int run = 0; run < 2; ++run) {
        const Game game;
        const std::string trace = game.data.path("trace.txt");
        game.shot({sample_disc_path(), "--screen", "race"},
                  {{"TROV_RACE", "course=crestpark,warp=8," + script},
                   {"TROV_RACE_TRACE", trace},
                   {"TROV_SHOT_FRAME", "2"}});
        traces.push_back(game.data.read_text("trace.txt"));
    }
    EXPECT_GT(std::ranges::count(traces[0], '\n'), 480);
    EXPECT_EQ(traces[0], traces[1]);
}

TEST(Race, SoloRunsEndWithTheirOwnResults) {
    struct Case {
        const char* preset;
        std::vector<const char*> lines;
    };
    // The disc's demonstration drives the licence test as a player's pad would.
    const Case cases[] = {
        {"tt_event=L0B0001,demo_drive=1",
         {"Demo L0B0001: 4771 frames", "Licence L0B0001: finished in 75.378 s, medal 1",
          "Race: finish 75.378, record place 0"}},
        {"tt_event=AT010001,auto=1", {"Time trial (exact): ", "Race: finish ", "record place 1"}},
    };
    for (const Case& c : cases) {
        const Game game;
        const ProcessResult result =
            race(game, std::string(c.preset) + ",warp=150,quit=0.5", kLight);
        EXPECT_EQ(result.status, 0) << c.preset;
        const std::string log = game.log();
        for (const char* line : c.lines) {
            EXPECT_THAT(log, HasSubstr(line)) << c.preset;
        }
        EXPECT_THAT(log, Not(HasSubstr("Licence AT010001"))) << c.preset;
        EXPECT_THAT(log, Not(HasSubstr(" WARN "))) << log;
    }
}

TEST(Race, TheEndOfARunKeepsItsResultAndItsGhost) {
    struct Case {
        const char* preset;
        std::vector<const char*> lines;
    };
    // A timed machine test reports its measured time, a top-speed one its fastest; a time trial's
    // best run becomes the ghost.
    const Case cases[] = {
        {"tt_event=M400,auto=1",
         {"Race (exact): car 0 (arden_coupe_99_ai) finished the machine test",
          "Machine test (exact): 15.974 s", "Race: result latched: finished 1 position 1"}},
        {"tt_event=MMAX,auto=1",
         {"Machine test (exact): top speed 208.9 km/h",
          "Race: result latched: finished 1 position 1"}},
        {"course=crestpark,laps=1,auto=1",
         {"Race: result latched: finished 1 position 1", "Race: ghost updated, the best run "}},
    };
    for (const Case& c : cases) {
        const Game game;
        const ProcessResult result = race(game, std::string(c.preset) + ",warp=120,quit=3", kLight);
        EXPECT_EQ(result.status, 0) << c.preset;
        const std::string log = game.log();
        for (const char* line : c.lines) {
            EXPECT_THAT(log, HasSubstr(line)) << c.preset;
        }
        EXPECT_THAT(log, Not(HasSubstr(" WARN "))) << log;
    }
}

TEST(Race, AWatchedMachineTestOpensOnItsStartPiece) {
    // The replay's first frame already counts down: no race song plays before the start piece.
    const Game game;
    EXPECT_EQ(race(game, "tt_event=M400,auto=1,warp=40,quit=4", kLight).status, 0);
    const std::string log = game.log();
    const std::size_t replay = log.find("Replay: testcourse / ");
    ASSERT_NE(replay, std::string::npos) << log;
    const std::size_t song = log.find("Playing bgm/", replay);
    ASSERT_NE(song, std::string::npos) << log;
    EXPECT_EQ(log.substr(song, 21), "Playing bgm/start.ads") << log;
}

TEST(Race, ASoloRunIsReportedAsItEnded) {
    struct Case {
        const char* preset;
        const char* result;
    };
    // Full throttle leaves the course at the first bend, which ends a time trial unfinished.
    const Case cases[] = {
        {"tt_event=L0B0001,demo_drive=1,warp=120",
         "license result posted:  medal 1 time 75.378 finished 1"},
        {"tt_event=AT010001,script=thr:1@0,warp=90", "started 1 finished 0 position 0/1"},
    };
    for (const Case& c : cases) {
        const Game game;
        EXPECT_EQ(race(game, std::string(c.preset) + ",quit=2.5", kLight).status, 0) << c.preset;
        const std::string log = game.log();
        EXPECT_THAT(log, HasSubstr(c.result)) << c.preset;
        EXPECT_THAT(log, Not(HasSubstr(" WARN "))) << log;
    }
}

TEST(Race, WhatPlaysBehindTheQuickMenuKeepsTheRunsResult) {
    // The licence preview behind the quick menu stops for the chosen replay; the result latched
    // for the run driven is the one posted, not the fresh run that the preview's end starts.
    const Game game;
    EXPECT_EQ(race(game, "tt_event=L0B0001,demo_drive=1,qm=replay,warp=150,quit=3", kLight).status,
              0);
    const std::string log = game.log();
    EXPECT_THAT(log, HasSubstr("Race: result to the menus:  started 1 finished 1 position 1/1 "
                               "best 75.378 laps 1"));
    EXPECT_EQ(occurrences(log, "Race: result latched: "), 1) << log;
    EXPECT_THAT(log, Not(HasSubstr("best -1.000 laps 0"))) << log;
}

TEST(Race, TheLicencePreviewComesBackAfterTheDemonstration) {
    // "Watch demo" stops the preview of the player's run beside the licence test's menu; once the
    // demonstration is over, that run plays beside the menu again.
    const Game game;
    game.shot({sample_disc_path(), "--screen", "race", "--msaa", "1", "--render-scale", "0.5"},
              {{"TROV_RACE", "tt_event=L0B0001,demo_drive=1,qm=demo,warp=150"},
               {"TROV_SHOT_FRAME", "500"}});
    const std::string log = game.log();
    const std::string own_run = "Race (exact): playing a recorded race of 9001 frames";
    const std::size_t demo_over = log.find("Licence demo: result 3, 75.528 s");
    ASSERT_NE(demo_over, std::string::npos) << log;
    EXPECT_THAT(log.substr(0, demo_over), HasSubstr(own_run)) << log;
    EXPECT_THAT(log.substr(demo_over), HasSubstr(own_run)) << log;
}

TEST(Race, TheLicencePreviewComesBackWhenThePlayerStays) {
    // Escape on the licence test's page asks whether to leave, which stops the preview beside
    // it; staying brings the demonstration's preview back.
    const Game game;
    game.shot({sample_disc_path(), "--screen", "race", "--msaa", "1", "--render-scale", "0.5"},
              {{"TROV_RACE", "tt_event=L0B0001,prerace=1"},
               {"TROV_KEY_SCRIPT", "wait:100;tap:Escape;wait:30;tap:Escape;wait:60"},
               {"TROV_SHOT_FRAME", "250"}});
    const std::string log = game.log();
    EXPECT_EQ(occurrences(log, "Race (exact): playing a recorded race of 4951 frames"), 2) << log;
}

TEST(Race, ADemonstrationDrivesTheRunAndGivesItBack) {
    const Game game;
    EXPECT_EQ(race(game, "tt_event=L0B0001,demo=1,warp=120,quit=0.5", kLight).status, 0);
    const std::string log = game.log();
    EXPECT_THAT(log, HasSubstr("Race (exact): playing a recorded race of "));
    EXPECT_THAT(log, HasSubstr("Licence demo: result 3, 75.528 s (recorded 75.528 s; step 4771)"));
    EXPECT_THAT(log, Not(HasSubstr("Licence L0B0001: finished"))) << "a demonstration is no result";
    EXPECT_THAT(log, Not(HasSubstr(" WARN "))) << log;
}

/// What one frame-hitch line says of the race's part of the frame.
struct HitchLine {
    int ticks = 0;
    double ticks_ms = 0;
    double env_ms = 0;
    double collect_ms = 0;
    double draw_ms = 0;
    double race_t = 0;
    double x = 0;
    double z = 0;
    int meshes = 0;
};

std::vector<HitchLine> hitch_lines(const std::string& log) {
    static const std::regex line(
        R"(HITCH frame \d+: [\d.]+ ms \(pre [\d.]+, update [\d.]+ \[(\d+) ticks ([\d.]+)\], )"
        R"(render [\d.]+ \[env ([\d.]+) collect ([\d.]+) draw ([\d.]+)\], present [\d.]+\) )"
        R"(t=(-?[\d.]+) pos=\((-?\d+),(-?\d+)\) smoke=\d+ meshes=(\d+))");
    std::vector<HitchLine> lines;
    for (std::sregex_iterator at(log.begin(), log.end(), line), end; at != end; ++at) {
        const std::smatch& m = *at;
        lines.push_back({std::stoi(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]),
                         std::stod(m[5]), std::stod(m[6]), std::stod(m[7]), std::stod(m[8]),
                         std::stoi(m[9])});
    }
    return lines;
}

TEST(Race, AnAttractDemonstrationFilmsItsRaceInAViewOfItsOwn) {
    // Left alone, the title menu starts an attract demonstration, which draws its own way of
    // filming the race as it starts rather than taking the player's replay settings.
    const Game game;
    game.shot({sample_disc_path(), "--screen", "zv3menu", "--msaa", "1", "--render-scale", "0.5"},
              {{"TROV_SHOT_FRAME", "2300"}});
    const std::string log = game.log();
    ASSERT_THAT(log, HasSubstr("Race: menu request attract_demo")) << log;
    const std::size_t built = log.find("Race: crestpark with");
    const std::size_t picked = log.find("Attract demo: view mode ");
    ASSERT_NE(picked, std::string::npos) << log;
    EXPECT_LT(built, picked) << log;
    EXPECT_EQ(occurrences(log, "Attract demo: view mode "), 1);
}

TEST(Race, TheHitchLogTellsTheTicksAndTheDrawingOfARacingFrame) {
    const Game game(Game::Variables{{"TROV_HITCH", "0.001"}});
    ASSERT_EQ(race(game, "course=crestpark,auto=1,warp=5,quit=2", kLight).status, 0);
    const std::vector<HitchLine> lines = hitch_lines(game.log());
    ASSERT_FALSE(lines.empty()) << game.log();
    const auto racing = std::ranges::find_if(
        lines, [](const HitchLine& line) { return line.ticks > 0 && line.race_t > 5; });
    ASSERT_NE(racing, lines.end()) << game.log();
    EXPECT_LE(racing->ticks, 8);
    EXPECT_GT(racing->ticks_ms, 0);
    EXPECT_GT(racing->collect_ms + racing->draw_ms, 0);
    EXPECT_GT(racing->meshes, 0);
    EXPECT_NE(racing->x * racing->x + racing->z * racing->z, 0) << "the car stands off the origin";
}

}  // namespace
}  // namespace trov::test
