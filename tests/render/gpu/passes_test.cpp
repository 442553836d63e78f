// The passes around the scene, each with and without multisampling.

#include "core/maths/numeric.h"
#include "render/draw/screen_batch.h"
#include "tests/render/gpu/gpu_rig.h"

namespace trov::render {
namespace {

using namespace scene;
using Passes = SampledGpuTest;
INSTANTIATE_TEST_SUITE_P(Samples, Passes, testing::Values(1, 4));

/// How many pixels of a row are neither black nor white.
int soft_pixels(const Image& image, int y) {
    // Only channel 0, the red one, is looked at, so the count suits grey pictures. The margins of
    // 4 at either end keep rounding near black or white from counting as blur.
    int soft = 0;
    for (int x = 0; x < image.width; ++x) {
        const int level = rgba_channel(image.at(x, y), 0);
        soft += level > 4 && level < 251;
    }
    return soft;
}

/// Covers the left half of a view of that size, showing the scene from `shift` pixels further on.
ScreenBatch left_half(Size size, BlendMode mode, float shift = 0, float z = 1) {
    // The batch's rectangle is the whole view, while the quad takes half its width. The corners
    // lie in pixels, and so do the texture coordinates derived from them: in a 32-pixel view with
    // a shift of 16, the pixel at x = 8 shows the scene at x = 24. A shift of 0 puts each pixel
    // back on itself.
    ScreenBatch batch{.rect = {0, 0, float(size.width), float(size.height)}};
    batch.add_rect(nullptr, {0, 0, batch.rect.w / 2, batch.rect.h}, {0, 1, 0, 1});
    batch.runs[0].mode = mode;
    for (ScreenBatch::Vertex& corner : batch.vertices) {
        corner.u = corner.x + shift;
        corner.v = corner.y;
        corner.z = z;
    }
    return batch;
}

TEST_P(Passes, DepthOfFieldBlursOnlyWhatIsOutOfFocus) {
    use_perspective();
    // With a right angle of view, a card reaches as far from the axis as it is deep, so the two
    // cards fill the upper and the lower right quarter although their sizes differ. The focus of 2
    // is the upper card's distance.
    options.dof = {.on = true, .f_number = 0.2f, .focal_mm = 100, .focus = 2};
    // Two white cards that end in the middle of the view: the upper in focus, the lower far off.
    const std::vector items{item(Card{.z = -2, .low = {0, 0}, .high = {2, 2}}),
                            item(Card{.z = -90, .low = {0, -90}, .high = {90, 0}})};
    for (const Size view_size : {Size{400, 300}, Size{640, 480}}) {
        size = view_size;
        const Image image = draw(items);
        // The first column right of the edge stays pure white in focus and mixes with the black
        // beside it out of focus. Three quarters across, the blurred card has only white around it
        // and must look untouched.
        EXPECT_EQ(image.at(size.width / 2, size.height / 4), kWhite);
        EXPECT_NE(image.at(size.width / 2, size.height * 3 / 4), kWhite);
        EXPECT_GE(soft_pixels(image, size.height * 3 / 4), 4);
        EXPECT_EQ(image.at(size.width * 3 / 4, size.height * 3 / 4), kWhite);
    }
}

// The threshold of 0.5 is about 128 of 255, so of the card's colour only the red 200 passes and
// the green 100 does not. Inside the card red therefore saturates at 255 while green stays 100.
// The card begins at column 32: column 29 receives a red glow without green, and column 4 lies out
// of reach.
TEST_P(Passes, BloomSpreadsOnlyWhatPassesTheThreshold) {
    size = {64, 64};
    options.bloom = options.bloom_tent = true;
    options.bloom_threshold = 0.5f;
    options.bloom_radius = 0.1f;
    options.bloom_strength = 1;
    options.bloom_taps = 4;
    const Image bright = draw({item(Card{.color = pack_rgba(200, 100, 0), .low = {0, -1}})});
    EXPECT_THAT(bright.at(56, 32), IsAbout(pack_rgba(255, 100, 0)));
    EXPECT_GT(rgba_channel(bright.at(29, 32), 0), 5);
    EXPECT_EQ(rgba_channel(bright.at(29, 32), 1), 0);
    EXPECT_EQ(bright.at(4, 32), kBlack);
}

TEST_P(Passes, ASpinningSpokeSmearsEvenlyWhereTheMaskAllows) {
    use_perspective();
    size = {128, 128};
    // The item's x axis, about which it spins, points at the eye.
    Model spoke = Card{.z = 0, .low = {0, -0.15f}, .high = {1.5f, 0.15f}}.model();
    // This turn and the one in the item's matrix cancel out, so the spoke faces the eye two units
    // ahead while the item's x axis points along the line of sight. At 32 pixels a unit it covers
    // columns 64 to 112 and about 5 rows either side of row 64.
    spoke.meshes[0].transform = rotate_y(kPi / 2).m;
    DrawItem wheel = item(spoke);
    wheel.matrix = translate({0, 0, -2}) * rotate_y(-kPi / 2);
    wheel.spin_angle = 0.6f;
    const Image smeared = draw({wheel});
    EXPECT_EQ(smeared.at(100, 54), kBlack) << "the copies trail behind";
    // Row 76 is 12 pixels below the axis and about 36 beside it, some 0.32 radians round, which is
    // the middle of the 0.6 radian smear. At that radius the spoke is about 0.25 radians wide, so
    // an even smear leaves roughly 0.25 / 0.6 of white, near 100.
    for (const int x : {100, 101, 102, 103}) {
        EXPECT_NEAR(rgba_channel(smeared.at(x, 76), 0), 100, 30);
    }

    // The mask first covers the left half, away from the spoke, and the smear changes. Moved two
    // units right it covers the spoke, and the smeared pixel is back. The mask is a white card,
    // yet pixel (20, 20) stays black: it marks an area and adds no colour.
    DrawItem mask = item(Card{.z = -1.5f, .low = {-2, -2}, .high = {0, 2}});
    mask.spin_mask = true;
    const Image unsmoothed = draw({wheel, mask});
    EXPECT_EQ(unsmoothed.at(20, 20), kBlack);
    EXPECT_NE(unsmoothed.pixels, smeared.pixels);
    mask.matrix = translate({2, 0, 0});
    EXPECT_EQ(draw({wheel, mask}).at(101, 76), smeared.at(101, 76));
}

TEST_P(Passes, ScreenBatchesComeAtTheirOwnMoments) {
    const DrawItem right = item(Card{.color = kRed, .low = {0, -1}});
    for (const Size view_size : {Size{32, 32}, Size{64, 512}}) {
        size = view_size;
        // The options keep only a pointer to this local, so it must be replaced before a draw that
        // follows the loop, as the assignment of fresh options below does.
        const ScreenBatch lens = left_half(size, BlendMode::opaque, size.width / 2.0f);
        options.screen_before = &lens;
        EXPECT_THAT(draw({right}).at(size.width / 4, 8), IsAbout(kRed));
    }

    // The size is still the last one of the loop, which the glow has to match. Its depth of 0.3
    // puts it behind a card at the default 0.5.
    const ScreenBatch glow = left_half(size, BlendMode::additive, 0, 0.3f);
    options = {.clear_color = {0, 0, 0, 1}, .screen_after_scene = &glow};
    EXPECT_EQ(draw({}).at(4, 4), kGreen);
    EXPECT_EQ(draw({item(Card{kRed})}).at(4, 4), kRed) << "it is behind the card";
    // Grading with a black level of 1 wipes out the glow that belongs to the scene, so that glow
    // comes before the grade. The same batch as the last step comes after it, and ignores depth
    // too: it shows over the nearer card, whose red the grade has turned black.
    options.post_grade = {.on = true, .black = 1};
    EXPECT_EQ(draw({}).at(4, 4), kBlack);
    options.screen_after = &glow;
    EXPECT_EQ(draw({item(Card{kRed})}).at(4, 4), kGreen);
}

TEST_P(Passes, EveryMixOfPassesKeepsAFlatSceneIntact) {
    use_perspective();
    size = {32, 32};
    context().set_render_ceiling(1.5f);
    DrawItem late = item(Card{.color = kBlue, .z = -3, .low = {-3, -3}, .high = {3, 0}});
    late.after_scene = true;
    const DrawItem front = item(Card{.color = kRed, .z = -2, .low = {0, -2}, .high = {2, 2}});
    const ScreenBatch lens = left_half(size, BlendMode::opaque);
    // Each of the five bits of the counter switches one feature, so 32 rounds cover every
    // combination. The settings are chosen to change nothing: the focus is on the front card, the
    // bloom threshold is 1, and the lens copies pixels onto themselves. The late card lies behind
    // the front one, so it may show at the lower left only.
    for (int mix = 0; mix < 32; ++mix) {
        options.dof = {.on = (mix & 1) != 0, .focus = 2};
        options.bloom = (mix & 2) != 0;
        options.bloom_radius = options.bloom_strength = options.bloom_threshold = 1;
        options.screen_before = (mix & 4) ? &lens : nullptr;
        options.post_grade.on = (mix & 8) != 0;
        const Image image = (mix & 16) ? draw({late, front}) : draw({front});
        EXPECT_THAT(image.at(26, 26), IsAbout(kRed)) << mix;
        EXPECT_THAT(image.at(6, 26), IsAbout((mix & 16) ? kBlue : kBlack)) << mix;
        EXPECT_THAT(image.at(6, 6), IsAbout(kBlack)) << mix;
    }
}

TEST_P(Passes, KeptAndHeldFramesLieOverLaterOnes) {
    options.keep_frame = true;
    draw({item(Card{kRed})});
    options.hold_kept = true;
    options.kept_blend = 0.5f;
    EXPECT_THAT(draw({item(Card{kBlue})}).centre(), IsAbout(pack_rgba(128, 0, 128)));

    // A quarter of 255 is 64, and there is no blue in it: what is held is the red frame that was
    // kept, not the mixed picture drawn since. Releasing the target drops it, so the same options
    // then give black.
    options = {.clear_color = {0, 0, 0, 1}, .held_blend = 0.25f};
    EXPECT_THAT(draw({}).centre(), IsAbout(pack_rgba(64, 0, 0)));
    view->release_target();
    EXPECT_EQ(draw({}).centre(), kBlack);
}

TEST_P(Passes, AccumulationAveragesPicturesOfOneSize) {
    options.accumulate = Accumulate::add;
    draw({item(Card{kRed})});
    options.accumulate_only = true;
    draw({item(Card{kGreen})});
    draw({item(Card{kBlue})});
    EXPECT_EQ(view->accum_count(), 3);

    // Three pictures, each with one channel full, average to 255 / 3 = 85 in every channel. Once
    // the size differs the sum no longer fits, so the new picture is shown as it is and the count
    // returns to 0.
    options = {.accumulate = Accumulate::show};
    EXPECT_THAT(draw({}).centre(), IsAbout(grey(85)));
    size = {8, 8};
    EXPECT_EQ(draw({item(Card{kRed})}).centre(), kRed);
    EXPECT_EQ(view->accum_count(), 0);
}

TEST_P(Passes, AMirrorShowsTheCubeTheRightWayRound) {
    // Behind the eye a red card stands up and to the right; the rest is blue.
    DrawItem behind = item(Card{.color = kRed, .z = -5, .low = {-5, 0}, .high = {0, 5}});
    // Half a turn about y takes the card from z = -5 to z = 5 and from the left to the right, and
    // makes it face the eye.
    behind.matrix = rotate_y(kPi);
    options.clear_color = {0, 0, 1, 1};
    options.env_cube = view->render_env_cube({}, {&behind, 1}, options, 32);
    ASSERT_TRUE(options.env_cube);
    // Asking again with the mask 0x01 and no items must return the same texture and leave the red
    // card in it, as the pictures below confirm.
    EXPECT_EQ(view->render_env_cube({}, {}, options, 32, 0x01), options.env_cube);

    use_perspective();
    // With a black background and an additive mirror that fills the view, the blue below can come
    // only from the cube.
    options.clear_color = {0, 0, 0, 1};
    options.reflection_add = 1;
    const DrawItem mirror = item(Card{.flags = kEnvironmentMap | kAdd, .z = -1});
    for (const bool fisheye : {false, true}) {
        options.env_fisheye = fisheye;
        const Image image = draw({mirror});
        EXPECT_EQ(image.at(11, 4), kRed);
        EXPECT_EQ(image.at(4, 4), kBlue);
        EXPECT_EQ(image.at(11, 14), kBlue);
    }
}

TEST_P(Passes, OffscreenPicturesCanBeDrawnAsTextures) {
    const DrawItem top = item(Card{.color = kGreen, .low = {-1, 0}});
    // An index of 4 is refused, while 3 is accepted.
    EXPECT_FALSE(view->render_offscreen(4, 8, 8, {}, {}, {}, {&top, 1}, options));
    DrawItem screen = item(Card{});
    screen.texture = view->render_offscreen(3, 8, 8, {}, {}, {}, {&top, 1}, options);
    EXPECT_EQ(draw({screen}).at(8, 2), kGreen);
    EXPECT_EQ(draw({screen}).at(8, 13), kBlack);

    // The item holds a bare pointer, so this owner has to live until the last draw. The card is
    // marked to come after the scene, and drawing to a given texture must include it as well.
    const Owned<SDL_GPUTexture> own = make_texture(context().device(), {8, 8});
    DrawItem late = top;
    late.after_scene = true;
    EXPECT_TRUE(view->draw_to(own.get(), 8, 8, {}, {}, {}, {&late, 1}, options));
    screen.texture = own.get();
    EXPECT_EQ(draw({screen}).at(8, 2), kGreen);
}

}  // namespace
}  // namespace trov::render
