// The render scale: a chosen scale, the automatic one, and where dynamic resolution starts.

#include <gtest/gtest.h>

#include "app/loop/render_scale.h"
#include "core/documents/ini.h"

namespace trov {
namespace {

constexpr PixelSize kWindow{1920, 1080};
constexpr float kRefresh = 60;

// A chosen 0.75 is both the starting scale and the ceiling that dynamic resolution may climb to.
// Once the scale comes from the command line, a restart reports a ceiling of 0 and is not active,
// while the scale stays at 0.75.
TEST(RenderScale, AChosenScaleIsTheCeilingAndTheCommandLineKeepsItStill) {
    const IniDocument config;
    RenderScale scale;
    scale.choose(0.75f, kWindow, false);
    EXPECT_FALSE(scale.automatic());
    RenderScale::ForGpu gpu = scale.restart(true, false, kWindow, kRefresh, config);
    EXPECT_TRUE(scale.active());
    EXPECT_FLOAT_EQ(gpu.ceiling, 0.75f);
    EXPECT_FLOAT_EQ(gpu.scale, 0.75f);

    scale.set_from_args(true);
    gpu = scale.restart(true, false, kWindow, kRefresh, config);
    EXPECT_FALSE(scale.active());
    EXPECT_FLOAT_EQ(gpu.scale, 0.75f);
    EXPECT_FLOAT_EQ(gpu.ceiling, 0);
    // The second argument asks for a sweep, which is active even with the scale fixed by the
    // arguments and the first flag off.
    scale.restart(false, true, kWindow, kRefresh, config);
    EXPECT_TRUE(scale.active()) << "a test's sweep runs whatever was chosen";
}

TEST(RenderScale, AnAutomaticScaleStartsWhereTheLastRaceLeftIt) {
    struct Case {
        const char* stored;
        float start;  ///< 0: the automatic scale itself
    };
    // A stored 0.6 is used as it is, 0.1 is raised to 0.5, and text that is no number falls back
    // to the automatic scale.
    for (const Case& c : {Case{"0.6", 0.6f}, Case{"0.1", 0.5f}, Case{"junk", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.stored);
        IniDocument config;
        config.set("video", "dynamic_start", c.stored);
        RenderScale scale;
        scale.choose(std::nullopt, kWindow, false);
        ASSERT_TRUE(scale.automatic());
        const RenderScale::ForGpu gpu = scale.restart(true, false, kWindow, kRefresh, config);
        EXPECT_GE(gpu.ceiling, scale.chosen());
        EXPECT_FLOAT_EQ(gpu.scale, c.start > 0 ? c.start : scale.chosen());
        EXPECT_FLOAT_EQ(scale.dynamic(), gpu.scale);
    }
}

// A scale is worth storing only if a race has drawn, the scale is automatic and no sweep is
// running. The steps below take these conditions away one at a time.
TEST(RenderScale, ARaceKeepsItsScaleOnlyForAnAutomaticMovingScale) {
    IniDocument config;
    config.set("video", "dynamic_start", "0.6");
    RenderScale scale;
    scale.choose(std::nullopt, kWindow, false);
    scale.restart(true, false, kWindow, kRefresh, config);
    EXPECT_FALSE(scale.race_start(false)) << "no race has drawn yet";
    scale.note_race();
    // The scale comes back as text with two decimals, ready to be stored under `dynamic_start`.
    EXPECT_EQ(scale.race_start(false), "0.60");
    EXPECT_FALSE(scale.race_start(true)) << "a sweep is no race's scale";
    scale.forget_race();
    EXPECT_FALSE(scale.race_start(false));

    scale.choose(0.8f, kWindow, false);
    scale.restart(true, false, kWindow, kRefresh, config);
    scale.note_race();
    EXPECT_FALSE(scale.race_start(false)) << "a chosen scale starts where it was chosen";
    scale.stop();
    RenderScale off;
    off.note_race();
    EXPECT_FALSE(off.race_start(false));
}

}  // namespace
}  // namespace trov
