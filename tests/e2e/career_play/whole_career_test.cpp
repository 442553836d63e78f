// A whole career played through the sample disc's own menus by the real program: a new game, a
// car bought from the starting credits, one race driven for real, every licence, every series
// and championship of every league, the open race, the arcade at its hardest, a part, a save, a
// restart that plays it and the car wash. After each step the save must hold what the career's
// rules give for the games that the menus asked for, each counted once.

#include <gmock/gmock.h>

#include <algorithm>

#include "game/shop/shop_items.h"
#include "tests/e2e/career_play/career_play.h"

namespace trov::test {
namespace {

using game::GameState;
using game::ZvMode;
using testing::ElementsAreArray;
using testing::HasSubstr;

/// Picks the item `count` down a series page, enters its race and waits for the race's end.
std::string race_script(int count) {
    return presses("down", count) + "ok,wait:30,ok,wait:300";
}

/// The same for a race whose prize money is counted into the credits on a page of its own, which
/// waits for its OK.
std::string paid_race_script(int count) {
    return presses("down", count) + "ok,wait:30,ok,wait:400,ok,wait:100";
}

/// Every test of a licence page in turn: the page comes back with the test just run in focus.
std::string licence_script() {
    std::string script = "ok,wait:100";
    for (int test = 2; test <= 8; ++test) {
        script += ",down,wait:10,ok,wait:100";
    }
    return script;
}

/// A single race of the arcade at its hardest level, on the course `course` right of the first,
/// with the first class and car, automatic gearbox and the tyres offered.
std::string hard_arcade_script(int course) {
    return "ok,wait:60," + presses("down", 2) + "ok,wait:60," + presses("right", course) +
           "ok,wait:60,ok,wait:60,ok,wait:60,ok,wait:60,ok,wait:60,wait:300";
}

/// The codes of the games, in order.
std::vector<std::string> codes(const std::vector<StartedGame>& games) {
    std::vector<std::string> list;
    for (const StartedGame& game : games) {
        list.push_back(game.code);
    }
    return list;
}

/// The medal of every licence test.
std::vector<std::int32_t> medals(const GameState& state) {
    std::vector<std::int32_t> list;
    for (const game::LicenseResult& test : state.licenses) {
        list.push_back(test.medal);
    }
    return list;
}

class WholeCareer : public testing::Test {
protected:
    WholeCareer() : model(disc_career_data(career.image)) {}

    /// Books a game the way the career's rules book its result: a won race unless `place` says
    /// otherwise (1 is first).
    void book(const StartedGame& game, int place = 1) {
        if (game.action == "go_license") {
            model.licenses.record_license_medal(game.code, 0, kFakeRaceSeconds);
        } else if (game.action == "single_race") {
            model.arcade.arcade_single_race(game.code, game.course, place - 1);
        } else if (model.state.championship.in_progress()) {
            model.results.record_round(place - 1, {});
        } else {
            model.results.record_race(game.code, place - 1);
        }
    }

    /// One step: a run of the menus, which must ask for exactly these games, all won at once.
    void play(const std::string& page, const std::string& script,
              const std::vector<std::string>& games) {
        career.menus(page, script);
        std::vector<StartedGame> started = career.started();
        // A movie that a race brings (a league's ending) is no game of the career's.
        std::erase_if(started, [](const StartedGame& game) { return game.action == "movie"; });
        EXPECT_THAT(codes(started), ElementsAreArray(games)) << page << " " << script << "\n"
                                                             << career.game.log();
        for (const StartedGame& game : started) {
            book(game);
        }
    }

    /// The save holds what the rules give: money, counts, results, prizes and the garage.
    void expect_booked(const std::string& step) const {
        SCOPED_TRACE(step);
        const GameState saved = career.save();
        const GameState& rules = model.state;
        EXPECT_EQ(saved.credits, rules.credits);
        EXPECT_EQ(saved.races, rules.races);
        EXPECT_EQ(saved.wins, rules.wins);
        EXPECT_EQ(saved.prize_money, rules.prize_money);
        EXPECT_EQ(saved.trophies, rules.trophies);
        EXPECT_EQ(saved.race_best, rules.race_best);
        EXPECT_EQ(medals(saved), medals(rules));
        EXPECT_EQ(saved.arcade_best, rules.arcade_best);
        EXPECT_EQ(saved.prizes, rules.prizes);
        expect_same_garage(saved, rules);
    }

    /// The same cars from the same places; a prize drawn from several cars may be any of them.
    void expect_same_garage(const GameState& saved, const GameState& rules) const {
        ASSERT_EQ(saved.garage.size(), rules.garage.size());
        for (std::size_t i = 0; i < saved.garage.size(); ++i) {
            const game::GarageCar& car = saved.garage[i];
            EXPECT_EQ(car.origin, rules.garage[i].origin) << i;
            EXPECT_THAT(prize_candidates(rules.garage[i]), testing::Contains(car.code)) << i;
        }
        EXPECT_EQ(saved.ride, rules.ride);
    }

    /// The cars that a garage car could be: those of its prize set, or itself.
    std::vector<std::string> prize_candidates(const game::GarageCar& car) const {
        std::vector<std::string> candidates = {car.code};
        for (const game::PrizeSet& set : model.data->prize_sets) {
            if (set.name == car.origin && set.cars.size() > 1) {
                for (const game::PrizeCar& prize : set.cars) {
                    candidates.push_back(prize.label);
                }
            }
        }
        return candidates;
    }

    /// The codes of a series' races, by the catalogue of the disc.
    std::vector<std::string> series_races(const std::string& page) const {
        for (const game::RaceSeries& series : model.data->catalog.series) {
            if (series.page == page) {
                return series.events;
            }
        }
        ADD_FAILURE() << "no series " << page;
        return {};
    }

    CareerPlay career{"sample.iso"};
    ZvMode model;
};

TEST_F(WholeCareer, FromANewGameToItsCompletionKeyAndBack) {
    // A new game from the title page's "Load": its new row, the name it offers, then "Done"
    // under the keyboard, where Start takes the cursor. The career that the first visit found is
    // kept in a save of its own.
    const std::string name_it = "ok,wait:60,start,wait:10,ok,wait:60";
    career.menus("zv_mode:root", presses("down", 3) + "ok,wait:120," + name_it);
    const std::string new_game = career.save_path();
    EXPECT_THAT(new_game, testing::EndsWith("/GAME.sav"));
    ASSERT_EQ(model.state.credits, model.data->initial_credits);
    expect_booked("a new game");

    // The rally car of the first dealer, bought from those credits, is ridden at once.
    const std::string car = "arden_lark_00";
    ASSERT_EQ(model.garage.buy_car(car, 0), 0);
    career.menus("zv_mode:cd/cd_eng_arden",
                 "down,wait:10,down,wait:30,ok,wait:60,ok,wait:60,"
                 "ok,wait:60,ok,wait:90");
    EXPECT_THAT(career.game.log(), HasSubstr("vi vedu: bought "));
    expect_booked("a car bought");

    // The first race driven for real by the computer: counted once at whatever place it took.
    career.race("zv_mode:r/beginner/sun", race_script(kFirstRaceRow),
                "laps=1,auto=1,warp=200,leave=1", 300, "wait:600,ok");
    const int place = reported_place(career.game.log());
    ASSERT_GE(place, 1) << career.game.log();
    book({"go_race", "G_e_sun_0001", ""}, place);
    expect_booked("a real race");

    // Every licence, test by test.
    for (const game::LicenseCourse& licence : model.data->catalog.licenses) {
        play("zv_mode:lc/lc_" + licence.id, licence_script(), licence.tests);
        expect_booked("licence " + licence.id);
    }

    // Every series and championship of every league, and the open race that no series lists:
    // the rally car's own dirt tyres take it through the island trail.
    play("zv_mode:r/dirt/isl", race_script(kFirstRaceRow), series_races("r/dirt/isl"));
    expect_booked("r/dirt/isl");
    const std::vector<std::string> sunday = series_races("r/beginner/sun");
    for (std::size_t i = 0; i < sunday.size(); ++i) {
        play("zv_mode:r/beginner/sun", paid_race_script(kFirstRaceRow + static_cast<int>(i)),
             {sunday[i]});
        expect_booked(sunday[i]);
    }
    const std::vector<std::string> spring = series_races("r/beginner/spr");
    ASSERT_TRUE(model.results.start_championship(spring.front()));
    // Each round's prize money waits for its OK; the next round follows by itself.
    play("zv_mode:r/beginner/spr",
         presses("down", kFirstRaceRow) + "ok,wait:30,ok,wait:400,ok,wait:400,ok,wait:100", spring);
    EXPECT_FALSE(model.state.championship.in_progress());
    expect_booked("the Spring Championship");
    // The stock car cup admits no rally car: a coupe from the winnings, ridden from now on.
    const std::string coupe = "arden_coupe_99";
    model.garage.ride(model.garage.buy_car(coupe, 0));
    career.menus("zv_mode:cd/cd_eng_arden",
                 "ok,wait:30,ok,wait:60,ok,wait:60,ok,wait:60,"
                 "ok,wait:60,ok,wait:90");
    EXPECT_THAT(career.game.log(), HasSubstr("vi vedu: bought "));
    expect_booked("a second car");
    const std::vector<std::string> stock = series_races("r/amateur/cup");
    for (std::size_t i = 0; i < stock.size(); ++i) {
        play("zv_mode:r/amateur/cup", paid_race_script(kFirstRaceRow + static_cast<int>(i)),
             {stock[i]});
        expect_booked(stock[i]);
    }
    // The amateur league is complete: its ending follows the last race.
    EXPECT_TRUE(model.results.league_complete("amateur"));
    EXPECT_THAT(career.game.log(), HasSubstr("course=stream/ending_long_full.pss"));
    play("zv_mode:r/pro/gt", race_script(kFirstRaceRow), series_races("r/pro/gt"));
    expect_booked("r/pro/gt");

    // The arcade's single races at their hardest, on every course: each win opens the next.
    const auto courses = static_cast<int>(model.data->arcade_courses.at("SINGLE_RACE").size());
    for (int course = 0; course < courses; ++course) {
        career.menus("arcade:ar/top", hard_arcade_script(course));
        const std::vector<StartedGame> started = career.started();
        ASSERT_EQ(started.size(), 1u) << course;
        EXPECT_EQ(started[0].action, "single_race");
        book(started[0]);
        expect_booked("arcade " + started[0].course);
    }

    // The last race completes the career: its completion key's prize comes with it.
    play("zv_mode:r/open", race_script(0), {"G_x_opn_0001"});
    EXPECT_EQ(model.records.completion(), 1.0f);
    EXPECT_TRUE(model.state.prizes.contains("achieve_complete"));
    expect_booked("the open race");

    // A part from the tune shop, bought and kept in its box.
    const std::optional<game::ShopItem> muffler = game::shop_item("muf_sports");
    ASSERT_TRUE(muffler);
    ASSERT_TRUE(model.workshop.buy_part(muffler->goods));
    career.menus("zv_mode:ts/ts_parts", "ok,wait:30,down,wait:10,ok,wait:60");
    expect_booked("a part bought");

    // Saved in a new save of its own from the title page's "Save": its new row left of the save
    // in play, and the name it offers.
    career.menus("zv_mode:root", presses("down", 4) + "ok,wait:120,left,wait:10," + name_it);
    const std::string saved_as = career.save_path();
    EXPECT_NE(saved_as, new_game);
    EXPECT_THAT(career.game.log(), HasSubstr("vi vedu: saved " + saved_as));
    expect_booked("saved");

    // A restart plays that save, and what happens next goes on from it: the car wash.
    model.workshop.wash();
    career.menus("zv_mode:hm/hm", "down,wait:10,ok,wait:60");
    EXPECT_THAT(career.game.log(), HasSubstr("vi vedu: loaded " + saved_as));
    EXPECT_EQ(career.save_path(), saved_as);
    expect_booked("the car wash after a restart");
}

}  // namespace
}  // namespace trov::test
