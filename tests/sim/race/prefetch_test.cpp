#include "sim/race/prefetch.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

namespace trov::sim::exact {
namespace {

constinit thread_local int t_marker = 0;

bool holds(std::span<const std::byte> bytes, const void* address) {
    const auto first = reinterpret_cast<std::uintptr_t>(bytes.data());
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    return at >= first && at < first + bytes.size();
}

[[gnu::noinline]] std::uintptr_t address_of_a_local() {
    volatile int local = 0;
    return reinterpret_cast<std::uintptr_t>(&local);
}

#if defined(__linux__) && !defined(__ANDROID__)
TEST(ThreadStorage, IsEachThreadsOwnBlockOfTheProgramsThreadLocals) {
    const std::span<const std::byte> here = thread_storage();
    EXPECT_TRUE(holds(here, &t_marker));
    EXPECT_EQ(thread_storage().data(), here.data());

    std::span<const std::byte> there;
    bool there_holds_its_own = false;
    std::thread other([&] {
        there = thread_storage();
        there_holds_its_own = holds(there, &t_marker);
    });
    other.join();
    EXPECT_TRUE(there_holds_its_own);
    EXPECT_EQ(there.size(), here.size());
    EXPECT_NE(there.data(), here.data());
}
#else
// Where the loader does not say where the block lies, the tick asks for none of it.
TEST(ThreadStorage, IsNothingWhereTheLoaderDoesNotTellWhereItLies) {
    EXPECT_TRUE(thread_storage().empty());
}
#endif

TEST(StackBelow, HoldsTheFrameOfTheCallMadeNext) {
    const std::span<const std::byte> below = stack_below(4096);
    EXPECT_EQ(below.size(), 4096u);
    const auto local = address_of_a_local();
    EXPECT_TRUE(holds(below, reinterpret_cast<const void*>(local)));
}

// The last turn of the loop asks for lines past the end of the span, up to a page that cannot be
// read; a hint must not fault there, nor on an empty span.
TEST(PrefetchLines, AsksForLinesUpToAPageThatCannotBeReadWithoutFaulting) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* mapped =
        mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* bytes = static_cast<std::byte*>(mapped);
    ASSERT_EQ(mprotect(bytes + page, page, PROT_NONE), 0);
    for (const Prefetch use : {Prefetch::read, Prefetch::write, Prefetch::code}) {
        prefetch_lines({bytes + page - 64, 64}, use);
        prefetch_lines({bytes, page}, use);
        prefetch_lines({}, use);
    }
    EXPECT_EQ(munmap(mapped, 2 * page), 0);
}

}  // namespace
}  // namespace trov::sim::exact
