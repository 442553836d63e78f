// What a race and a licence earn the player: trophies for the podium alone, and the entry that
// the licence's own eight tests open.

#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "game/career/zv_mode.h"
#include "game/state/license_names.h"
#include "tests/game/sample_career_data.h"

namespace trov::game {
namespace {

// A beginner race that pays prize money down the field and presents it after the race.
constexpr const char* kPrizeRace = "G_e_sun_0001";
// An amateur cup for stock cars that asks for licence B.
constexpr const char* kLicenceBCup = "G_n_cup_0001";

TEST(CareerAwards, OnlyThePodiumWinsATrophyAndEachPlaceItsOwn) {
    std::set<std::uint32_t> podium_marks;
    for (std::int32_t place = 0; place < 6; ++place) {
        SCOPED_TRACE(place);
        ZvMode mode(test::sample_career_data());
        const std::int64_t credits = mode.state.credits;
        const Award award = mode.results.record_race(kPrizeRace, place);
        ASSERT_GT(award.money, 0);
        EXPECT_EQ(mode.state.credits, credits + award.money);
        EXPECT_EQ(mode.state.races, 1u);
        EXPECT_EQ(mode.state.wins, place == 0 ? 1u : 0u);
        const bool podium = place < 3;
        EXPECT_EQ(mode.state.trophies, podium ? 1u : 0u);
        ASSERT_NE(mode.state.trophy_set, 0u);
        if (podium) {
            podium_marks.insert(mode.state.trophy_set);
        } else {
            // Every place below the podium is marked alike, and apart from each podium place.
            ZvMode fourth(test::sample_career_data());
            fourth.results.record_race(kPrizeRace, 3);
            EXPECT_EQ(mode.state.trophy_set, fourth.state.trophy_set);
            EXPECT_FALSE(podium_marks.contains(mode.state.trophy_set));
        }
    }
    EXPECT_EQ(podium_marks.size(), 3u);
}

TEST(CareerAwards, EachPrizeGradeAndPodiumPlaceHasATrophyMarkOfItsOwn) {
    // The save's record of prize-race podiums: one mark for each of the four prize grades' three
    // places, together its first twelve marks.
    ZvMode mode(test::sample_career_data());
    std::uint32_t all = 0;
    for (std::int32_t grade = 5; grade <= 8; ++grade) {
        for (std::int32_t place = 0; place < 3; ++place) {
            mode.state.trophy_set = 0;
            EventRules rules;
            rules.grade = grade;
            mode.results.note_race_prize(rules, place, 1000);
            EXPECT_EQ(std::popcount(mode.state.trophy_set), 1) << grade << " " << place;
            EXPECT_EQ(all & mode.state.trophy_set, 0u) << grade << " " << place;
            all |= mode.state.trophy_set;
        }
    }
    EXPECT_EQ(all, 0xFFFu);
}

/// A career in a stock car that is entered in the beginners' championship of three rounds.
class Championship : public testing::Test {
protected:
    Championship() : mode(test::sample_career_data()) {
        mode.state.credits = 1000000;
        EXPECT_EQ(mode.garage.buy_car("arden_coupe_99", 0), 0);
        EXPECT_TRUE(mode.results.start_championship("G_e_spr_0501"));
    }

    ZvMode mode;
};

TEST_F(Championship, TheChampionIsPaidTheBonusAndWinsATrophyOfTheSeason) {
    const std::int64_t credits = mode.state.credits;
    std::int64_t prizes = 0;
    Award last;
    for (int round = 0; round < 3; ++round) {
        last = mode.results.record_round(0, {});
        prizes += last.money - last.bonus;
    }
    EXPECT_TRUE(last.season_over);
    ASSERT_TRUE(last.champion);
    EXPECT_GT(last.bonus, 0);
    EXPECT_EQ(mode.state.credits, credits + prizes + last.bonus);
    EXPECT_EQ(mode.state.prize_money, prizes + last.bonus);
    // Three wins of prize races and the season's own.
    EXPECT_EQ(mode.state.trophies, 4u);
    EXPECT_EQ(mode.state.wins, 3u);
}

TEST_F(Championship, APlayerLevelWithAnOpponentOnPointsIsNoChampion) {
    // Points 10, 6, 4, 3, 2, 1 by place: the player and opponent 1 end on 19 points each.
    mode.results.record_round(0, {0, 1, 2, 3, 4, 5});
    mode.results.record_round(3, {1, 2, 3, 0, 4, 5});
    const Award last = mode.results.record_round(1, {5, 0, 4, 1, 3, 2});
    EXPECT_TRUE(last.season_over);
    EXPECT_FALSE(last.champion);
    EXPECT_EQ(last.standing, 1);
    EXPECT_EQ(last.bonus, 0);
}

TEST_F(Championship, APlayerWhoDidNotFinishScoresNothingWhereverTheOrderPutsThem) {
    mode.results.record_round(-1, {0, 1, 2, 3, 4, 5});
    EXPECT_EQ(mode.state.championship.points[0], 0);
    EXPECT_GT(mode.state.championship.points[1], 0);
}

/// A career in a stock car that holds every medal of the licences in `held` and none other.
class Licences : public testing::Test {
protected:
    Licences() : mode(test::sample_career_data()) {
        mode.state.credits = 1000000;
        EXPECT_EQ(mode.garage.buy_car("arden_coupe_99", 0), 0);
    }

    Check entry_holding(std::initializer_list<License> held) {
        for (LicenseResult& test : mode.state.licenses) {
            test = {static_cast<std::int32_t>(Medal::none), -1.0};
        }
        for (const License licence : held) {
            const auto first = static_cast<std::size_t>(licence) * kLicenseTests;
            for (std::size_t test = 0; test < kLicenseTests; ++test) {
                mode.state.licenses[first + test] = {static_cast<std::int32_t>(Medal::bronze),
                                                     60.0};
            }
        }
        return mode.entry.can_enter(kLicenceBCup);
    }

    ZvMode mode;
};

TEST_F(Licences, AnEventOpensToItsOwnLicenceAlone) {
    EXPECT_EQ(entry_holding({License::b}), Check::ok);
    EXPECT_EQ(entry_holding({}), Check::license_violation);
    EXPECT_EQ(entry_holding({License::a, License::ib, License::ia, License::s, License::r}),
              Check::license_violation);

    entry_holding({License::b});
    mode.state.licenses[kLicenseTests - 1].medal = static_cast<std::int32_t>(Medal::none);
    EXPECT_EQ(mode.entry.can_enter(kLicenceBCup), Check::license_violation);
}

TEST_F(Licences, EachLicencesPageAndLastTestOpenInTurn) {
    entry_holding({});
    EXPECT_EQ(mode.licenses.highest_license(), -1);
    EXPECT_EQ(mode.licenses.can_open_license_page(0), Check::ok);
    EXPECT_EQ(mode.licenses.can_open_license_page(1), Check::no_license);
    EXPECT_EQ(mode.licenses.can_take_test("L0B0008"), Check::no_last_exam);
    EXPECT_EQ(mode.licenses.can_take_test("L0B0007"), Check::ok);

    entry_holding({License::b});
    EXPECT_EQ(mode.licenses.highest_license(), 0);
    EXPECT_EQ(mode.licenses.can_open_license_page(1), Check::ok);
    EXPECT_EQ(mode.licenses.can_open_license_page(2), Check::no_license);
    EXPECT_EQ(mode.licenses.can_take_test("L0A0001"), Check::ok);

    entry_holding({License::b, License::a, License::ib, License::ia, License::s});
    EXPECT_EQ(mode.licenses.highest_license(), static_cast<std::int32_t>(License::s));
    EXPECT_EQ(mode.licenses.can_open_license_page(4), Check::ok);
}

TEST_F(Licences, ATimeAtAMedalsLimitEarnsThatMedal) {
    const std::optional<EventRules> rules = mode.entry.rules("L0B0002");
    ASSERT_TRUE(rules);
    const struct {
        std::uint32_t ms;
        std::int32_t medal;
    } cases[] = {
        {rules->gold_ms, 0},       {rules->gold_ms + 1, 1}, {rules->silver_ms, 1},
        {rules->silver_ms + 1, 2}, {rules->bronze_ms, 2},   {rules->bronze_ms + 1, -1},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(mode.licenses.judge("L0B0002", true, each.ms / 1000.0), each.medal) << each.ms;
    }
}

TEST_F(Licences, ALicenceIsObtainedOnceAndItsPrizesComeWithAGoldRun) {
    entry_holding({});
    Award award;
    for (int test = 1; test <= kLicenseTests; ++test) {
        award = mode.licenses.record_license_medal("L0B000" + std::to_string(test), 0, 60.0);
    }
    EXPECT_TRUE(award.license_obtained);
    EXPECT_TRUE(award.all_gold);
    EXPECT_TRUE(award.prizes_given);

    const Award again = mode.licenses.record_license_medal("L0B0008", 0, 59.0);
    EXPECT_FALSE(again.license_obtained);
    EXPECT_FALSE(again.all_gold);
    EXPECT_TRUE(again.notices.empty());
    const Award silver = mode.licenses.record_license_medal("L0B0003", 1, 58.0);
    EXPECT_FALSE(silver.license_obtained);
    EXPECT_FALSE(silver.prizes_given);
}

}  // namespace
}  // namespace trov::game
