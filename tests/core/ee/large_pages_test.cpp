/*
 * Checks, on Linux alone, that the memory given by on_large_pages and zeroed_on_large_pages starts
 * at a 2 MiB boundary with the expected contents and access rights. The rights are read back from
 * the kernel's list of mappings, so write protection is seen without a write that would fault.
 * Elsewhere no test is compiled.
 */
#include "core/ee/large_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <span>
#include <sstream>
#include <string>

namespace trov::ee {
namespace {

#if defined(__linux__)

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

/// The access rights ("r--p" and the like) of the mapping that holds `address`, or none.
std::string rights_at(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::string rights;
        fields >> std::hex >> start >> dash >> end >> rights;
        // A mapping's end is exclusive: of 1000-2000 and 2000-3000, address 0x2000 belongs to the
        // second.
        if (start <= at && at < end) {
            return rights;
        }
    }
    return {};
}

TEST(EeLargePages, ACopyHoldsTheBytesFromABoundaryAndCannotBeWritten) {
    std::array<std::uint8_t, 5000> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // As 37 is odd, any 256 bytes in a row all differ, so a copy shifted by fewer places
        // fails.
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    const std::span<const std::uint8_t> copy = on_large_pages(bytes);
    ASSERT_NE(copy.data(), bytes.data());
    EXPECT_TRUE(std::ranges::equal(copy, bytes));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(copy.data()) % kLargePage, 0u);
    EXPECT_EQ(rights_at(copy.data()), "r--p");
    EXPECT_EQ(rights_at(copy.data() + copy.size() - 1), "r--p");
}

TEST(EeLargePages, ZeroedMemoryStartsAtABoundaryAndTakesWrites) {
    // One and a half large pages, so the last byte lies beyond the first page.
    constexpr std::size_t kBytes = 3 << 20;
    std::uint8_t* const block = zeroed_on_large_pages(kBytes);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kLargePage, 0u);
    EXPECT_TRUE(std::all_of(block, block + kBytes, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(rights_at(block + kBytes - 1), "rw-p");
    block[kBytes - 1] = 1;
    EXPECT_EQ(block[kBytes - 1], 1);
}

#endif

}  // namespace
}  // namespace trov::ee
