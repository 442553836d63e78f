// The context, models' lifetimes, and the way from a view to the screen.

#include <cmath>
#include <string_view>
#include <thread>
#include <vector>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "render/display/window_target.h"
#include "render/gpu/gamma_pass.h"
#include "render/gpu/uploads/resources.h"
#include "render/gpu/uploads/uploader.h"
#include "tests/render/gpu/gpu_rig.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov::render {
namespace {

using testing::HasSubstr;
using Resources = GpuTest;

TEST_F(Resources, EveryPipelineToWarmIsValid) {
    for (const PipelineKey& key : keys_to_warm(true)) {
        EXPECT_TRUE(create_pipeline(context(), key));
        // A released pipeline is freed at the next submission; the software rasterizer's take
        // some 4 MB each, which would otherwise pile up to over a gigabyte.
        ASSERT_TRUE(SDL_SubmitGPUCommandBuffer(SDL_AcquireGPUCommandBuffer(context().device())));
    }
}

TEST_F(Resources, TheSoftwareRasterizerBuildsEachPipelineOnlyAtItsFirstUse) {
    // The device's name decides whether the test applies: without llvmpipe in it, the test is
    // skipped.
    const std::string_view name = SDL_GetStringProperty(
        SDL_GetGPUDeviceProperties(context().device()), "SDL.gpu.device.name", "");
    if (name.find("llvmpipe") == std::string_view::npos) {
        GTEST_SKIP() << "a GPU, on which warming pays: " << name;
    }
    context().warm_pipelines();
    EXPECT_THAT(log->text(), HasSubstr("3D pipelines: each built at its first use"));
    EXPECT_THAT(log->text(), testing::Not(HasSubstr("to warm")));
}

TEST_F(Resources, SettingsAreBroughtIntoRange) {
    // The device decides which sample counts exist, so the expected values come from its own list:
    // too large a request gets the last level, and 3 gets the second. Anisotropy goes down to a
    // power of two from 1 to 16.
    context().set_msaa(64);
    EXPECT_EQ(context().msaa_samples(), context().msaa_levels().back());
    context().set_msaa(3);
    EXPECT_EQ(context().msaa_samples(), context().msaa_levels().at(1));
    context().set_msaa(0);
    for (const auto& [asked, given] : {std::pair{3, 2}, {100, 16}, {0, 1}}) {
        context().set_anisotropy(asked);
        EXPECT_EQ(context().anisotropy(), given);
    }
    // Every ordered comparison with NaN is false, so clamping by comparisons alone could let it
    // through. It has to end up as a scale of 1.
    context().set_render_scale(NAN);
    EXPECT_EQ(context().render_scale(), 1);
}

// SDL hands each new texture's layout to the GPU in a command buffer of its own, and keeps every
// command buffer that was ever in flight at once for later submissions: a burst of textures must
// wait for the GPU as often as a burst of uploads does.
TEST_F(Resources, EveryTextureMadeCountsTowardsTheWaitForTheGpu) {
    // The tests share one device, so the count is reset for the first texture to be number 1.
    forget_gpu_submits();
    std::vector<Owned<SDL_GPUTexture>> made;
    for (std::uint32_t count = 1; count <= PendingGpuWork::kMostSubmits; ++count) {
        made.push_back(make_texture(context().device(), {4, 4}));
        ASSERT_TRUE(made.back());
        EXPECT_EQ(gpu_submits_pending(), count);
    }
    // The count drops to 0 rather than 1, so the wait covers this texture's own submission too. A
    // cube texture counts once, like a flat one.
    made.push_back(make_texture(context().device(), {4, 4}, {.cube = true}));
    EXPECT_EQ(gpu_submits_pending(), 0u) << "the one past the bound waits for the GPU";
    EXPECT_FALSE(make_texture(context().device(), {0, 4}));
    EXPECT_EQ(gpu_submits_pending(), 0u) << "a texture that was not made is not counted";
}

// Equal texels give both models the same texture. Changing the first model, twice over, must leave
// the second one red. The models sit in a deque, in the order in which the items were made, and
// adding to its end does not move them, so the items' pointers stay valid.
TEST_F(Resources, ASharedTextureIsCopiedBeforeItChanges) {
    const DrawItem first = item(Card{.texels = {kRed}});
    const DrawItem second = item(Card{.texels = {kRed}});
    EXPECT_EQ(first.model->texture_slots()[0].texture, second.model->texture_slots()[0].texture);
    for (const std::uint32_t color : {kGreen, kBlue}) {
        const std::vector pixels{color};
        const GpuModel::TextureUpdate update{0, &pixels};
        EXPECT_TRUE(models[0].update_textures({&update, 1}));
        EXPECT_EQ(draw({first}).centre(), color);
        EXPECT_EQ(draw({second}).centre(), kRed);
    }

    // The last user changes it in place, after which it must no longer pass for the red one.
    const std::vector white{kWhite};
    // The model has one texture, so the update of index 1 fails and the call returns false, yet
    // the update of index 0 that follows it is still carried out.
    const GpuModel::TextureUpdate updates[] = {{1, &white}, {0, &white}};
    EXPECT_FALSE(models[1].update_textures(updates));
    EXPECT_EQ(draw({second}).centre(), kWhite);
    EXPECT_EQ(draw({item(Card{.texels = {kRed}})}).centre(), kRed);
}

TEST_F(Resources, ChangesOfSeveralModelsGoTogetherInOneUpload) {
    // The two share their texture at first, so the first gets a copy in the same upload in which
    // the second changes the shared one in place.
    const DrawItem first = item(Card{.texels = {kRed}});
    const DrawItem second = item(Card{.texels = {kRed}});
    const std::vector green{kGreen};
    const std::vector blue{kBlue};
    const GpuModel::TextureUpdate to_green{0, &green};
    const GpuModel::TextureUpdate to_blue{0, &blue};
    Uploader uploader(context().device());
    EXPECT_TRUE(models[0].queue_texture_updates(uploader, {&to_green, 1}));
    // Both changes are queued before the single submission, so the first model's new copy and the
    // change to the shared texture must not disturb each other.
    EXPECT_TRUE(models[1].queue_texture_updates(uploader, {&to_blue, 1}));
    ASSERT_TRUE(uploader.submit());
    EXPECT_EQ(draw({first}).centre(), kGreen);
    EXPECT_EQ(draw({second}).centre(), kBlue);
}

TEST_F(Resources, GeometryCanBeReplaced) {
    const DrawItem card = item(Card{.texels = {kGreen}});
    // The smaller card covers a quarter of the 16 by 16 view, which is 64 pixels. New vertices
    // must match the old ones in number: with one more, the update is refused.
    std::vector<scene::Vertex> moved = Card{.low = {0, 0}}.model().meshes[0].vertices;
    EXPECT_TRUE(models[0].update_vertices(moved));
    EXPECT_EQ(draw({card}).count(kGreen), 64);
    moved.emplace_back();
    EXPECT_FALSE(models[0].update_vertices(moved));

    // This model takes its texture from the first one, which is why it draws green although the
    // meshes given to it carry a texel of 0. Unlike a vertex update, a geometry update may grow:
    // each card is 4 columns by 16 rows, so the green pixels go from 64 to 128 to 192.
    GpuModel borrower(context(), models[0]);
    std::vector<scene::Mesh> meshes;
    for (const float left : {-1.0f, -0.5f, 0.0f}) {
        meshes.push_back(
            Card{.low = {left, -1}, .high = {left + 0.5f, 1}, .texels = {0}}.model().meshes[0]);
        EXPECT_TRUE(borrower.update_geometry(meshes));
        EXPECT_EQ(draw({{.model = &borrower}}).count(kGreen), 64 * std::ssize(meshes));
    }
}

TEST_F(Resources, AModelFromAWorkerThreadAppearsOnceItsUploadsRun) {
    DeferredUploads uploads;
    DrawItem card;
    std::thread([&] {
        // While the scope lives, uploads made on this thread are collected instead of run. The
        // second model is gone before they run, so running them must cope with a model that no
        // longer exists. The join makes it fine to read the item afterwards.
        const DeferredUploads::Scope scope(uploads);
        card = item(Card{.texels = {kGreen}});
        const GpuModel abandoned(context(), Card{}.model());
    }).join();
    EXPECT_EQ(draw({card}).centre(), kBlack);
    uploads.run();
    EXPECT_EQ(draw({card}).centre(), kGreen);
}

// The 2D renderer queues its commands, so the first picture has to survive until the screen is
// read, even though the same view has drawn again by then. Each picture must fill exactly its
// half, at a scale of 4 as well, where a width of 32 is rendered as 128.
TEST_F(Resources, AViewDrawnTwiceInAFrameShowsBothPictures) {
    const DrawItem cards[] = {item(Card{kRed}), item(Card{kBlue})};
    for (const float scale : {1.0f, 4.0f}) {
        context().set_render_scale(scale);
        SDL_RenderClear(context().renderer());
        view->draw(context().renderer(), {0, 0, 32, 64}, {}, {}, {}, {cards, 1}, options);
        view->draw(context().renderer(), {32, 0, 32, 64}, {}, {}, {}, {cards + 1, 1}, options);
        EXPECT_EQ(view->view_size().width, 32 * scale);
        const Image screen = read_screen();
        EXPECT_EQ(screen.count(kRed), 32 * 64);
        EXPECT_EQ(screen.count(kBlue), 32 * 64);
    }
}

TEST_F(Resources, ALowerScaleUsesPartOfTheTargetsAndHidesTheRest) {
    size = {64, 64};
    // The first draw makes targets of 64 by 64, and at half scale the second uses only 32 by 32 of
    // them. Both the old picture and the clear colour are red, so a filter that reached beyond the
    // used part would tint the edge, and the count of pure blue would fall short.
    context().set_render_ceiling(1);
    draw({item(Card{kRed})});
    context().set_render_scale(0.5f);
    options.clear_color = {1, 0, 0, 1};
    EXPECT_EQ(draw({item(Card{kBlue})}).width, 32);
    EXPECT_EQ(view->target_size(), size);
    EXPECT_EQ(read_screen().count(kBlue), 64 * 64);
}

TEST_F(Resources, ATransparentViewLetsTheScreenThrough) {
    draw({item(Card{kBlue})});
    // With a clear colour of zero alpha, the empty left half leaves the blue beneath untouched. On
    // the right, an opacity of 0.5 mixes red and blue equally.
    options.clear_color = {};
    options.view_opacity = 0.5f;
    draw({item(Card{.color = kRed, .low = {0, -1}})});
    const Image screen = read_screen();
    EXPECT_EQ(screen.at(3, 3), kBlue);
    EXPECT_THAT(screen.at(12, 3), IsAbout(pack_rgba(128, 0, 128)));
}

TEST_F(Resources, GammaTwoTurnsAQuarterIntoAHalf) {
    SDL_Renderer* renderer = context().renderer();
    // A logical size of 32 on 64 pixels doubles the scale, which is why a view of size 32 is
    // rendered 64 wide. The renderer is shared, so the presentation is switched off again before
    // the screen is read.
    SDL_SetRenderLogicalPresentation(renderer, 32, 32, SDL_LOGICAL_PRESENTATION_LETTERBOX);
    GammaPass gamma(context());
    ASSERT_TRUE(gamma.begin(64, 64));
    EXPECT_TRUE(drawing_to_window(renderer));
    size = {32, 32};
    EXPECT_EQ(draw({item(Card{grey(64)})}).width, 64);
    // 64 / 255 is about 0.251, whose square root is 0.501, or 128 of 255.
    gamma.end(2);
    SDL_SetRenderLogicalPresentation(renderer, 0, 0, SDL_LOGICAL_PRESENTATION_DISABLED);
    EXPECT_EQ(read_screen().count(grey(128)), 64 * 64);
}

TEST_F(Resources, ACaptureWritesItsRunOfFramesOrSaysWhyNot) {
    const test::TempDir dir;
    // Makes the directory, whose dot must not be taken for the start of a file extension: the
    // frame number belongs after "out".
    dir.write("a.b/other", "");
    const auto capture = [&](const std::string& value) {
        // The variable is set only around the call that reads it, so it cannot start a capture
        // elsewhere.
        set_env("TROV_CAPTURE3D", value);
        view->capture_from_env();
        unset_env("TROV_CAPTURE3D");
        for (const std::uint32_t color : {kRed, kGreen, kBlue, kWhite}) {
            draw({item(Card{color})});
        }
    };
    // The value asks to skip 1 frame and save 2. Of red, green, blue and white, that leaves green
    // as number 0 and blue as number 1, with no number 2.
    capture("1,2," + dir.path("a.b/out"));
    EXPECT_EQ(video::decode_png(dir.read("a.b/out-0"), 16).pixels[0], kGreen);
    EXPECT_EQ(video::decode_png(dir.read("a.b/out-1"), 16).pixels[0], kBlue);
    EXPECT_FALSE(host_path_exists(dir.path("a.b/out-2")));

    // With an extension, the number goes before it: out.png becomes out-0.png. The directory does
    // not exist, so saving fails with a warning, which is then cleared for the rig.
    capture("0,1," + dir.path("missing/out.png"));
    EXPECT_THAT(log->warnings(),
                HasSubstr("3D capture not saved: " + dir.path("missing/out-0.png")));
    log.emplace();
}

TEST_F(Resources, ATargetThatCannotBeMadeFailsTheDraw) {
    // No texture can be this large, so the draw has to report failure, and afterwards there must
    // be no picture to read.
    options.fixed_width = options.fixed_height = 100000;
    EXPECT_FALSE(view->draw(context().renderer(), {0, 0, 8, 8}, {}, {}, {}, {}, options));
    EXPECT_THAT(log->warnings(), HasSubstr("3D target 100000x100000 creation failed"));
    Image none;
    EXPECT_FALSE(view->read_picture(none.pixels, none.width, none.height));
    log.emplace();
}

}  // namespace
}  // namespace trov::render
