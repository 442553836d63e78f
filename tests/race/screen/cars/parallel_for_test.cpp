// Every index once, on no more threads than asked for.

#include "race/screen/cars/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace trov::race_screen {
namespace {

TEST(ParallelFor, EachIndexOnceOnAtMostTheThreadsAskedFor) {
    for (const std::size_t threads : {std::size_t{1}, std::size_t{3}, std::size_t{5}}) {
        for (const std::size_t count :
             {std::size_t{0}, std::size_t{1}, std::size_t{4}, std::size_t{10}}) {
            // The counters are atomic because the body may run on several threads at once, and
            // they start at 0. The set of thread ids has no such protection and needs the mutex.
            std::vector<std::atomic<int>> calls(count);
            std::mutex lock;
            std::set<std::thread::id> seen;
            parallel_for(count, threads, [&](std::size_t i) {
                ++calls[i];
                const std::lock_guard hold(lock);
                seen.insert(std::this_thread::get_id());
            });
            for (std::size_t i = 0; i < count; ++i) {
                EXPECT_EQ(calls[i], 1) << i << " of " << count;
            }
            // Four indexes on five threads allow at most four ids. With no indexes the bound is 1
            // and the set stays empty, so the check holds there too.
            EXPECT_LE(seen.size(), std::min(threads, std::max<std::size_t>(count, 1)));
        }
    }
}

TEST(ParallelFor, OneThreadIsTheCaller) {
    const std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = false;
    // A plain bool will do here, since with one thread the body must run on the caller itself.
    parallel_for(6, 1, [&](std::size_t) { elsewhere |= std::this_thread::get_id() != caller; });
    EXPECT_FALSE(elsewhere);
}

// The hardware's count is capped by the second argument and never falls below one: 16 with a cap
// of 5 gives 5, and 0 gives 1.
TEST(ParallelFor, BuildersFollowTheHardwareWithinBounds) {
    EXPECT_EQ(builder_threads(0, 5), 1u) << "an unknown count builds on the caller alone";
    EXPECT_EQ(builder_threads(3, 5), 3u);
    EXPECT_EQ(builder_threads(16, 5), 5u);
}

}  // namespace
}  // namespace trov::race_screen
