// What is drawn, in which order, and how it blends.

#include <SDL3/SDL.h>

#include "tests/render/gpu/gpu_rig.h"

namespace trov::render {
namespace {

using namespace scene;
using Scene = SampledGpuTest;
INSTANTIATE_TEST_SUITE_P(Samples, Scene, testing::Values(4, 1));

// Without depth writes, two such cards both show whichever is drawn first, so the mixed colour
// reveals their order.
constexpr std::uint32_t kGlassFlags = kUnlit | kAlphaBlend | kNoDepthWrite;
constexpr std::uint32_t kHalfRed = pack_rgba(255, 0, 0, 128);
constexpr std::uint32_t kHalfBlue = pack_rgba(0, 0, 255, 128);

// The card covers the upper right quarter, 8 by 8 pixels, and row 0 is the top. Mirroring reverses
// the winding of its triangles, so it counts as facing away and vanishes, while a double-sided
// card still shows.
TEST_P(Scene, UpIsUpAndOnlyFrontFacesShow) {
    const DrawItem top_right = item(Card{.low = {0, 0}});
    EXPECT_EQ(draw({top_right}).at(12, 3), kWhite);
    EXPECT_EQ(draw({top_right}).count(kWhite), 64);
    options.mirror = true;
    EXPECT_EQ(draw({top_right}).count(kWhite), 0);
    EXPECT_EQ(draw({item(Card{.flags = kUnlit | kDoubleSided})}).centre(), kWhite);
}

// The card is listed before the backdrop, yet each mode acts on the backdrop's 100, so such cards
// wait for the opaque ones. Half red blended gives 255 / 2 + 100 / 2 = 178 in red and 50
// elsewhere; added, it gives 128 + 100 = 228.
TEST_P(Scene, BlendModes) {
    const DrawItem backdrop = item(Card{grey(100), kUnlit, 0.1f});
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {kAlphaBlend, pack_rgba(178, 50, 50)}, {kAdd, pack_rgba(228, 100, 100)},
        {kMultiplyBehind, grey(50)},           {kDepthOnly, grey(100)},
        {kFrameAlphaOnly, grey(100)},
    };
    for (const auto& [flag, expected] : cases) {
        EXPECT_THAT(draw({item(Card{kHalfRed, kUnlit | flag}), backdrop}).centre(),
                    IsAbout(expected));
    }
}

TEST_P(Scene, FrameAlphaWeighsALaterDraw) {
    std::vector items{item(Card{pack_rgba(0, 0, 0, 64)}),
                      item(Card{kWhite, kUnlit | kAdd | kAddByFrameAlpha})};
    EXPECT_EQ(draw(items).centre(), kWhite);
    // The first card leaves an alpha of 64 in the frame. Once both items use it, the white card is
    // weighed by 64 / 255 and adds only 64. The screen is compared without its alpha bits.
    items[0].dest_alpha = items[1].dest_alpha = true;
    EXPECT_THAT(draw(items).centre(), IsAbout(grey(64)));
    EXPECT_EQ(read_screen().at(8, 8) & 0xFFFFFF, 0x404040u);
}

// The race's wet road clears the picture's alpha with a pass of its own; the screen under the
// picture must stay opaque, or every saved picture comes out see-through.
TEST_P(Scene, AnAlphaOnlyPassKeepsTheScreenOpaque) {
    SDL_Renderer* renderer = context().renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    std::vector items{item(Card{kGreen, kUnlit, 0.1f}),
                      item(Card{pack_rgba(0, 0, 0, 0), kUnlit | kFrameAlphaOnly})};
    items[1].dest_alpha = true;
    draw(items);
    // The whole value is compared, alpha included, so a hole in the screen's opacity would fail
    // here although the colour is right.
    EXPECT_EQ(read_screen().at(8, 8), kGreen);
}

TEST_P(Scene, BlendedItemsAreSortedOnRequestButOrderedRunsNever) {
    eye = {0, 0, 1};
    // The red card is nearer to the eye. In list order red goes first and is halved by blue, which
    // leaves (64, 0, 128). Sorted from far to near, blue goes first and the result is (128, 0,
    // 64). Marking the red item as ordered brings back the list order although sorting is still
    // on.
    std::vector items{item(Card{kHalfRed, kGlassFlags, 0.9f}), item(Card{kHalfBlue, kGlassFlags})};
    EXPECT_THAT(draw(items).centre(), IsAbout(pack_rgba(64, 0, 128)));
    options.sort_blended = true;
    EXPECT_THAT(draw(items).centre(), IsAbout(pack_rgba(128, 0, 64)));
    items[0].ordered = true;
    EXPECT_THAT(draw(items).centre(), IsAbout(pack_rgba(64, 0, 128)));
}

TEST_P(Scene, AnOrderedRunBlendsAfterItsLastItemAndCanResetDepth) {
    std::vector items{item(Card{kHalfRed, kGlassFlags, 0.9f}), item(Card{kGreen})};
    items[0].ordered = items[1].ordered = true;
    EXPECT_EQ(draw(items).centre(), kGreen);
    // Joined to the item before it, the green card is drawn ahead of the run's blended parts, so
    // half red lies over it. As two separate runs, the red came first and the green covered it.
    items[1].ordered_continue = true;
    EXPECT_THAT(draw(items).centre(), IsAbout(pack_rgba(128, 127, 0)));

    // This card is farther away than the green one, whose depth hides it. It shows only once the
    // run clears the depth after its last item.
    items.push_back(item(Card{kBlue, kUnlit, 0.1f}));
    EXPECT_NE(draw(items).centre(), kBlue);
    items[1].depth_clear_after = true;
    EXPECT_EQ(draw(items).centre(), kBlue);
}

TEST_P(Scene, TheSkyLiesBehindEverything) {
    // By its depth the sky would be in front of the card, so only the flag can put it behind. Each
    // takes half of the 256 pixels.
    DrawItem sky = item(Card{kBlue, kUnlit, 0.9f});
    sky.sky = true;
    const Image image = draw({item(Card{.color = kRed, .z = 0.1f, .low = {0, -1}}), sky});
    EXPECT_EQ(image.count(kRed), 128);
    EXPECT_EQ(image.count(kBlue), 128);
}

TEST_P(Scene, ASoftCutOutDrawsEachTexelOnceAndOnlyItsMiddleHides) {
    // One pixel for each texel. Alpha 64 is below the cutoff of 0.5, so it blends over the blue
    // and leaves 191 of it. Alpha 192 is above and hides the blue, so it blends with the black
    // background. A texel drawn twice would be redder: about 112 instead of 64.
    size = {2, 1};
    Model leaf = Card{.flags = kUnlit | kAlphaBlend | kAlphaTest | kBlendBelowCutoff,
                      .texels = {pack_rgba(255, 0, 0, 64), pack_rgba(255, 0, 0, 192)}}
                     .model();
    leaf.meshes[0].primitives[0].alpha_ref = 0.5f;
    const Image image = draw({item(leaf), item(Card{kBlue, kUnlit, 0.1f})});
    EXPECT_THAT(image.at(0, 0), IsAbout(pack_rgba(64, 0, 191)));
    EXPECT_THAT(image.at(1, 0), IsAbout(pack_rgba(192, 0, 0)));
}

TEST_P(Scene, TrianglesThatLeaveTheGuardBandNeedTheirProcessorCopy) {
    use_perspective();
    options.near_drop = 0.5f;
    // A floor that runs from behind the eye to the horizon. Drawn twice anywhere, it would show.
    Model floor = Card{grey(100), kUnlit | kAdd, 0, {-500, -500}, {500, 500}}.model();
    floor.meshes[0].transform = (translate({0, -1, 0}) * rotate_x(-1.5707964f)).m;
    DrawItem clipped = item(floor);
    clipped.guard_clip = true;
    const Image image = draw({clipped});
    for (int y = 9; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            EXPECT_THAT(image.at(x, y), IsAbout(grey(100)));
        }
    }
    EXPECT_EQ(image.at(8, 4), kBlack);

    // The last argument leaves out the processor's copy of the triangles. An item that asks for
    // guard clipping then draws nothing at all.
    clipped.model = &models.emplace_back(context(), floor, false);
    EXPECT_EQ(draw({clipped}).count(kBlack), 16 * 16);
}

TEST_P(Scene, TheFarDistanceCutsFragmentsOrDropsTheItem) {
    use_perspective();
    options.far = 4;
    Model wall = Card{.z = 0, .low = {1, -50}, .high = {50, 50}}.model();
    // The wall stands one unit to the left and runs from a depth of 1 to 50. At depth d it appears
    // at column 8 - 8 / d, so the limit of 4 falls at column 6: the middle of pixel 5 is at depth
    // 3.2 and that of pixel 6 at about 5.3.
    wall.meshes[0].transform = (translate({-1, 0, 0}) * rotate_y(1.5707964f)).m;
    DrawItem cut = item(wall);
    EXPECT_EQ(draw({cut}).at(5, 8), kWhite);
    EXPECT_EQ(draw({cut}).at(6, 8), kBlack);
    // Now the whole mesh goes, although its near end is well within the distance.
    cut.far_drop = true;
    EXPECT_EQ(draw({cut}).count(kWhite), 0);
    EXPECT_EQ(view->counters().meshes_culled, 1u);
}

TEST_P(Scene, NodesAndLevelsSelectMeshesAndNeighboursShareADraw) {
    Model model = Card{kRed}.model();
    model.meshes.push_back(Card{kGreen}.model().meshes[0]);
    model.meshes[0].node = 3;
    // The two triangles become neighbouring primitives with the same settings, which must be
    // merged into one draw call. The green mesh belongs to another level and stays out of it.
    model.meshes[0].primitives = {{0, 3, -1, kUnlit}, {3, 3, -1, kUnlit}};
    model.meshes[1].lod = 1;
    DrawItem both = item(model);
    EXPECT_EQ(draw({both}).count(kRed), 16 * 16);
    EXPECT_EQ(view->counters().draw_calls, 1u);
    // With every level drawn, the green mesh comes later at the same depth and wins. The node list
    // then leaves only the mesh of node 3, and it need not be in ascending order.
    both.lod = kEveryLod;
    EXPECT_EQ(draw({both}).centre(), kGreen);
    const std::vector<std::uint16_t> nodes{9, 3};
    both.nodes = &nodes;
    EXPECT_EQ(draw({both}).centre(), kRed);
}

TEST_P(Scene, OutlinesShowOnMeshesThatDoNotSpin) {
    const DrawItem card = item(Card{.color = kRed, .low = {-0.5f, -0.5f}, .high = {0.5f, 0.5f}});
    // Neither the red card nor the black background has any green, so a pixel with some belongs to
    // an outline.
    const auto outlined = [](std::uint32_t pixel) { return rgba_channel(pixel, 1) > 0; };
    options.debug_mode = DebugMode::outlined;
    EXPECT_GT(draw({card}).count(kRed), 0);
    EXPECT_GT(std::ranges::count_if(draw({card}).pixels, outlined), 24);
    options.debug_mode = DebugMode::outlines_only;
    EXPECT_EQ(draw({card}).count(kRed), 0);
    EXPECT_GT(std::ranges::count_if(draw({card}).pixels, outlined), 24);
}

TEST_P(Scene, HalfOfTheSamplesOrHalfOfThePixelsCrossFade) {
    std::vector items{item(Card{kRed}), item(Card{kBlue})};
    items[0].sample_half = SampleHalf::even;
    items[1].sample_half = SampleHalf::odd;
    items[1].fade = 0.5f;
    // With four samples, each card takes half of them in every pixel, and resolving averages the
    // two colours. With one sample there is nothing to split, so the fade of 0.5 gives blue half
    // of the 256 pixels instead.
    if (GetParam() > 1) {
        EXPECT_THAT(draw(items).pixels, testing::Each(IsAbout(pack_rgba(128, 0, 128))));
    } else {
        EXPECT_EQ(draw(items).count(kBlue), 128);
    }
}

}  // namespace
}  // namespace trov::render
