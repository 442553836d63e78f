// The result lists of a race: names, times, the player's highlight and the points pages.

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/results/menu_time.h"
#include "race/menus/results/result_texts.h"
#include "race/screen/results/championship.h"
#include "race/screen/results/result_rows.h"
#include "race/screen/results/result_rows_cache.h"
#include "sample/cars/catalogue.h"
#include "sample/cars/database.h"
#include "sample/text/kanji.h"
#include "tests/race/screen/fake_field.h"
#include "text/codec.h"

namespace trov::race_screen {
namespace {

using Standing = race::RaceField::Standing;

// Turns a race's standings into the rows that the result panel and menu show, and checks their
// names, times, points and order. The fixture joins two opponents, a player and the sample car
// database into one ResultRowsSource, which tests then alter. In standings and rows alike, car -1
// is the player and 0 upwards are the opponents, while lists of points put the player first, so
// car n is at index n + 1. The later tests cover the end of a championship and a cache that must
// match freshly built rows after every change.
struct Race {
    Race() {
        // An opponent's number in the standings indexes these labels. The first is missing from
        // the database on purpose; the second is a sample car, which has not finished.
        field.cars.labels_ = {"mystery_car", sample::sample_cars()[1].label};
        field.standings_ = {{0, true, 90.5, 3, 0}, {-1, true, 91.25, 3, 0}, {1, false, 0, 2, 0}};
        // The source points at members of this same object, so a copied Race would read the first
        // one's field and database.
        source.field = &field;
        source.database = &database;
        source.player_label = sample::sample_cars()[0].label;
        source.player_name = "Player car";
    }
    data::CarDatabase database = sample::sample_database().load();
    test::FakeField field;
    ResultRowsSource source;
};

TEST(ResultRows, NamesTimesAndThePlayersRow) {
    Race race;
    const std::vector<race::ResultRow> rows = result_rows(race.source, false);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "mystery_car");  // an unknown label stands as it is
    EXPECT_EQ(rows[0].time, " " + race::menu_time_text(90.5));
    EXPECT_EQ(rows[1].name, "Player car");
    EXPECT_TRUE(rows[1].player);
    EXPECT_EQ(rows[1].car, -1);
    // The gap to the leader is 91.25 - 90.5 = 0.75 s. It is passed as 750 in an unsigned integer,
    // because menu_time_text takes whole numbers as milliseconds and a double as seconds.
    EXPECT_EQ(rows[1].time, "+" + race::menu_time_text(std::uint32_t{750}));
    EXPECT_EQ(rows[2].time, "Running...");
    EXPECT_FALSE(rows[2].player);

    // With two players no single row is the player's own, so the highlight goes.
    race.source.two_player = true;
    EXPECT_FALSE(result_rows(race.source, false)[1].player);

    // The menu's list gives each finisher a full time instead of a gap, and a blank time to a car
    // still running.
    const std::vector<race::ResultRow> menu = result_menu_rows(race.source);
    EXPECT_EQ(menu[1].time, race::menu_time_text(91.25));
    EXPECT_EQ(menu[2].time, race::kBlankMenuTime);
}

TEST(ResultRows, OnlineEveryPlayerShowsByName) {
    Race race;
    // Names are looked up by opponent number, and an empty one falls back to the name of the car.
    race.source.online_names = {"Kai", ""};  // the second opponent is a CPU car
    race.source.online_own_name = "Alice";
    for (const bool panel : {false, true}) {
        const std::vector<race::ResultRow> rows = result_rows(race.source, panel);
        EXPECT_EQ(rows[0].name, "Kai");
        EXPECT_EQ(rows[1].name, "Alice");  // not the car, which the panel shows offline
        EXPECT_TRUE(rows[1].player);
        EXPECT_EQ(rows[2].name,
                  race::result_car_name(race.database, sample::sample_cars()[1].label, panel));
    }
}

// A player's name is coded with the disc's JIS table, so its kanji show as they are; a character
// that the game cannot write still becomes '?'.
TEST(ResultRows, OnlineNamesKeepTheirKanji) {
    Race race;
    const text::JisTable jis = text::JisTable::parse(sample::write_jis_table());
    race.source.jis = &jis;
    race.source.online_names = {"山日", ""};
    race.source.online_own_name = "三車\u4E99";
    const std::vector<race::ResultRow> rows = result_rows(race.source, false);
    EXPECT_EQ(rows[0].name, text::encode_game_text(U"山日", &jis));
    // Rows hold names in the game's own encoding, so they are turned back into UTF-8 for the
    // comparison. The same table must serve both ways.
    EXPECT_EQ(text::game_text_to_utf8(rows[0].name, &jis), "山日");
    EXPECT_EQ(text::game_text_to_utf8(rows[1].name, &jis), "三車?");
}

TEST(ResultRows, ASoloRunIsOneRow) {
    // No field is set, so the single row is made from the player's name and best lap, and its time
    // lacks the leading space that a race leader's has.
    ResultRowsSource solo;
    solo.player_name = "Me";
    solo.best_lap = 61.5;
    const std::vector<race::ResultRow> rows = result_rows(solo, true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].player);
    EXPECT_EQ(rows[0].time, race::menu_time_text(61.5));
}

TEST(ResultRows, PointsPages) {
    Race race;
    // The points held before the round are 5 for the player, 0 for opponent 0 and 20 for opponent
    // 1. With no points table given, places bring 10, 6 and 4.
    const ChampionshipPoints points{{5, 0, 20}, {}, "US"};
    const std::vector<race::ResultRow> gained = result_panel_rows(race.source, 1, points);
    EXPECT_EQ(gained[0].time, "+10pts");
    EXPECT_EQ(gained[2].time, "+4pts");
    // Totals: the player 5 + 6, opponent 0 with 10, opponent 1 with 20 + 4.
    const std::vector<race::ResultRow> totals = result_panel_rows(race.source, 2, points);
    // The totals page sorts by sum, not by finish: 24, 11 and 10 put the car that came last on
    // top.
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[0].car, 1);
    EXPECT_EQ(totals[0].time, " 24pts");
    EXPECT_EQ(totals[1].car, -1);
    EXPECT_EQ(totals[2].car, 0);
}

}  // namespace
}  // namespace trov::race_screen

namespace trov::race_screen {
namespace {

TEST(Championship, SessionAndPointsTexts) {
    EXPECT_EQ(session_text(3, {}), "#3 Race");
    std::vector<race::ResultRow> rows = {
        {"a", "", false, -1, {}}, {"b", "", false, 0, {}}, {"c", "", false, 4, {}}};
    // Car -1 reads index 0 and car 0 reads index 1. Car 4 would read index 5, beyond the two
    // points given, and gets 0. Both 0 and 1 take the singular "pt".
    fill_row_points(rows, {1, 12}, {});
    EXPECT_EQ(rows[0].points, "1 pt");
    EXPECT_EQ(rows[1].points, "12 pts");
    EXPECT_EQ(rows[2].points, "0 pt");
}

TEST(Championship, TheLastRoundsEndByThePointsItBrings) {
    struct Case {
        const char* what;
        std::vector<int> before;  ///< the player's, then the two opponents'
        bool finished;
        ChampionshipEnd end;
        const char* text;
    };
    // The player finishes second, between opponent 1 and opponent 0: 6 points against 10 and 4.
    const std::vector<race::ResultRow> rows = {
        {"a", "", false, 1, {}}, {"p", "", true, -1, {}}, {"b", "", false, 0, {}}};
    // Sums for player, opponent 0 and opponent 1: 20 + 6 = 26 against 34 and 10 is second; 17
    // against 16 and 15 wins; 20 against 20 and 10 is level, which ranks the player behind. In the
    // unfinished run the player stays at 10, below the 12 and 5 + 10 = 15 of the others.
    const Case cases[] = {
        {"ahead by more than the round gives",
         {20, 30, 0},
         true,
         {1, false},
         "The series is over: 2nd on points."},
        {"the round's points take the title",
         {11, 12, 5},
         true,
         {0, true},
         "Champion! The series is over."},
        {"level on points wins no title",
         {14, 16, 0},
         true,
         {1, false},
         "The series is over: 2nd on points."},
        {"a run left unfinished scores nothing",
         {10, 12, 5},
         false,
         {2, false},
         "The series is over: 3rd on points."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChampionshipEnd end = championship_end(rows, c.before, {}, c.finished);
        // The place is zero-based, so place 1 reads as "2nd" in the text.
        EXPECT_EQ(end.place, c.end.place);
        EXPECT_EQ(end.champion, c.end.champion);
        EXPECT_EQ(championship_end_text(end), c.text);
    }
}

/// Each row's name and time, to compare lists.
std::vector<std::pair<std::string, std::string>> texts(const std::vector<race::ResultRow>& rows) {
    std::vector<std::pair<std::string, std::string>> all;
    for (const race::ResultRow& row : rows) {
        all.emplace_back(row.name, row.time);
    }
    return all;
}

TEST(ResultRows, CachedRowsFollowTheirNamesAndPointsAsWellAsTheStandings) {
    Race race;
    ChampionshipPoints points{{5, 0, 20}, {}, "US"};
    ResultRowsCache cache;
    // Builds the expected rows without the cache; a negative page stands for the plain list with
    // times. It reads race and points by reference, so it follows each change made below.
    const auto fresh = [&](int page) {
        return texts(page < 0 ? result_rows(race.source, true)
                              : result_panel_rows(race.source, page, points));
    };
    EXPECT_EQ(texts(cache.rows(race.source, 0, points)), fresh(0));
    // A restart in another car whose race ends in the same standings.
    race.source.player_label = sample::sample_cars()[2].label;
    // Row 1 is the player's. The standings are unchanged here, so a cache that compared those
    // alone would still give the old car's name.
    const std::string named = texts(cache.rows(race.source, 0, points))[1].first;
    EXPECT_EQ(named, race::result_car_name(race.database, race.source.player_label, true));
    race.source.online_names = {"Kai", ""};
    EXPECT_EQ(texts(cache.rows(race.source, 0, points)), fresh(0));
    // The totals page of a round whose points before it are others.
    EXPECT_EQ(texts(cache.rows(race.source, 2, points)), fresh(2));
    // The player's total becomes 40 + 6 = 46 and moves to the top, so stale rows would differ in
    // order as well as in text.
    points.before = {40, 0, 0};
    EXPECT_EQ(texts(cache.rows(race.source, 2, points)), fresh(2));
    // The standings still count, and so does the page.
    race.field.standings_[2] = {1, true, 95.0, 3, 0};
    // Opponent 1 has now finished, so its "Running..." must give way to a time.
    EXPECT_EQ(texts(cache.rows(race.source, -1, points)), fresh(-1));
    EXPECT_EQ(texts(cache.rows(race.source, 1, points)), fresh(1));
}

}  // namespace
}  // namespace trov::race_screen
