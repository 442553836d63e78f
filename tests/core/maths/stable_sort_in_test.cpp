#include "core/maths/stable_sort_in.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace trov {
namespace {

struct Entry {
    int key = 0;
    int order = 0;  ///< Where it stood before the sort.

    bool operator==(const Entry&) const = default;
};

std::vector<Entry> random_entries(std::size_t count, int keys, std::mt19937& random) {
    std::uniform_int_distribution<int> key(0, keys - 1);
    std::vector<Entry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        entries[i] = {key(random), static_cast<int>(i)};
    }
    return entries;
}

// Lists of every length up to past a few powers of two, with few keys so that most are equal,
// sorted both ways through one room that starts empty and is then reused.
TEST(StableSortIn, OrdersAsTheStandardStableSortDoes) {
    std::mt19937 random(7);
    std::vector<Entry> room;
    for (std::size_t count = 0; count <= 70; ++count) {
        for (const int keys : {1, 3, 1000}) {
            const std::vector<Entry> given = random_entries(count, keys, random);
            std::vector<Entry> expected = given;
            std::ranges::stable_sort(expected, std::greater{}, &Entry::key);
            std::vector<Entry> sorted = given;
            stable_sort_in(std::span(sorted), room, std::greater{}, &Entry::key);
            EXPECT_EQ(sorted, expected) << count << " entries, " << keys << " keys";

            std::ranges::stable_sort(expected, {}, &Entry::key);
            stable_sort_in(std::span(sorted), room, {}, &Entry::key);
            EXPECT_EQ(sorted, expected) << count << " entries, " << keys << " keys, ascending";
        }
    }
}

}  // namespace
}  // namespace trov
