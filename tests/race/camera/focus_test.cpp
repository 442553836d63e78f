/*
 * Checks how a ReplayFocus singles out cars worth watching from a field of positions. A test calls
 * begin, in two cases reset_interest, then steps the cars many times, because pairings and
 * proposals appear after counters inside the focus have run, not on the first step. The queries
 * read what the last step left.
 */
#include <gtest/gtest.h>

#include "race/camera/direction/replay_focus.h"

namespace trov::race {
namespace {

std::vector<ReplayFocus::Car> column(int count, float gap) {
    std::vector<ReplayFocus::Car> cars;
    for (int i = 0; i < count; ++i) {
        // Later cars stand further along -z: with gap 5, car 2 is at z -10.
        cars.push_back({.x = 0, .y = 0, .z = -gap * i, .place = i});
    }
    return cars;
}

TEST(ReplayFocus, CarsThatRunTogetherBecomeABattle) {
    ReplayFocus focus;
    focus.begin();
    const std::vector<ReplayFocus::Car> cars = column(3, 5);
    focus.reset_interest(0, ReplayFocus::automatic, cars, 42);
    for (int i = 0; i < 40; ++i) {
        focus.step(cars, 0, ReplayFocus::automatic, true, true);
        EXPECT_EQ(focus.battle(0), 0) << "the first 40 steps only count the holds down";
    }
    EXPECT_TRUE(focus.relation(0, 1));
    EXPECT_FALSE(focus.relation(0, 2)) << "10 m apart is not near";
    int paired_at = -1;
    // Stops at the first step that gives the middle car a partner; paired_at stays -1 if 600 steps
    // bring none.
    for (int i = 0; i < 600 && paired_at < 0; ++i) {
        focus.step(cars, 0, ReplayFocus::automatic, true, true);
        if (focus.partner(1) >= 0) {
            paired_at = i;
        }
    }
    EXPECT_GE(paired_at, 0);
    EXPECT_GE(focus.battle(1), 2);

    // Driving apart ends it.
    std::vector<ReplayFocus::Car> apart = cars;
    // The middle car stays at z -5, so its neighbours are now 505 m and 495 m away, and one step
    // is enough to drop the pair.
    apart[0].z = 500;
    apart[2].z = -500;
    focus.step(apart, 0, ReplayFocus::automatic, true, true);
    EXPECT_EQ(focus.partner(1), -1);
    EXPECT_TRUE(focus.battle_changed(1));
}

TEST(ReplayFocus, ProposalsComeOnlyAfterAWhile) {
    ReplayFocus focus;
    focus.begin();
    std::vector<ReplayFocus::Car> cars = column(4, 50);
    focus.reset_interest(3, ReplayFocus::top, cars, 7);
    int proposed_at = -1;
    for (int i = 1; i <= 1801 && proposed_at < 0; ++i) {
        focus.step(cars, 3, ReplayFocus::top, true, true);
        if (focus.pending_ready()) {
            proposed_at = i;
        }
    }
    EXPECT_GT(proposed_at, 240);
    EXPECT_LE(proposed_at, 1801);
    EXPECT_EQ(focus.pending(), 0) << "the leader";
    EXPECT_EQ(focus.take_pending(4), 0);
    EXPECT_FALSE(focus.pending_ready());
}

TEST(ReplayFocus, IndexesOutsideTheFieldReadEmpty) {
    ReplayFocus focus;
    focus.begin();
    // Steps wrap within the count: 0 - 1 of 5 gives 4, and 4 + 1 gives 0. A count of 0 yields 0.
    EXPECT_EQ(ReplayFocus::next_car(0, -1, 5), 4);
    EXPECT_EQ(ReplayFocus::next_car(4, 1, 5), 0);
    EXPECT_EQ(ReplayFocus::next_car(3, 1, 0), 0);
    EXPECT_EQ(focus.partner(40), -1);
    EXPECT_EQ(focus.battle(40), 0);
    EXPECT_EQ(focus.hold(40), 0);
    EXPECT_EQ(focus.score(-1), 0);
    const std::vector<ReplayFocus::Car> alone = column(1, 0);
    for (int i = 0; i < 400; ++i) {
        focus.step(alone, 0, ReplayFocus::automatic, true, true);
    }
    EXPECT_EQ(focus.partner(0), -1);
}

}  // namespace
}  // namespace trov::race
