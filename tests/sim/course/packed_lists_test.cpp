#include "sim/course/packed_lists.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace trov::sim::exact {
namespace {

// A segment may have no neighbours or no checkpoints: an empty list among others keeps every
// list after it where it was added.
TEST(PackedLists, EachListReadsBackAsAddedEmptyOnesAmongThem) {
    const std::vector<std::vector<std::uint16_t>> lists = {{7, 3}, {}, {65535, 0, 9}, {}};
    PackedLists<std::uint16_t> packed;
    for (const std::vector<std::uint16_t>& list : lists) {
        packed.add(list);
    }
    ASSERT_EQ(packed.size(), lists.size());
    for (std::size_t n = 0; n < lists.size(); ++n) {
        const std::span<const std::uint16_t> read = packed[n];
        EXPECT_EQ(std::vector<std::uint16_t>(read.begin(), read.end()), lists[n]) << "list " << n;
    }
}

}  // namespace
}  // namespace trov::sim::exact
