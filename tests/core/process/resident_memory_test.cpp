// The process's own figures of its memory: a block that is held and written shows in both, and
// handing the free room back leaves what is still held where it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/process/resident_memory.h"

namespace trov::test {
namespace {

constexpr std::size_t kBlock = 64u << 20;

TEST(ResidentMemory, AHeldAndWrittenBlockShowsInBothFigures) {
    const std::optional<std::uint64_t> heap_before = heap_in_use_bytes();
    auto block = std::make_unique<std::uint8_t[]>(kBlock);
    for (std::size_t i = 0; i < kBlock; i += 4096) {
        block[i] = static_cast<std::uint8_t>(i >> 12);
    }
    const std::optional<std::uint64_t> resident = resident_bytes();
    const std::optional<std::uint64_t> heap = heap_in_use_bytes();
#if defined(__linux__)
    ASSERT_TRUE(resident.has_value());
    EXPECT_GE(*resident, kBlock);
#endif
    if (heap_before && heap) {
        EXPECT_GE(*heap, *heap_before + kBlock);
    }
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_TRUE(heap.has_value()) << "the C library's allocator says what it has handed out";
#endif
    return_free_heap();
    EXPECT_EQ(heap_in_use_bytes(), heap) << "the free room goes back, not what is held";
    EXPECT_EQ(block[kBlock - 4096], static_cast<std::uint8_t>((kBlock - 4096) >> 12));
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
std::size_t mapped_blocks() {
    return mallinfo2().hblks;
}

// Left alone, the allocator would take the freed 16 MiB block as the size from which blocks are
// mapped alone, and serve the next megabyte from an arena that keeps it after it is freed.
TEST(ResidentMemory, AMegabyteIsMappedAloneEvenAfterALargerBlockWasFreed) {
    keep_heap_returned();
    {
        auto large = std::make_unique<std::uint8_t[]>(std::size_t{16} << 20);
        large[0] = 1;
        ASSERT_EQ(large[0], 1);
    }
    const std::size_t before = mapped_blocks();
    auto block = std::make_unique<std::uint8_t[]>(std::size_t{1} << 20);
    block[0] = 1;
    EXPECT_EQ(mapped_blocks(), before + 1);
    EXPECT_EQ(block[0], 1);
}
#endif

TEST(ResidentMemory, MegabytesAreMillionsOfBytesAndNothingIsNegative) {
    EXPECT_DOUBLE_EQ(megabytes(std::uint64_t{2'500'000}), 2.5);
    EXPECT_LT(megabytes(std::nullopt), 0.0);
}

}  // namespace
}  // namespace trov::test
