#include "core/memo/recent_results.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace trov {
namespace {

using Squares = RecentResults<std::uint32_t, std::uint64_t, 4>;

struct Counted {
    int made = 0;

    std::uint64_t square(Squares& table, std::uint32_t key, std::uint64_t mixed) {
        return table.get(key, mixed, [&] {
            ++made;
            return std::uint64_t{key} * key;
        });
    }
};

TEST(RecentResults, AKeyMetAgainIsAnsweredFromItsSlot) {
    Squares table;
    Counted counted;
    EXPECT_EQ(counted.square(table, 7, 7), 49u);
    EXPECT_EQ(counted.square(table, 7, 7), 49u);
    EXPECT_EQ(counted.made, 1);
}

TEST(RecentResults, KeysSharingASlotEachGetTheirOwnResult) {
    Squares table;
    Counted counted;
    // Both keys fold to the same mixed value, so they fight over one slot.
    EXPECT_EQ(counted.square(table, 3, 1), 9u);
    EXPECT_EQ(counted.square(table, 5, 1), 25u);
    EXPECT_EQ(counted.square(table, 3, 1), 9u);
    EXPECT_EQ(counted.made, 3);
}

TEST(RecentResults, AnEmptySlotIsAMissEvenForTheDefaultKey) {
    Squares table;
    Counted counted;
    // A fresh slot holds key 0 and value 0; key 0's square is 0 too, so count the making.
    EXPECT_EQ(counted.square(table, 0, 0), 0u);
    EXPECT_EQ(counted.made, 1);
}

TEST(RecentResults, KeysInDifferentSlotsLiveSideBySide) {
    Squares table;
    Counted counted;
    for (std::uint32_t key = 1; key <= 3; ++key) {
        counted.square(table, key, key);
    }
    for (std::uint32_t key = 1; key <= 3; ++key) {
        EXPECT_EQ(counted.square(table, key, key), std::uint64_t{key} * key);
    }
    EXPECT_EQ(counted.made, 3);
}

TEST(RecentResults, KeysGivenSlotsOfTheirOwnKeepThemWhateverTheirHashes) {
    Squares table;
    int made = 0;
    const auto square_at = [&](std::size_t slot, std::uint32_t key) {
        return table.get_at(slot, key, [&] {
            ++made;
            return std::uint64_t{key} * key;
        });
    };
    table.put_at(2, 3, 9);
    EXPECT_EQ(square_at(5, 4), 16u);
    EXPECT_EQ(square_at(2, 3), 9u);
    EXPECT_EQ(square_at(5, 4), 16u);
    EXPECT_EQ(made, 1);
    // A slot answers only the key it holds.
    EXPECT_EQ(square_at(2, 6), 36u);
    EXPECT_EQ(made, 2);
}

/// Keys of three and of four words, which are compared a word pair at a time: a key that differs
/// from the one its slot holds in any one word, the last included, is a miss.
TEST(RecentResults, AnArrayKeyThatDiffersInAnyOneWordIsAMiss) {
    const auto each_word_told_apart = [](auto key) {
        RecentResults<decltype(key), int, 2> table;
        int made = 0;
        const auto look = [&](const auto& looked_for) {
            return table.get_at(1, looked_for, [&] { return ++made; });
        };
        look(key);
        for (std::size_t word = 0; word < key.size(); ++word) {
            auto other = key;
            other[word] ^= 0x80000000u;
            const int for_other = look(other);
            EXPECT_EQ(for_other, made) << "word " << word << " told apart";
            const int for_key = look(key);
            EXPECT_EQ(for_key, made) << "the key made again after word " << word;
        }
        const int again = look(key);
        EXPECT_EQ(again, made);
        EXPECT_EQ(made, static_cast<int>(2 * key.size() + 1)) << "the last look was a hit";
    };
    each_word_told_apart(std::array<std::uint32_t, 3>{1, 2, 3});
    each_word_told_apart(std::array<std::uint32_t, 4>{5, 6, 7, 8});
}

}  // namespace
}  // namespace trov
