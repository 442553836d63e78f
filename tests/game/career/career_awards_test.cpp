// What a race and a licence earn the player: trophies for the podium alone, and the entry that
// the licence's own eight tests open.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace trov::game
