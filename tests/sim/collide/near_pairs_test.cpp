#include "sim/collide/near_pairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace trov::sim::collide::exact {
namespace {

using ee::from_host;

F console(double value) {
    return from_host(static_cast<float>(value));
}

/// A fraction 2^-8 to 2^-26 either way, the scale at which the host tests' margins decide.
double nudge(std::mt19937& random) {
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> scale(8, 26);
    return std::ldexp(unit(random), -scale(random));
}

/// A swept box as a pass makes it: its widths are the console's differences of its ends.
void set_box(Body& body, F min_x, F max_x, F min_y, F max_y) {
    body.box_min_x = min_x;
    body.box_max_x = max_x;
    body.box_min_y = min_y;
    body.box_max_y = max_y;
    body.box_w = max_x - min_x;
    body.box_h = max_y - min_y;
}

/// How many ordered pairs a check of `NearPairs` found paired, and how many it found left out.
struct PairCounts {
    int kept = 0;
    int left_out = 0;
};

/// Asserts that `near` pairs each two of the first `count` bodies exactly where `apart` does not
/// put them apart, and counts both kinds into `counts`.
template <typename Apart>
void check_pairs(const NearPairs& near, int count, int round, Apart apart, PairCounts& counts) {
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            const bool paired = (near.row(i) >> j & 1) != 0;
            ASSERT_EQ(paired, j != i && !apart(i, j)) << round << ": " << i << ", " << j;
            counts.kept += paired;
            counts.left_out += j != i && !paired;
        }
    }
}

/// Fields of 1 to 32 boxes, from a crowd a few metres across to one spread over kilometres, some
/// boxes placed just short of, or just past, the end of another along either axis, and now and
/// then one the host cannot place.
TEST(NearPairs, OfBoxesAreThePairsTheHostDoesNotPutApart) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_real_distribution<double> size(0, 12);
    const double spreads[] = {4, 40, 400, 3000};
    PairCounts counts;
    for (int round = 0; round < 4000; ++round) {
        const int count = 1 + round % kMaxBodies;
        const double spread = spreads[(round / kMaxBodies) % 4];
        // Every fifth field's boxes are long along x and thin along y, or the other way round.
        const double long_x = round % 5 == 1 ? 1.0 / 64 : 1;
        const double long_y = round % 5 == 2 ? 1.0 / 64 : 1;
        std::vector<Body> bodies(count);
        for (Body& body : bodies) {
            const double x = spread * unit(random);
            const double y = spread * unit(random);
            set_box(body, console(x), console(x + size(random) * long_y), console(y),
                    console(y + size(random) * long_x));
        }
        for (int i = 1; i < count; i += 2) {
            Body& near = bodies[i];
            const Body& other = bodies[i - 1];
            const double width = ee::to_host(near.box_w);
            if (round % 2 == 0) {
                const double start = ee::to_host(other.box_max_x);
                const double min_x = start + nudge(random) * (width + ee::to_host(other.box_w));
                set_box(near, console(min_x), console(min_x + width), near.box_min_y,
                        near.box_max_y);
            } else {
                const double start = ee::to_host(other.box_max_y);
                const double height = ee::to_host(near.box_h);
                const double min_y = start + nudge(random) * (height + ee::to_host(other.box_h));
                set_box(near, near.box_min_x, near.box_max_x, console(min_y),
                        console(min_y + height));
            }
        }
        if (round % 7 == 3) {
            Body& odd = bodies[round % count];
            const F huge = ee::bits(0x5F800000);  // 2^64
            set_box(odd, odd.box_min_x, round % 2 ? huge : odd.box_min_x - F(1), odd.box_min_y,
                    odd.box_max_y);
        }
        HostBoxes boxes;
        for (int i = 0; i < count; ++i) {
            boxes[i] = host_box(bodies[i]);
        }
        const NearPairs near = NearPairs::of_boxes(boxes, count);
        const auto apart = [&](int i, int j) { return boxes_plainly_apart(boxes[i], boxes[j]); };
        ASSERT_NO_FATAL_FAILURE(check_pairs(near, count, round, apart, counts));
    }
    EXPECT_GT(counts.kept, 5000);
    EXPECT_GT(counts.left_out, 100000);
}

/// Fields of 1 to 32 centres, their reaches 0.5 to 8 m, from a crowd to kilometres apart, some
/// pairs within a few parts in a million of their reach, and now and then a body whose reaches the
/// host cannot compare with.
TEST(NearPairs, OfCentresAreThePairsTheHostDoesNotPutBeyondReach) {
    std::mt19937 random(23);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_real_distribution<double> reach(0.5, 8);
    const double spreads[] = {3, 30, 300, 3000};
    PairCounts counts;
    for (int round = 0; round < 4000; ++round) {
        const int count = 1 + round % kMaxBodies;
        const double spread = spreads[(round / kMaxBodies) % 4];
        // Every third field's reaches are all alike, and then its pairs near their reach lie
        // along x, where the widest reach of all decides.
        const bool alike = round % 3 == 1;
        const F reach_sq = console(std::pow(reach(random), 2));
        std::vector<Body> bodies(count);
        for (Body& body : bodies) {
            for (int j = 0; j < count; ++j) {
                body.reach_sq[j] = alike ? reach_sq : console(std::pow(reach(random), 2));
            }
            body.start.x = console(spread * unit(random));
            body.start.y = console(spread * unit(random));
        }
        for (int i = 1; i < count; i += 2) {
            const Body& other = bodies[i - 1];
            const double length = std::sqrt(ee::to_host(other.reach_sq[i])) * (1 + nudge(random));
            const double turn = alike ? (i % 4 == 1 ? 0 : 3.14159265358979) : 3.1416 * unit(random);
            bodies[i].start.x = console(ee::to_host(other.start.x) + length * std::cos(turn));
            bodies[i].start.y = console(ee::to_host(other.start.y) + length * std::sin(turn));
        }
        if (round % 5 == 2) {
            bodies[round % count].reach_sq[0] = kZero;
        }
        for (Body& body : bodies) {
            body.widest_reach_sq = widest_reach_sq(body, bodies.size());
        }
        const HostCentres centres(bodies);
        const NearPairs near = NearPairs::of_centres(centres, bodies);
        const auto apart = [&](int i, int j) { return centres.plainly_apart(bodies[i], i, j); };
        ASSERT_NO_FATAL_FAILURE(check_pairs(near, count, round, apart, counts));
    }
    EXPECT_GT(counts.kept, 5000);
    EXPECT_GT(counts.left_out, 100000);
}

// A pass finds its pairs again only when a push apart has moved a body, as refreshing it tells.
TEST(NearPairs, ARefreshTellsAMoveAlongEitherAxis) {
    std::vector<Body> bodies(2);
    bodies[1].start = {F(3), F(4), kZero, kZero};
    HostCentres centres(bodies);
    EXPECT_FALSE(centres.refresh(bodies, 1));
    bodies[1].start.y = F(5);
    EXPECT_TRUE(centres.refresh(bodies, 1));
    EXPECT_FALSE(centres.refresh(bodies, 1));
    bodies[1].start.x = F(2);
    EXPECT_TRUE(centres.refresh(bodies, 1));
    EXPECT_EQ(centres.xs()[1], 2);
    EXPECT_EQ(centres.ys()[1], 5);
}

TEST(NearPairs, ARowAfterABodyHoldsOnlyTheHigherIndices) {
    std::vector<Body> bodies(kMaxBodies);
    for (Body& body : bodies) {
        body.widest_reach_sq = std::numeric_limits<double>::infinity();
    }
    const NearPairs near = NearPairs::of_centres(HostCentres(bodies), bodies);
    EXPECT_EQ(near.row(0), 0xFFFFFFFEu);
    EXPECT_EQ(near.row(31), 0x7FFFFFFFu);
    EXPECT_EQ(near.row_after(0, 0), 0xFFFFFFFEu);
    EXPECT_EQ(near.row_after(5, 3), 0xFFFFFFD0u);
    EXPECT_EQ(near.row_after(0, 30), 0x80000000u);
    EXPECT_EQ(near.row_after(0, 31), 0u);
    EXPECT_EQ(NearPairs::first_of(0x80000000u), 31);
}

}  // namespace
}  // namespace trov::sim::collide::exact
