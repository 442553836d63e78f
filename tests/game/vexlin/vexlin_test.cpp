// The Vexlin edition's rules: keys, runs, progress, completion and the presents a result earns.

#include <gtest/gtest.h>

#include "game/vexlin/vexlin_presents.h"
#include "game/vexlin/vexlin_progress.h"
#include "game/vexlin/vexlin_release.h"

namespace trov::game {
namespace {

VexlinRules::Key key(const std::string& code, const std::string& car_class, int index) {
    // Parsing fills in only what the code itself says and leaves the car index at -1, so the class
    // and the car are set by hand. The result is used unchecked, and the code passed in must
    // therefore be well formed.
    VexlinRules::Key parsed = *VexlinRules::parse_key(code);
    parsed.car_class = car_class;
    parsed.car_index = index;
    return parsed;
}

/// Ten courses, with keys for course 3 and licence 2.
VexlinRules ten_courses() {
    VexlinRules rules;
    for (int i = 0; i < 10; ++i) {
        rules.courses.push_back("course" + std::to_string(i));
        rules.licenses.push_back("LC" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    }
    // The last two keys name the same car on purpose: the first car of CLASS_A needs both of them.
    // No other course has a key, so runs on those can earn only the general prizes.
    rules.keys = {key("C03N1", "CLASS_B", 0), key("C03H1", "CLASS_B", 1),
                  key("C02L0", "CLASS_C", 0), key("C02L1", "CLASS_C", 1),
                  key("C02N1", "CLASS_A", 0), key("C02N1_S", "CLASS_A", 0)};
    return rules;
}

TEST(VexlinRules, KeysAreParsedByTheirShape) {
    // The shape is a C, two digits for the course, a letter for the kind and one digit for the
    // level, with "_S" allowed at the end. C12L0 is thus course 12, kind L, level 0.
    const VexlinRules::Key parsed = *VexlinRules::parse_key("C12L0");
    EXPECT_EQ(parsed.course, 12);
    EXPECT_EQ(parsed.kind, 'L');
    EXPECT_EQ(parsed.level, 0);
    EXPECT_FALSE(parsed.second);
    EXPECT_EQ(parsed.car_index, -1);
    EXPECT_TRUE(VexlinRules::parse_key("C12L0_S")->second);
    // Each name breaks the shape in one place: a wrong ending, no level, a letter within the
    // course number, a wrong first letter, an unknown kind and a second level digit.
    for (const char* name : {"C12L0_X", "C12L", "C1AN1", "D12N1", "C12X1", "C12N12"}) {
        EXPECT_FALSE(VexlinRules::parse_key(name)) << name;
    }
}

TEST(VexlinRules, RunsAndRaceCodes) {
    const VexlinRules rules = ten_courses();
    // The first number of a run is 0 for a licence test and 1 to 3 for a race, and the second is
    // the test or the course. For a licence the course argument plays no part.
    EXPECT_EQ(vexlin_run(rules, "LC07", "anything"), (VexlinRun{0, 7}));
    EXPECT_EQ(vexlin_run(rules, "LCx7", ""), VexlinRun{});
    EXPECT_EQ(vexlin_run(rules, "LC7x", ""), VexlinRun{});
    // The last digit of the race's code gives the first number and the course's position in the
    // rules gives the second. Digits outside 1 to 3 and unknown courses give the default run.
    EXPECT_EQ(vexlin_run(rules, "A_roadster_0002", "course4"), (VexlinRun{2, 4}));
    EXPECT_EQ(vexlin_run(rules, "A_roadster_0004", "course4"), VexlinRun{});
    EXPECT_EQ(vexlin_run(rules, "A_roadster_0000", "course4"), VexlinRun{});
    EXPECT_EQ(vexlin_run(rules, "A_roadster_0001", "elsewhere"), VexlinRun{});
    EXPECT_EQ(vexlin_run(rules, "", "course4"), VexlinRun{});
    // The difficulty is added to the last digit, so 0001 with 2 becomes 0003. An empty code stays
    // empty.
    EXPECT_EQ(vexlin_race_code("A_x_0001", 2), "A_x_0003");
    EXPECT_EQ(vexlin_race_code("A_x_0001", 0), "A_x_0001");
    EXPECT_EQ(vexlin_race_code("", 2), "");
}

TEST(VexlinRules, CompletionCountsFourPointsACourse) {
    const VexlinRules rules = ten_courses();
    VexlinState state;
    EXPECT_EQ(vexlin_completion(rules, state), 0.0f);
    // Rules without courses must give 0 and not a division by zero.
    EXPECT_EQ(vexlin_completion(VexlinRules(), state), 0.0f);
    // Tiers 0 and 2 and a gold licence are enough for full completion. Tier 1 is never raced here
    // and takes nothing away.
    for (int i = 0; i < 10; ++i) {
        state.record_place(0, i, 0);
        state.record_place(2, i, 0);
        state.record_license(i, 0, 50.0);
    }
    EXPECT_EQ(vexlin_completion(rules, state), 1.0f);
    EXPECT_TRUE(vexlin_all_won(rules, state) && vexlin_all_won_pro(rules, state));
    EXPECT_TRUE(vexlin_all_licenses(rules, state));
}

TEST(VexlinRules, LocksAndStatuses) {
    const VexlinRules rules = ten_courses();
    VexlinState state;
    EXPECT_TRUE(vexlin_slot_locked(rules, state, "CLASS_A", 0));
    state.presents.insert("C02N1");
    EXPECT_TRUE(vexlin_slot_locked(rules, state, "CLASS_A", 0));  // a second key names it too
    state.presents.insert("C02N1_S");
    EXPECT_FALSE(vexlin_slot_locked(rules, state, "CLASS_A", 0));
    // A slot that no key names is open from the start.
    EXPECT_FALSE(vexlin_slot_locked(rules, state, "CLASS_S", 0));
    EXPECT_FALSE(vexlin_status_reached(rules, state, "MOVIE0"));
    state.presents.insert("MOVIE0");
    // This key is put among the presents although the rules don't have it, to show that holding a
    // present isn't enough: its name must also be known.
    state.presents.insert("C09N1");
    EXPECT_TRUE(vexlin_status_reached(rules, state, "MOVIE0"));
    EXPECT_FALSE(vexlin_status_reached(rules, state, "C09N1"));  // no prize set defines it
    EXPECT_TRUE(vexlin_status_reached(rules, state, "C02N1"));
}

// Keeps the order of the grants, so the tests below also check the order in which prizes are
// handed out.
std::vector<std::string> names(const std::vector<VexlinGrant>& grants) {
    std::vector<std::string> result;
    for (const VexlinGrant& grant : grants) {
        result.push_back(grant.name);
    }
    return result;
}

// A run counts its race tiers from 1, while record_place counts them from 0. The run {1, 3}
// therefore belongs to the place recorded with record_place(0, 3, 0).
TEST(VexlinPresents, WinsEarnTheirKeysByTier) {
    const VexlinRules rules = ten_courses();
    VexlinState state;
    state.record_place(1, 3, 1);
    EXPECT_TRUE(vexlin_prize_pass(rules, state, {2, 3}).empty());  // second place
    state.record_place(0, 3, 0);
    EXPECT_EQ(names(vexlin_prize_pass(rules, state, {1, 3})), std::vector<std::string>{"C03N1"});
    // A win on the highest tier adds the H key. The N key is granted again because the pass itself
    // records nothing in the state.
    state.record_place(2, 3, 0);
    EXPECT_EQ(names(vexlin_prize_pass(rules, state, {3, 3})),
              (std::vector<std::string>{"C03N1", "C03H1"}));
    // Once a key is among the presents it is no longer granted.
    state.presents.insert("C03N1");
    EXPECT_EQ(names(vexlin_prize_pass(rules, state, {3, 3})), std::vector<std::string>{"C03H1"});
    // A run of kind -1, which is no run of the edition, earns nothing even with wins on the
    // course.
    EXPECT_TRUE(vexlin_prize_pass(rules, state, {-1, 3}).empty());
}

TEST(VexlinPresents, LicenceKeysAskForAMedalOrGold) {
    const VexlinRules rules = ten_courses();
    VexlinState state;
    // Silver is enough for the level 0 key, while the level 1 key waits for gold. The N keys of
    // course 2 stay out, since a licence run doesn't earn them.
    state.record_license(2, 1, 70.0);
    EXPECT_EQ(names(vexlin_prize_pass(rules, state, {0, 2})), std::vector<std::string>{"C02L0"});
    state.record_license(2, 0, 65.0);
    EXPECT_EQ(names(vexlin_prize_pass(rules, state, {0, 2})),
              (std::vector<std::string>{"C02L0", "C02L1"}));
}

TEST(VexlinPresents, TheLastCourseWonBringsTheMovieAndTheTransferOnce) {
    const VexlinRules rules = ten_courses();
    VexlinState state;
    for (int i = 0; i < 10; ++i) {
        state.record_place(0, i, 0);
    }
    // Course 3 has been won as well, but its key isn't granted: keys go by the course of the run,
    // here 9, which has none. What remains are the prizes for having won everything.
    const std::vector<VexlinGrant> grants = vexlin_prize_pass(rules, state, {1, 9});
    EXPECT_EQ(names(grants), (std::vector<std::string>{"TRANSFER", "MOVIE0"}));
    // Recording the grants is the caller's step. Without it the next pass would hand out the same
    // prizes again.
    vexlin_set_presents(state, grants);
    EXPECT_TRUE(vexlin_prize_pass(rules, state, {1, 9}).empty());
    for (int i = 0; i < 10; ++i) {
        // Medal 2, the lowest that counts, on all ten tests is enough for this prize.
        state.record_license(i, 2, 80.0);
    }
    EXPECT_EQ(names(vexlin_prize_pass(rules, state, {0, 0})), std::vector<std::string>{"PODRACE"});
}

TEST(VexlinPresents, AtMostSixKeysAndNoStatusBeyond) {
    VexlinRules rules;
    rules.courses = {"only"};
    // Seven keys for a single course, one more than a pass may grant.
    for (int i = 1; i <= 7; ++i) {
        rules.keys.push_back(key("C00N" + std::to_string(i), "CLASS_B", i));
    }
    VexlinState state;
    state.record_place(0, 0, 0);
    // Winning the only course also means that all courses are won, which would normally bring the
    // transfer and the movie. The six keys have already filled the pass, so these and the seventh
    // key are left out.
    const std::vector<VexlinGrant> grants = vexlin_prize_pass(rules, state, {1, 0});
    EXPECT_EQ(names(grants),
              (std::vector<std::string>{"C00N1", "C00N2", "C00N3", "C00N4", "C00N5", "C00N6"}));
}

TEST(VexlinRelease, TheEuropeanReleaseDiffers) {
    RegionData european;
    european.game = GameKind::vexlin;
    european.gcf = "gameconf/vexlin_eu.gcf";
    // The second release is a copy that differs in the configuration's path alone, so any
    // difference below must come from that path.
    RegionData american = european;
    american.gcf = "gameconf/vexlin_us.gcf";
    EXPECT_EQ(vexlin_attract_steps(european).size(), 6u);
    EXPECT_EQ(vexlin_attract_steps(american).size(), 4u);
    EXPECT_EQ(vexlin_transfer_rule(european).credits, 10000000);
    EXPECT_EQ(vexlin_transfer_rule(american).credits, 1000000000);
    // The European release looks through its own region, 2, first.
    EXPECT_EQ(vexlin_transfer_regions(european), (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(vexlin_transfer_regions(american).size(), 3u);
    const VexlinSaveRule rule = vexlin_save_rule("gameconf/vexlin_eu.gcf");
    EXPECT_EQ(rule.folder.size(), 20u);
    EXPECT_EQ(rule.region, 2);
    // Of the other releases, tw shares the European icon and kr does not. A path without a region
    // gets a different folder as well.
    EXPECT_EQ(vexlin_save_rule("gameconf/vexlin_tw.gcf").icon, rule.icon);
    EXPECT_NE(vexlin_save_rule("gameconf/vexlin_kr.gcf").icon, rule.icon);
    EXPECT_NE(vexlin_save_rule("gameconf/vexlin.gcf").folder, rule.folder);
}

}  // namespace
}  // namespace trov::game
