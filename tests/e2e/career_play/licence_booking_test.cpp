// Licence tests passed with the computer at the wheel, from each sample disc's own licence pages
// by the real program: a clean lap within the gold time earns gold, and the career books that
// medal once, paying nothing for it; a licence won in gold brings its prize car once.

#include <gmock/gmock.h>

#include <regex>

#include "tests/e2e/career_play/career_play.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

/// The computer drives the test; the run is left once it is over.
constexpr const char* kAutoRun = "auto=1,warp=150,leave=1";
constexpr int kFrames = 500;

struct LicenceEnd {
    std::string code;
    double seconds = -1;
    int medal = -2;
};

/// The licence test's end as the race logs it; a code of its own when none was logged.
LicenceEnd licence_end(const std::string& log) {
    static const std::regex kEnd("Licence (\\S+): finished in ([0-9.]+) s, medal (-?[0-9])");
    std::smatch match;
    if (!std::regex_search(log, match, kEnd)) {
        return {.code = "no licence end"};
    }
    return {match[1], std::stod(match[2]), std::stoi(match[3])};
}

std::ptrdiff_t count_of(const std::string& log, const std::string& text) {
    std::ptrdiff_t count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
        ++count;
    }
    return count;
}

TEST(LicenceBooking, LicenceBDrivenByTheComputerIsWonInGoldAndBookedOnce) {
    const CareerPlay career("sample.iso");
    game::ZvMode model(disc_career_data(career.image));
    constexpr int kTests = 8;
    for (int test = 1; test <= kTests; ++test) {
        SCOPED_TRACE(test);
        // The test on the licence page, which opens on the first, then the test page's Start.
        career.race("zv_mode:lc/lc_b",
                    "wait:30," + presses("down", test - 1) + "cross,wait:60,cross,wait:60",
                    kAutoRun, kFrames);
        const std::string log = career.game.log();
        const LicenceEnd end = licence_end(log);
        ASSERT_EQ(end.code, "L0B000" + std::to_string(test)) << log;
        EXPECT_EQ(end.medal, 0) << log;
        EXPECT_EQ(count_of(log, "license result posted: " + end.code), 1) << log;
        EXPECT_EQ(count_of(log, "vi vedu: license " + end.code + " gold saved"), 1) << log;
        EXPECT_THAT(log, Not(HasSubstr("FAIL")));
        model.licenses.record_license_medal(end.code, 0, end.seconds);
        const game::GameState saved = career.save();
        EXPECT_EQ(saved.licenses, model.state.licenses);
        EXPECT_EQ(saved.trophy_set, model.state.trophy_set);
        EXPECT_EQ(saved.trophy_flags, model.state.trophy_flags);
        EXPECT_EQ(saved.credits, model.state.credits);
        EXPECT_EQ(saved.prizes, model.state.prizes);
        EXPECT_EQ(saved.garage.size(), model.state.garage.size());
    }
    // The licence is held, and its all-gold prize car came once.
    EXPECT_NE(model.state.trophy_flags, 0u);
    EXPECT_EQ(model.state.garage.size(), 1u);
}

TEST(LicenceBooking, TheVexlinEditionsFirstExamDrivenByTheComputerEarnsGoldAndIsBookedOnce) {
    const CareerPlay career("sample-vexlin.iso");
    // The game page's "Licence tests", the first test, no lead car, then the exam page's Start.
    career.race("vexlin:ar/top", "ok,wait:60,ok,wait:60,ok,wait:60,cross,wait:60", kAutoRun,
                kFrames);
    const std::string log = career.game.log();
    const LicenceEnd end = licence_end(log);
    ASSERT_EQ(end.code, "LC00") << log;
    EXPECT_EQ(end.medal, 0) << log;
    EXPECT_EQ(count_of(log, "license result posted: LC00"), 1) << log;
    EXPECT_THAT(log, Not(HasSubstr("FAIL")));

    game::VexlinState model;
    model.record_license(0, 0, end.seconds);
    const game::GameState saved = career.save();
    EXPECT_TRUE(saved.vexlin.licenses == model.licenses);
    EXPECT_TRUE(saved.licenses == game::GameState{}.licenses);
}

TEST(LicenceBooking, AVexlinExamWithALeadCarIsDrivenBehindIt) {
    const CareerPlay career("sample-vexlin.iso");
    // The lead-car page opens on "without"; the item above it asks for the lead car.
    career.race("vexlin:ar/top", "ok,wait:60,ok,wait:60,up,wait:10,ok,wait:60,cross,wait:60",
                "warp=5", 200);
    EXPECT_THAT(career.game.log(), HasSubstr("Race (exact): licence (pace car), 2 cars (1 "
                                             "opponents), event LC00"));
}

}  // namespace
}  // namespace trov::test
