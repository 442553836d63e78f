/*
 * Checks the rules behind the race's result screens and quick menu: times and gaps as text, car
 * names, championship points, panel timing, the latched result and what a run offers afterwards.
 * ResultPanelFlow, RaceResultLatch and QuickMenuItems keep state between calls. The flow needs a
 * reset and then a rising clock, and the latch chooses between its own result and a fresh one by
 * its latched flag. Places count from 0, and a time of 359999999 milliseconds stands for no time.
 */
#include <gmock/gmock.h>

#include "data/database/car_database.h"
#include "game/results/menu_time.h"
#include "race/menus/quick/quick_rules.h"
#include "race/menus/results/result_latch.h"
#include "race/menus/results/result_panel_flow.h"
#include "race/menus/results/result_texts.h"
#include "sample/cars/catalogue.h"
#include "sample/cars/database.h"
#include "sample/cars/events.h"

namespace trov::race {
namespace {

using testing::ElementsAre;

TEST(MenuTime, MinutesHoursAndBlanks) {
    EXPECT_EQ(menu_time_text(83456u), "1'23.456");
    // 3723004 ms is 3600000 for the hour, 120000 for two minutes and 3004 left over. Once there
    // are hours, the minutes take two digits.
    EXPECT_EQ(menu_time_text(3723004u), "1:02'03.004");
    EXPECT_EQ(menu_time_text(359999999u), kBlankMenuTime);
    EXPECT_EQ(menu_time_text(-0.5), kBlankMenuTime);
    // A double is read as seconds and rounded to the nearest millisecond, while the unsigned
    // argument above is already in milliseconds.
    EXPECT_EQ(menu_time_text(83.4565), "1'23.457");
    EXPECT_EQ(std::string(kBlankMenuTime).size(), 9u);
    // Only the blank time is swapped for dashes; a real time passes through unchanged.
    EXPECT_EQ(logged_time_text(kBlankMenuTime), "--'--.---");
    EXPECT_EQ(logged_time_text("1'23.456"), "1'23.456");
}

TEST(ResultTexts, TimeColumn) {
    EXPECT_EQ(result_time_text(false, false, 0, 0, 0), "Running...");
    // The leader's time has a blank where the other rows have a plus sign, so the column lines up.
    EXPECT_EQ(result_time_text(true, true, 83.456, 83.456, 0), " 1'23.456");
    // Laps behind win over the time: the gap of 7 s is not shown once a car is a lap down.
    EXPECT_EQ(result_time_text(false, true, 90, 83, 1), "+1 lap");
    EXPECT_EQ(result_time_text(false, true, 90, 83, 3), "+3 laps");
    // The gap is 84.0004 - 83.456 = 0.5444 s, shown to the millisecond.
    EXPECT_EQ(result_time_text(false, true, 84.0004, 83.456, 0), "+0'00.544");
    // A time below the leader's gives a gap of 0 and not a negative one.
    EXPECT_EQ(result_time_text(false, true, 83.0, 83.456, 0), "+0'00.000");
}

TEST(ResultTexts, CarNamesFromCarsVariantsAndAliases) {
    data::CarDatabase db = sample::sample_database().load();
    const std::string label = sample::sample_cars()[0].label;
    const std::string name = db.car(label)->name;
    EXPECT_EQ(result_car_name(db, label, false), name);
    // The opponent's label leads to the same name as the car it is made from.
    EXPECT_EQ(result_car_name(db, sample::opponent_label(label), false), name);
    // A label that is found nowhere serves as its own name.
    EXPECT_EQ(result_car_name(db, "mystery_car", false), "mystery_car");

    // The last alias of a label wins; an alias to no car leaves the label as it is.
    db.label_aliases = {{"old_coupe", "mystery_car"}, {"old_coupe", label}, {"gone", "nothing"}};
    EXPECT_EQ(result_car_name(db, "old_coupe", false), name);
    EXPECT_EQ(result_car_name(db, "gone", false), "gone");

    // The suffix follows only when it holds more than blanks.
    for (data::Car& car : db.cars) {
        car.name2 = car.label == label ? "Type S" : "  ";
    }
    EXPECT_EQ(result_car_name(db, label, true), name + " Type S");
    EXPECT_EQ(result_car_name(db, label, false), name);
    const std::string other = sample::sample_cars()[1].label;
    // The flag is set, but this car's suffix is two blanks, so not even a trailing space is added.
    EXPECT_EQ(result_car_name(db, other, true), db.car(other)->name);
}

TEST(ResultTexts, ChampionshipPoints) {
    const int defaults[] = {10, 6, 4, 3, 2, 1, 0};
    for (int place = 0; place < 7; ++place) {
        EXPECT_EQ(championship_points(place, {}), defaults[place]);
    }
    const int table[] = {5, 3};
    // A given table replaces the default one as a whole: place 2 lies past its two entries and
    // earns 0, not the default 4.
    EXPECT_EQ(championship_points(1, table), 3);
    EXPECT_EQ(championship_points(2, table), 0);

    // Rows in this race's finishing order; the second and third tie on 13.
    const int previous[] = {0, 7, 9, 20};
    std::vector<int> totals;
    const auto order = total_points_order(previous, totals, {});
    EXPECT_THAT(totals, ElementsAre(10, 13, 13, 23));
    // The order holds row numbers from the highest total down. Equal totals keep the finishing
    // order, so row 1 stays ahead of row 2.
    EXPECT_THAT(order, ElementsAre(3u, 1u, 2u, 0u));

    EXPECT_EQ(result_points_text('+', 1, "US"), "+1pt");
    EXPECT_EQ(result_points_text('+', 2, "US"), "+2pts");
    // Zero takes the singular form like 1; the plural is seen from 2 on.
    EXPECT_EQ(result_points_text('+', 0, "US"), "+0pt");
    // The Japanese form has a space before the unit and no plural, even for 10.
    EXPECT_EQ(result_points_text(' ', 10, "JP"), " 10 pt");
    // Each accented letter is two bytes in UTF-8 but leaves a single dash, so the replacement goes
    // by character and not by byte.
    EXPECT_EQ(ascii_name("Caf\xC3\xA9 M\xC3\xBCller"), "Caf- M-ller");
}

TEST(ResultPanelFlow, OnePageWaitsThenCountsDown) {
    ResultPanelFlow flow;
    flow.reset(false);
    double now = 0;
    // 7 s and 0.12 s for each of 8 rows before anything can end it, even a press.
    for (; now < 7.96; now += 0.1) {
        // Twelve rows are passed, but the wait grows with 8 at the most: 7 + 8 * 0.12 = 7.96 s.
        // Counting all twelve would give 8.44 s and fail the check at 8.0.
        EXPECT_FALSE(flow.update(now, 12, false, true));
    }
    // Once the wait is over, a press is enough, although not every car has finished.
    EXPECT_TRUE(flow.update(8.0, 12, false, true));

    flow.reset(false);
    for (now = 0; now < 10; now += 0.1) {
        flow.update(now, 4, false, false);
    }
    // Counting starts only once every car has finished, and lasts 15 s.
    bool done = false;
    for (now = 10; now < 24.9 && !done; now += 0.1) {
        done = flow.update(now, 4, true, false);
    }
    EXPECT_FALSE(done);
    // The clock goes on from where the loop above left it. The countdown began at about 10 s, so
    // its end at about 25 s falls inside this window.
    for (; now < 25.5 && !done; now += 0.1) {
        done = flow.update(now, 4, true, false);
    }
    EXPECT_TRUE(done);
}

TEST(ResultPanelFlow, ChampionshipPagesFadeIntoEachOther) {
    ResultPanelFlow flow;
    flow.reset(true);
    double now = 0;
    // The limit of 100 s ends the loop should the page never come. The updates must stay false
    // because only the last page may end the flow.
    auto run_until_page = [&](int page) {
        for (; now < 100 && flow.page() != page; now += 0.05) {
            EXPECT_FALSE(flow.update(now, 6, true, false));
        }
    };
    run_until_page(1);
    // With 6 rows the first page needs 7 + 6 * 0.12 = 7.72 s, then counts down 10 s and takes 0.5
    // s to fade.
    EXPECT_NEAR(now, 7.72 + 10 + 0.5, 0.2);
    EXPECT_EQ(flow.view(now).delay, 0);
    EXPECT_EQ(flow.view(now).alpha, 1);
    run_until_page(2);
    bool done = false;
    const double page_two = now;
    for (; now < 100 && !done; now += 0.05) {
        done = flow.update(now, 6, true, false);
    }
    // The last page waits 2 s plus 0.72 s for its 6 rows and then counts down 15 s. The tolerance
    // covers the steps of 0.05 s.
    EXPECT_NEAR(now - page_two, 2.72 + 15, 0.2);
}

TEST(ResultLatch, LeavingRefreshesOnlyWhatMayChange) {
    RaceResultLatch latch;
    menu::flow::GameResult fresh;
    fresh.position = 4;
    fresh.dirt = 0.5;
    fresh.skip_round = true;
    fresh.condition_count = 99;
    // Nothing is latched yet, so the fresh result is passed on.
    EXPECT_EQ(latch.for_leave(fresh).position, 4);

    latch.latched = true;
    latch.result.position = 1;
    latch.result.dirt = 0.2;
    menu::flow::GameResult left = latch.for_leave(fresh);
    EXPECT_EQ(left.position, 1);
    EXPECT_EQ(left.dirt, 0.5);
    EXPECT_TRUE(left.skip_round);
    EXPECT_EQ(left.condition_count, 99);
    // A negative dirt in the fresh result is not taken over, and the latched value stays.
    fresh.dirt = -1;
    EXPECT_EQ(latch.for_leave(fresh).dirt, 0.2);
}

TEST(ResultLatch, ANoticeTakesTheFreshFinishIntoTheLatchedResult) {
    RaceResultLatch latch;
    latch.latched = true;
    // Code and medal have to survive from the latched result, while the finish, place, time and
    // standings come from the fresh one. Place 0 here against 2 there shows which side was used.
    latch.result.code = "LC03";
    latch.result.medal = 1;
    latch.result.position = 0;
    menu::flow::GameResult fresh;
    fresh.finished = true;
    fresh.position = 2;
    fresh.time = 71.5;
    fresh.standings = {3, -1};
    const menu::flow::GameResult noticed = latch.with_finish(fresh);
    EXPECT_EQ(noticed.code, "LC03");
    EXPECT_EQ(noticed.medal, 1);
    EXPECT_TRUE(noticed.finished);
    EXPECT_EQ(noticed.position, 2);
    EXPECT_EQ(noticed.time, 71.5);
    EXPECT_EQ(noticed.standings, (std::vector<int>{3, -1}));
}

TEST(QuickRules, ActionsAndItems) {
    EXPECT_EQ(quick_menu_action("qm_try_again"), QuickAction::start);
    EXPECT_EQ(quick_menu_action("qm_start"), QuickAction::start);
    EXPECT_EQ(quick_menu_action("qm_no"), QuickAction::no);
    EXPECT_EQ(quick_menu_action("qm_unknown"), QuickAction::none);

    QuickMenuItems items;
    items.after_run(RunKind::licence, false, false, false);
    EXPECT_FALSE(items.enabled("replay"));
    EXPECT_FALSE(items.enabled("save_replay"));
    // This is the same object as above: a later run can switch an item back on, so items disabled
    // by earlier runs must not pile up.
    items.after_run(RunKind::licence, true, true, false);
    EXPECT_TRUE(items.enabled("replay"));
    EXPECT_TRUE(items.enabled("save_ghost"));
    EXPECT_TRUE(items.enabled("data_logger"));
    // A name that the rules do not know counts as enabled.
    EXPECT_TRUE(items.enabled("anything"));

    QuickMenuItems champion;
    champion.after_run(RunKind::championship_race, true, false, true);
    EXPECT_FALSE(champion.enabled("exit"));
    EXPECT_FALSE(champion.enabled("save_game"));

    QuickMenuItems visited;
    visited.visit(RunKind::time_trial, true, false);
    EXPECT_FALSE(visited.enabled("setting"));
    visited.visit(RunKind::plain_race, true, false);
    EXPECT_TRUE(visited.enabled("load_setting"));
    visited.visit(RunKind::career_race, false, true);
    EXPECT_FALSE(visited.enabled("free_session"));
}

TEST(QuickRules, WhatFollowsARun) {
    EXPECT_EQ(post_run(RunKind::plain_race, {true, 0, false}), (PostRun{true, false, true}));
    // Coming second instead of first clears only the first field in a plain race, while a career
    // race below keeps it even at place 5.
    EXPECT_EQ(post_run(RunKind::plain_race, {true, 1, false}), (PostRun{false, false, true}));
    EXPECT_EQ(post_run(RunKind::licence, {true, 0, true}), (PostRun{false, true, false}));
    EXPECT_EQ(post_run(RunKind::career_race, {true, 5, false}), (PostRun{true, false, true}));
    EXPECT_EQ(post_run(RunKind::unscored, {true, 0, true}), PostRun{});
    EXPECT_EQ(menu_backdrop(RunKind::free_run, 7), 1);
    EXPECT_EQ(menu_backdrop(RunKind::licence, 7), 2);
    // Of the four kinds tried here, only the free session uses the number passed in; the others
    // have a fixed backdrop.
    EXPECT_EQ(menu_backdrop(RunKind::free_session, 7), 7);
    EXPECT_EQ(menu_backdrop(RunKind::plain_race, 7), 0);
    EXPECT_TRUE(replay_over(PlayMode::watched, true));
    EXPECT_FALSE(replay_over(PlayMode::behind_menu, true));
    EXPECT_TRUE(pause_exit_finishes({RunKind::machine_test, true, false, 0, 2}));
    // This differs from the call above only in the last value, 0.5 instead of 2, and that alone
    // decides whether leaving counts as a finish.
    EXPECT_FALSE(pause_exit_finishes({RunKind::machine_test, true, false, 0, 0.5f}));
    EXPECT_TRUE(pause_exit_finishes({RunKind::free_run, false, false, 1, 0}));
    EXPECT_FALSE(pause_exit_finishes({RunKind::free_run, false, true, 1, 0}));
    EXPECT_EQ(exit_finish_overlay_delay({RunKind::machine_test}), 0.1);
    EXPECT_EQ(exit_finish_overlay_delay({RunKind::plain_race}), 5.0);
}

TEST(QuickRules, ResultListsAndPractice) {
    const std::vector<ResultRow> rows = {{"A", "1'00.000", true, -1, ""},
                                         {"B", "+1 lap", false, 0, ""}};
    const auto masked = result_menu_list(ResultList::masked, false, rows, std::nullopt);
    EXPECT_EQ(masked[0].name, "---");
    EXPECT_EQ(masked[1].time, kBlankMenuTime);
    // The player's mark is cleared along with the names and times, or the masked row would still
    // give the place away.
    EXPECT_FALSE(masked[0].player);
    EXPECT_EQ(result_menu_list(ResultList::masked, true, rows, std::nullopt), rows);
    const std::vector<ResultRow> kept = {{"K", "", false, 3, ""}};
    // The championship list shows the kept rows and ignores those of this race.
    EXPECT_EQ(result_menu_list(ResultList::championship, false, rows, kept), kept);

    const std::uint32_t times[] = {5000, 4000, 5000};
    // The grid holds indices with the shortest time first; the two times of 5000 stay in index
    // order.
    EXPECT_THAT(practice_grid(times), ElementsAre(1, 0, 2));
    EXPECT_TRUE(practice_regrids(times));
    const std::uint32_t none[] = {359999999, 4000};
    // Entry 0 is the player's. Without a time there the grid is not redone, even though the other
    // car has one.
    EXPECT_FALSE(practice_regrids(none));
    std::vector<ResultRow> listed = {
        {"P", "", true, -1, ""}, {"O", "", false, 1, ""}, {"X", "", false, 7, ""}};
    // The player's row reads times[0], and a row with car 1 reads times[2], because the player's
    // entry comes first; times[1] would show as 0'04.000. Car 7 would need times[8], past the end,
    // so its time is blank.
    practice_list_times(listed, times);
    EXPECT_EQ(listed[0].time, "0'05.000");
    EXPECT_EQ(listed[1].time, "0'05.000");
    EXPECT_EQ(listed[2].time, kBlankMenuTime);
}

}  // namespace
}  // namespace trov::race
