// The parts of the passes that are worked out on the processor.

#include <gmock/gmock.h>

#include <set>

#include "render/draw/culling.h"
#include "render/encode/gs_reference.h"
#include "render/encode/visible.h"
#include "render/passes/dof_layers.h"

namespace trov::render {
namespace {

using testing::ElementsAre;

TEST(Pipelines, TheWarmListHasNoRepeats) {
    const std::vector<PipelineKey> keys = keys_to_warm(true);
    // The counts are pinned, so any change to the list's length has to be made here too. Passing
    // true gives twelve more keys.
    EXPECT_EQ(keys.size(), 298u);
    EXPECT_EQ(std::set(keys.begin(), keys.end()).size(), keys.size());
    EXPECT_EQ(keys_to_warm(false).size(), 286u);
}

TEST(Culling, EachLimitAndItsExemptions) {
    // Every case places a sphere of radius 1, and its nearest point decides: at -52 it is 51 away,
    // past a limit of 50, but at -50.5 it is 49.5 away and stays. A scale of 0.5 brings the centre
    // in to -26.
    const struct {
        DrawItem item;
        DrawOptions options;
        Vec3 centre;
        bool gone;
    } cases[] = {
        {{}, {.draw_distance = 50}, {0, 0, -52}, true},
        {{}, {.draw_distance = 50}, {0, 0, -50.5f}, false},
        {{.draw_distance = 0}, {.draw_distance = 50}, {0, 0, -52}, false},
        {{.no_cull = true}, {.far = 10, .draw_distance = 50}, {0, 0, -52}, false},
        {{}, {.far = 50}, {0, 0, -52}, true},
        {{.scale = 0.5f}, {.far = 50}, {0, 0, -52}, false},
        {{}, {}, {20, 0, -10}, false},
        {{}, {.frustum_cull = true}, {20, 0, -10}, true},
        {{}, {.frustum_cull = true}, {11, 0, -10}, false},
        {{}, {.frustum_cull = true}, {0, 0, -102}, true},
    };
    // The sides slope at 45 degrees. A centre at (11, 0, -10) is 0.71 outside the right plane,
    // less than the radius, so it stays; at (20, 0, -10) it is 7.07 outside.
    const FrustumPlanes planes = frustum_planes(frustum(-1, 1, -1, 1, 1, 100));
    for (const auto& c : cases) {
        const Placed placed = place(c.item, {.sphere = {c.centre, 1}}, {});
        EXPECT_EQ(culled(c.item, placed, c.options, planes, {}), c.gone) << &c - cases;
    }
}

TEST(SpinCopies, GrowWithBlurAndSizeUpToSixteenASample) {
    EXPECT_EQ(spin_copy_count(100, 2.9f, 1), 1);
    EXPECT_EQ(spin_copy_count(20, 100, 4), 16);
    EXPECT_EQ(spin_copy_count(1000, 1000, 1), 16);
    // Sixteen for each of 8 samples would be 128, so the total has a limit of its own.
    EXPECT_EQ(spin_copy_count(1000, 1000, 8), 64);
}

TEST(SpinCopies, OnePeriodOfPixelsHoldsEveryCopy) {
    for (const int per_sample : {1, 2, 4, 8, 16}) {
        const int period = spin_copy_period(per_sample);
        std::set<int> copies;
        for (int cell = 0; cell < period * period; ++cell) {
            // Starts away from the origin, since any block of one period must hold the full set.
            // The numbers for sample 1 begin at per_sample: with 4 copies the lowest is 4, clear
            // of 0 to 3.
            copies.insert(spin_copy_at(1 + cell % period, 2 + cell / period, 1, per_sample));
        }
        EXPECT_EQ(std::ssize(copies), per_sample);
        EXPECT_EQ(*copies.begin(), per_sample);
    }
}

TEST(DofLayers, BlurGrowsAwayFromTheFocus) {
    DrawOptions::DepthOfField lens{.f_number = 0.5f, .focal_mm = 80, .focus = 3};
    const auto levels = [&](float near) {
        std::vector<int> found;
        float distance = -1;
        for (const DofLayer& layer : dof_layers(lens, 3, near)) {
            // The exchange stores this distance and hands back the last one, so distances must
            // strictly rise. Starting from -1 lets the first be 0.
            EXPECT_GT(layer.distance, std::exchange(distance, layer.distance));
            found.push_back(layer.level);
        }
        return found;
    };
    EXPECT_THAT(levels(0.1f), ElementsAre(2, 1, 0, kSharpLevel, 0, 0, 1, 1, 2, 2, 3));
    lens.far_limit = 3;
    // Starting beyond the focus, with the far limit on it, leaves no room for a blurred layer on
    // either side.
    EXPECT_THAT(levels(5), ElementsAre(kSharpLevel));

    EXPECT_FLOAT_EQ(dof_level_blur(1).sigma.x, 1.3844373f);
    EXPECT_FLOAT_EQ(dof_level_blur(1).sigma.y, 1.9790571f);
    EXPECT_EQ(dof_level_size(0, 16.0f / 9), (Size{427, 224}));
}

TEST(GsReference, KnownValues) {
    // Vertex colour 128 counts as one: 100 * 64 / 128 is 50, and the fog step, 50 * 255 / 256,
    // cuts it to 49 (0x31). Blue reaches 398, is held at 255 and ends as 254.
    EXPECT_EQ(gs_pixel({255, 100, 200}, {128, 64, 255}, {}, 255), 0xFE31FEu);
    EXPECT_EQ(post_grade_pixel({.saturation = 0}, 255, 0, 0), 0x4B4B4Bu);
    // A curve of 0 lifts even a zero input to 255, as pow(0, 0) would, while 0.5 leaves it at 0.
    EXPECT_EQ(post_grade_pixel({.black = 0.5f, .curve = {0, 0.5f, 0}}, 0, 0, 0), 0xFF00FFu);
    EXPECT_EQ(post_grade_pixel({.black = 1}, 9, 99, 199), 0u);
    EXPECT_FLOAT_EQ(picture_multiply_level(100, 2, false, 128), 199);
}

}  // namespace
}  // namespace trov::render
