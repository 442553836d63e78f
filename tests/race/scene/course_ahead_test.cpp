/*
 * Checks the single course that can be built ahead of its race: started with a task, handed over
 * once to a matching request, or forgotten. What is held outlives the calls and even a test, so
 * both tests end with nothing held. A request matches only if disc, path, name and flag are all
 * the same.
 */
#include "race/scene/course/course_ahead.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace trov::race {
namespace {

// The two discs serve only as addresses to compare; the builds here never read through them.
const Vfs* const kDisc = reinterpret_cast<const Vfs*>(std::uintptr_t{0x1000});
const Vfs* const kOtherDisc = reinterpret_cast<const Vfs*>(std::uintptr_t{0x2000});

/// A build that marks its result with `mark` and counts how often it ran.
CourseAheadTask marked(std::uint8_t mark, std::atomic<int>& runs) {
    // The counter is held by reference, so it must outlive the build. Taking or forgetting the
    // course before the test ends sees to that.
    return [mark, &runs] {
        // The delay makes a take or a forget that does not wait for the build show up.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++runs;
        auto ahead = std::make_unique<CourseAhead>();
        ahead->file = std::make_shared<const Bytes>(Bytes{mark});
        return ahead;
    };
}

TEST(CourseAhead, OnlyTheFirstRequestIsBuiltAndOnlyItsRaceTakesIt) {
    std::atomic<int> runs = 0;
    EXPECT_EQ(take_course_ahead(kDisc, "a", "a", true), nullptr) << "nothing was asked for";

    start_course_ahead(kDisc, "courses/a", "a", true, marked(1, runs));
    // A course is already held, so this request is ignored. Had it replaced the first, the take
    // below would see mark 2 or nothing at all.
    start_course_ahead(kDisc, "courses/b", "b", true, marked(2, runs));
    const std::unique_ptr<CourseAhead> taken = take_course_ahead(kDisc, "courses/a", "a", true);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken->file, Bytes{1});
    EXPECT_EQ(take_course_ahead(kDisc, "courses/a", "a", true), nullptr) << "taken once only";

    // Each round asks for the same course and differs from it in one argument when taking. The
    // second take has everything right and still gets nothing, as the failed one has used up the
    // course.
    const auto mismatch = [&](const Vfs* vfs, const char* path, const char* name, bool flag) {
        start_course_ahead(kDisc, "courses/a", "a", true, marked(3, runs));
        EXPECT_EQ(take_course_ahead(vfs, path, name, flag), nullptr);
        EXPECT_EQ(take_course_ahead(kDisc, "courses/a", "a", true), nullptr) << "it was dropped";
    };
    mismatch(kOtherDisc, "courses/a", "a", true);
    mismatch(kDisc, "courses/b", "a", true);
    mismatch(kDisc, "courses/a", "b", true);
    mismatch(kDisc, "courses/a", "a", false);
    // One run from the first pair and one from each of the four mismatches.
    EXPECT_EQ(runs, 5) << "the second request of the first pair never ran";
}

TEST(CourseAhead, ForgettingWaitsForTheBuild) {
    std::atomic<int> runs = 0;
    start_course_ahead(kDisc, "courses/a", "a", true, marked(1, runs));
    forget_course_ahead();
    // The build counts only after its 20 ms, so 1 here means that forgetting waited for it.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(take_course_ahead(kDisc, "courses/a", "a", true), nullptr);
    // Forgetting with nothing held must do no harm.
    forget_course_ahead();
}

}  // namespace
}  // namespace trov::race
