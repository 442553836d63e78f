/*
 * Gives the GPU tests one hidden window and one device, shared by the whole run, and a fixture
 * that draws with them and reads pixels back. The environment creates the device with validation
 * layers before the first test and destroys it after the last. Around each test the fixture
 * captures standard output and the log, and it fails a test that passed its own checks but left a
 * message there.
 */
#include "tests/render/gpu/gpu_rig.h"

#include <SDL3/SDL.h>

#include <algorithm>

namespace trov::render {
namespace {

class SharedDevice : public testing::Environment {
public:
    static inline std::unique_ptr<GpuContext> context;

    void SetUp() override {
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 64, 64, SDL_WINDOW_HIDDEN);
        // The capture and the priority must be in place before the device is made, since the lines
        // checked below are logged during its creation. Without the validation layers the silence
        // demanded of each test would prove nothing, so a run lacking them stops here.
        const test::LogCapture log;
        SDL_SetLogPriority(SDL_LOG_CATEGORY_GPU, SDL_LOG_PRIORITY_INFO);
        context = GpuContext::create(window_, {.msaa = 1, .debug = true, .anisotropy = 1});
        ASSERT_THAT(log.text(), testing::HasSubstr("3D renderer: SDL_GPU vulkan"));
        ASSERT_THAT(log.text(), testing::HasSubstr("Validation layers enabled"));
    }

    // Whatever a test leaked is reported as the device goes.
    void TearDown() override {
        testing::internal::CaptureStdout();
        // The device goes while the capture is on and before its window and SDL, which it still
        // needs.
        context.reset();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }

private:
    SDL_Window* window_ = nullptr;
};

// Registering from a static initializer puts the environment in place before the tests run.
// GoogleTest takes ownership, so nothing here deletes it.
const testing::Environment* const kDevice = testing::AddGlobalTestEnvironment(new SharedDevice);

}  // namespace

int Image::count(std::uint32_t color) const {
    return static_cast<int>(std::ranges::count(pixels, color));
}

scene::Model Card::model() const {
    scene::Mesh mesh;
    // The corners run counter-clockwise seen from +z, where the normal points. Texture v grows
    // downwards, so the upper edge has v 0.
    mesh.vertices = {{{low.x, low.y, z}, {0, 0, 1}, {0, 1}, color},
                     {{high.x, low.y, z}, {0, 0, 1}, {1, 1}, color},
                     {{high.x, high.y, z}, {0, 0, 1}, {1, 0}, color},
                     {{low.x, high.y, z}, {0, 0, 1}, {0, 0}, color}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.primitives = {{.count = 6, .texture = texels.empty() ? -1 : 0, .flags = flags}};
    scene::Model model{"card", {mesh}};
    if (!texels.empty()) {
        // The texels form a texture one row high: four of them make it 4 by 1. Without any, the
        // card gets texture -1 and only its colour.
        const auto width = static_cast<std::uint32_t>(texels.size());
        model.textures = {{"row", width, 1, scene::Texels(texels), true, true, true}};
    }
    return model;
}

GpuContext& GpuTest::context() {
    return *SharedDevice::context;
}

// The validation layer prints to standard output.
void GpuTest::SetUp() {
    ASSERT_TRUE(SharedDevice::context);
    testing::internal::CaptureStdout();
    log.emplace();
    view.emplace(context());
}

void GpuTest::TearDown() {
    // The view is set last in SetUp, so without it the capture may not have started and there is
    // nothing to undo.
    if (!view) {
        return;
    }
    // Reading the screen makes the 2D renderer finish its work. That and the release of the view
    // and models come before the capture ends, so that messages they cause count against this
    // test.
    read_screen();
    view.reset();
    models.clear();
    // The context outlives the test, so the next one must find the scale and ceiling at their
    // usual values.
    context().set_render_scale(1);
    context().set_render_ceiling(0);
    const std::string printed = testing::internal::GetCapturedStdout();
    if (HasFailure()) {
        // A failed test shows the captured text as a help instead of failing a second time over
        // it.
        std::fputs(printed.c_str(), stdout);
    } else {
        EXPECT_EQ(printed, "");
    }
    EXPECT_EQ(log->warnings(), "");
}

void SampledGpuTest::SetUp() {
    GpuTest::SetUp();
    context().set_msaa(GetParam());
    // A device may not support the requested sample count, and the test would then run with
    // another one unnoticed.
    ASSERT_EQ(context().msaa_samples(), GetParam());
}

void GpuTest::use_perspective() {
    projection = frustum(-1, 1, -1, 1, 0.1f, 1000);
}

DrawItem GpuTest::item(const scene::Model& model) {
    // The item points into models, so it is valid until TearDown clears them, and that container
    // must keep earlier elements in place as it grows.
    return {.model = &models.emplace_back(context(), model, true)};
}

Image GpuTest::draw(const std::vector<DrawItem>& items) {
    const SDL_FRect rect{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    EXPECT_TRUE(view->draw(context().renderer(), rect, camera, projection, eye, items, options));
    Image image;
    // This reads the view's own picture, whereas read_screen reads what the 2D renderer has drawn.
    EXPECT_TRUE(view->read_picture(image.pixels, image.width, image.height));
    // As a frame's present does, the 2D renderer hands its work to the GPU before the frame ends.
    const SDL_Rect pixel{0, 0, 1, 1};
    SDL_DestroySurface(SDL_RenderReadPixels(context().renderer(), &pixel));
    context().frame_presented();
    return image;
}

Image GpuTest::read_screen() {
    SDL_Surface* read = SDL_RenderReadPixels(context().renderer(), nullptr);
    // RGBA32 fixes the order of the bytes in memory whatever format the renderer delivers, so
    // pixels can be compared with packed colours. They are copied into the image before both
    // surfaces are freed.
    SDL_Surface* rgba = SDL_ConvertSurface(read, SDL_PIXELFORMAT_RGBA32);
    const auto* first = static_cast<const std::uint32_t*>(rgba->pixels);
    Image image{{first, first + rgba->w * rgba->h}, rgba->w, rgba->h};
    SDL_DestroySurface(rgba);
    SDL_DestroySurface(read);
    return image;
}

}  // namespace trov::render
