// The pipeline table's warm-up thread and a frame's own requests, over a stand-in for the driver
// whose builds the test holds and lets go.

#include <gmock/gmock.h>

#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "core/sdl/thread_memory.h"
#include "render/gpu/pipelines/pipeline_table.h"
#include "tests/support/eventually.h"
#include "tests/support/log_capture.h"

namespace trov::render {
namespace {

constexpr PipelineKey kFirst{.cull = CullMode::back};
constexpr PipelineKey kSecond{.blend = BlendMode::alpha};
constexpr PipelineKey kThird{.fx = true};
constexpr PipelineKey kFourth{.plain = true};
constexpr PipelineKey kLast{.lines = true};

/// Builds stand-in pipelines, each key's at its own address, and keeps a build of a held key
/// waiting until the test lets it go. Records every build's thread and when it began and ended.
class HeldDriver {
public:
    struct Build {
        PipelineKey key;
        std::thread::id thread;
        int began = 0;
        int ended = -1;
    };

    PipelineBuilder builder() {
        return [this](const PipelineKey& key) { return build(key); };
    }

    void hold(const PipelineKey& key) {
        const std::lock_guard lock(mutex_);
        held_[key] = true;
    }

    void let_go(const PipelineKey& key) {
        {
            const std::lock_guard lock(mutex_);
            held_[key] = false;
        }
        changed_.notify_all();
    }

    /// False only when no build of the key began within the tests' patience.
    bool wait_until_begun(const PipelineKey& key) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, test::kPatience, [&] { return count(key) > 0; });
    }

    int builds(const PipelineKey& key) const {
        const std::lock_guard lock(mutex_);
        return count(key);
    }

    std::vector<Build> record() const {
        const std::lock_guard lock(mutex_);
        return builds_;
    }

    SDL_GPUGraphicsPipeline* stand_in(const PipelineKey& key) {
        const std::lock_guard lock(mutex_);
        return reinterpret_cast<SDL_GPUGraphicsPipeline*>(&addresses_[key]);
    }

private:
    Owned<SDL_GPUGraphicsPipeline> build(const PipelineKey& key) {
        std::unique_lock lock(mutex_);
        const std::size_t index = builds_.size();
        builds_.push_back({key, std::this_thread::get_id(), clock_++});
        changed_.notify_all();
        changed_.wait_for(lock, test::kPatience, [&] { return !held_[key]; });
        builds_[index].ended = clock_++;
        // With no device the release does nothing, as a stand-in wants.
        return own(nullptr, reinterpret_cast<SDL_GPUGraphicsPipeline*>(&addresses_[key]));
    }

    int count(const PipelineKey& key) const {
        return static_cast<int>(
            std::ranges::count_if(builds_, [&](const Build& build) { return build.key == key; }));
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<PipelineKey, bool> held_;
    std::map<PipelineKey, char> addresses_;
    std::vector<Build> builds_;
    int clock_ = 0;
};

class PipelineTableTest : public testing::Test {
protected:
    /// Waits until the warm-up has taken up the key, then for its pipeline: past that point the
    /// warm-up has been through every key before it.
    void finish_warming_up_to(const PipelineKey& key) {
        ASSERT_TRUE(driver.wait_until_begun(key));
        EXPECT_EQ(table.pipeline(key), driver.stand_in(key));
    }

    const test::LogCapture log;
    HeldDriver driver;
    PipelineTable table{driver.builder()};
};

TEST_F(PipelineTableTest, AFrameBuildsAPipelineNobodyHasStartedAtOnceAndTheWarmUpSkipsIt) {
    driver.hold(kFirst);
    table.warm({kFirst, kSecond, kThird, kFourth, kLast});
    ASSERT_TRUE(driver.wait_until_begun(kFirst));

    // The warm-up is stuck in its first build, and the frame is not kept behind it.
    EXPECT_EQ(table.pipeline(kFourth), driver.stand_in(kFourth));
    EXPECT_EQ(driver.record().back().thread, std::this_thread::get_id());

    driver.let_go(kFirst);
    finish_warming_up_to(kLast);
    for (const PipelineKey& key : {kFirst, kSecond, kThird, kFourth, kLast}) {
        EXPECT_EQ(driver.builds(key), 1);
        EXPECT_EQ(table.pipeline(key), driver.stand_in(key));
    }
}

TEST_F(PipelineTableTest, AFrameThatNeedsThePipelineBeingWarmedWaitsForThatBuildAlone) {
    driver.hold(kFirst);
    driver.hold(kSecond);
    table.warm({kFirst, kSecond});
    ASSERT_TRUE(driver.wait_until_begun(kFirst));

    auto frame = std::async(std::launch::async, [this] { return table.pipeline(kFirst); });
    driver.let_go(kFirst);
    EXPECT_EQ(frame.get(), driver.stand_in(kFirst));
    EXPECT_EQ(driver.builds(kFirst), 1);

    driver.let_go(kSecond);
    finish_warming_up_to(kSecond);
    EXPECT_EQ(driver.builds(kSecond), 1);
}

TEST_F(PipelineTableTest, TheWarmUpStartsNoBuildWhileAFrameBuilds) {
    driver.hold(kFirst);
    driver.hold(kFourth);
    table.warm({kFirst, kSecond, kThird});
    ASSERT_TRUE(driver.wait_until_begun(kFirst));

    // The frame's build is in hand when the warm-up's first one ends.
    auto frame = std::async(std::launch::async, [this] { return table.pipeline(kFourth); });
    ASSERT_TRUE(driver.wait_until_begun(kFourth));
    driver.let_go(kFirst);
    EXPECT_TRUE(test::eventually([this] { return driver.record().front().ended >= 0; }));
    driver.let_go(kFourth);
    EXPECT_EQ(frame.get(), driver.stand_in(kFourth));
    finish_warming_up_to(kThird);

    const std::vector<HeldDriver::Build> builds = driver.record();
    const auto framed = std::ranges::find(builds, kFourth, &HeldDriver::Build::key);
    ASSERT_NE(framed, builds.end());
    for (const HeldDriver::Build& build : builds) {
        const bool during = build.began > framed->began && build.began < framed->ended;
        EXPECT_FALSE(during && build.thread != framed->thread)
            << "a warm-up build began while the frame's was in hand";
    }
}

TEST_F(PipelineTableTest, StoppingEndsTheWarmUpAndReleasingForgetsEveryPipeline) {
    driver.hold(kFirst);
    table.warm({kFirst, kSecond});
    ASSERT_TRUE(driver.wait_until_begun(kFirst));
    driver.let_go(kFirst);
    table.stop_warming();
    EXPECT_TRUE(table.warm_wanted());
    EXPECT_EQ(table.pipeline(kFirst), driver.stand_in(kFirst));
    EXPECT_EQ(driver.builds(kFirst), 1);

    table.release_pipelines();
    EXPECT_EQ(table.pipeline(kFirst), driver.stand_in(kFirst));
    EXPECT_EQ(driver.builds(kFirst), 2) << "built again after the release";
}

TEST_F(PipelineTableTest, PipelinesSetAsideAreBuiltAgainAheadInTheOrderTheyWereFirstBuilt) {
    for (const PipelineKey& key : {kThird, kFirst, kSecond}) {
        table.pipeline(key);
    }
    EXPECT_EQ(table.set_aside(), 3u);
    table.restore();
    ASSERT_TRUE(test::eventually([this] { return driver.builds(kSecond) == 2; }));
    EXPECT_EQ(table.pipeline(kSecond), driver.stand_in(kSecond));
    std::vector<PipelineKey> order;
    for (const HeldDriver::Build& build : driver.record()) {
        order.push_back(build.key);
    }
    EXPECT_THAT(order, testing::ElementsAre(kThird, kFirst, kSecond, kThird, kFirst, kSecond));
    EXPECT_NE(driver.record().back().thread, std::this_thread::get_id());
    EXPECT_FALSE(table.warm_wanted()) << "a restore is not a warm-up of the game's whole list";
}

TEST_F(PipelineTableTest, FinishingARestoreWaitsForItsWholeListButNotForTheGamesWarmUp) {
    for (const PipelineKey& key : {kFirst, kSecond}) {
        table.pipeline(key);
    }
    table.set_aside();
    table.restore();
    table.finish_restore();
    EXPECT_EQ(driver.builds(kFirst), 2);
    EXPECT_EQ(driver.builds(kSecond), 2);
    EXPECT_NE(driver.record().back().thread, std::this_thread::get_id());

    driver.hold(kThird);
    table.warm({kThird});
    ASSERT_TRUE(driver.wait_until_begun(kThird));
    table.finish_restore();  // Returns with the game's own build still in hand.
    EXPECT_EQ(driver.record().back().ended, -1);
    driver.let_go(kThird);
    finish_warming_up_to(kThird);
}

TEST_F(PipelineTableTest, SettingAsideDuringARestoreKeepsWhatItHadNotBuiltYetForTheNext) {
    for (const PipelineKey& key : {kFirst, kSecond, kThird}) {
        table.pipeline(key);
    }
    table.set_aside();
    driver.hold(kSecond);
    table.restore();
    ASSERT_TRUE(test::eventually([this] { return driver.builds(kSecond) == 2; }));
    // The build in hand ends before the pipelines go again; the third has mostly not begun then.
    // Setting aside releases the stand-ins through SDL, which keeps its error text in the thread.
    auto aside = std::async(std::launch::async, [this] {
        const SdlThreadMemory released_at_exit;
        return table.set_aside();
    });
    driver.let_go(kSecond);
    const std::size_t dropped = aside.get();
    const int third_builds = driver.builds(kThird);
    EXPECT_EQ(dropped, third_builds == 1 ? 2u : 3u);

    table.restore();
    ASSERT_TRUE(test::eventually([&] { return driver.builds(kThird) == third_builds + 1; }));
    EXPECT_EQ(table.pipeline(kThird), driver.stand_in(kThird));
    for (const PipelineKey& key : {kFirst, kSecond}) {
        EXPECT_EQ(driver.builds(key), 3) << "the second restore builds all three";
        EXPECT_EQ(table.pipeline(key), driver.stand_in(key));
    }
}

TEST_F(PipelineTableTest, ARestThatCutsTheGamesWarmUpShortBuildsTheRestOfItsListOnReturn) {
    driver.hold(kFirst);
    table.warm({kFirst, kSecond, kThird});
    ASSERT_TRUE(driver.wait_until_begun(kFirst));
    // A frame's build in hand keeps the warm-up from its second key until the rest has begun.
    driver.hold(kFourth);
    auto frame = std::async(std::launch::async, [this] { return table.pipeline(kFourth); });
    ASSERT_TRUE(driver.wait_until_begun(kFourth));
    // Setting aside releases the stand-ins through SDL, which keeps its error text in the thread.
    auto aside = std::async(std::launch::async, [this] {
        const SdlThreadMemory released_at_exit;
        return table.set_aside();
    });
    driver.let_go(kFirst);
    EXPECT_EQ(aside.get(), 1u);
    driver.let_go(kFourth);
    EXPECT_EQ(frame.get(), driver.stand_in(kFourth));
    ASSERT_EQ(driver.builds(kSecond), 0) << "the rest stopped the warm-up before its second key";

    table.restore();
    table.finish_restore();
    EXPECT_EQ(driver.builds(kFirst), 2);
    EXPECT_EQ(driver.builds(kFourth), 1) << "kept: it was still being built as the rest began";
    for (const PipelineKey& key : {kSecond, kThird}) {
        EXPECT_EQ(driver.builds(key), 1) << "the game's warm-up list goes on after a rest";
        EXPECT_EQ(table.pipeline(key), driver.stand_in(key));
    }
    EXPECT_TRUE(table.warm_wanted());
}

TEST_F(PipelineTableTest, AFailedBuildIsRememberedAsNull) {
    int tries = 0;
    PipelineTable failing([&tries](const PipelineKey&) {
        ++tries;
        return Owned<SDL_GPUGraphicsPipeline>();
    });
    EXPECT_EQ(failing.pipeline(kFirst), nullptr);
    EXPECT_EQ(failing.pipeline(kFirst), nullptr);
    EXPECT_EQ(tries, 1);
    EXPECT_FALSE(failing.warm_wanted());

    // Nor is it tried again when the pipelines come back after a rest.
    failing.set_aside();
    failing.restore();
    failing.stop_warming();
    EXPECT_EQ(tries, 1);
}

}  // namespace
}  // namespace trov::render
