/*
 * Plays a small prize scene and checks where its square lands on the screen, in pixels. The scene
 * is written to bytes and loaded as a real file would be, then drawn over a blue backdrop and read
 * back from the 2D renderer's target. One unit at the square's distance is 28 pixels, so its left
 * edge, half a unit left of the middle column 32, is at 18.
 */
#include "render/prize_view.h"

#include "sample/kit/model.h"
#include "sample/kit/prize_scene.h"
#include "tests/render/gpu/gpu_rig.h"

namespace trov::render {
namespace {

/// A square, two units ahead, that slides to the right by one unit a frame.
Bytes sliding_prize() {
    const sample::Shape square =
        sample::quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
    sample::Model model;
    model.add_plain_node({{square}});
    const Bytes model_bytes = model.write();
    prm::PrmFile file;
    file.last_frame = 2;
    file.fps = 60;
    file.view_keys = {translate({0, 0, -2}).m};
    file.model_keys = {translate({0, 0, 0}).m, translate({1, 0, 0}).m, translate({2, 0, 0}).m};
    file.lights = {{.direction = {0, -1, 1, 0}, .diffuse = {1, 1, 1}, .ambient = {1, 1, 1}}};
    file.model = model_bytes;
    return sample::write_prize_scene(file);
}

class Prize : public GpuTest {
protected:
    /// The first column that the prize covers on a 64-pixel screen; -1 for none.
    int left_edge(const PrizeView::Pass& pass = {}) {
        // Blue marks the absence of the prize, so its own shading does not matter as long as it is
        // not pure blue. The middle row crosses the square in each of its positions.
        const Float4 backdrop{0, 0, 1, 1};
        prize.draw(context().renderer(), {0, 0, 64, 64}, &backdrop, &pass);
        const Image screen = read_screen();
        for (int x = 0; x < screen.width; ++x) {
            if (screen.at(x, 32) != kBlue) {
                return x;
            }
        }
        return -1;
    }

    PrizeView prize{context()};
};

TEST_F(Prize, PlaysInWholeFrames) {
    ASSERT_TRUE(prize.load(sliding_prize(), "cup"));
    EXPECT_EQ(left_edge(), 18);
    // A frame at 60 a second lasts about 0.0167 s. The first 0.01 s does not complete one, and the
    // second brings the sum to 0.02 s: the square jumps a whole unit, from 18 to 46.
    prize.tick(0.01);
    EXPECT_EQ(left_edge(), 18);
    prize.tick(0.01);
    EXPECT_EQ(left_edge(), 46);
    prize.restart();
    EXPECT_EQ(left_edge(), 18);
}

TEST_F(Prize, TheLensMovesAllButWhatIsInFocus) {
    ASSERT_TRUE(prize.load(sliding_prize(), "cup"));
    EXPECT_EQ(left_edge({.jitter = {3, 0}}), 21);
    // Moving the lens by half a unit shifts the square by 14 pixels, from 18 to 4. With the focus
    // at its distance of 2 the shift cancels out.
    EXPECT_EQ(left_edge({.lens = {0.5f, 0}}), 4);
    EXPECT_EQ(left_edge({.lens = {0.5f, 0}, .focus = 2}), 18);
}

TEST_F(Prize, ADamagedFileLeavesNoScene) {
    const Bytes bytes = sliding_prize();
    ASSERT_TRUE(prize.load(bytes, "cup"));
    // The failed load must also drop the scene that the first one left.
    EXPECT_FALSE(prize.load(ByteSpan(bytes).first(bytes.size() / 2), "cup"));
    EXPECT_FALSE(prize.scene());
    EXPECT_THAT(log->warnings(), testing::StartsWith("Prize cup: "));
    // The rig fails a test on leftover warnings, so the expected one is cleared with a fresh
    // capture.
    log.emplace();
}

}  // namespace
}  // namespace trov::render
