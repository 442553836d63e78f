// What the GPU layer keeps once its work is done: a long session must not pile up memory that
// nothing uses any more. Every step waits for the GPU, so that what is in flight, and with it
// what the driver layer holds, is the same at every step whatever the machine's load.

#include <SDL3/SDL_gpu.h>

#include <cstdint>
#include <vector>

#include "core/process/resident_memory.h"
#include "render/gpu/device/settle.h"
#include "render/gpu/uploads/resources.h"
#include "tests/render/gpu/gpu_rig.h"

namespace trov::render {
namespace {

class HeldMemory : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        if (!heap_in_use_bytes()) {
            GTEST_SKIP() << "the C library does not say what its allocator has handed out";
        }
    }
};

/// Heap that the process gained over `steps` runs of `step`, after `warm` of them.
template <typename Step>
std::int64_t heap_gained(int warm, int steps, Step step) {
    for (int i = 0; i < warm; ++i) {
        step();
    }
    const std::uint64_t before = heap_in_use_bytes().value_or(0);
    for (int i = 0; i < steps; ++i) {
        step();
    }
    return static_cast<std::int64_t>(heap_in_use_bytes().value_or(0) - before);
}

TEST_F(HeldMemory, AReleasedTextureLeavesNothingBehind) {
    SDL_GPUDevice* device = context().device();
    const std::int64_t gained = heap_gained(100, 400, [device] {
        EXPECT_TRUE(make_texture(device, {4, 4}));
        settle(device);
    });
    // Each texture's lost records took about 350 bytes.
    EXPECT_LT(gained, 32 * 1024) << "bytes kept by 400 textures made and released";
}

// The driver layer gives each command buffer that binds descriptor sets a cache of them, kept for
// the next such buffer once the GPU is done. Buffers that bind none, such as those that change a
// new texture's layout, must take none: a load that makes textures by the dozen would otherwise
// leave a cache for each, which later frames would take in turn and fill, one after another.
// Here a view draws while more and more other buffers are held, which would hand it a cache that
// has never drawn, each time.
TEST_F(HeldMemory, OnlyCommandBuffersThatDrawHoldDescriptorSets) {
    SDL_GPUDevice* device = context().device();
    const std::vector<DrawItem> items{item(Card{.texels = {kRed, kGreen}})};
    const SDL_FRect rect{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    std::size_t step = 0;
    const std::int64_t gained = heap_gained(2, 13, [&] {
        // The two steps that warm up hold the most, then each step holds one more.
        std::vector<SDL_GPUCommandBuffer*> idle(step < 2 ? 14 : step - 1);
        ++step;
        for (SDL_GPUCommandBuffer*& commands : idle) {
            commands = SDL_AcquireGPUCommandBuffer(device);
            ASSERT_TRUE(commands);
        }
        EXPECT_TRUE(
            view->draw(context().renderer(), rect, camera, projection, eye, items, options));
        settle(device);
        for (SDL_GPUCommandBuffer* commands : idle) {
            EXPECT_TRUE(SDL_CancelGPUCommandBuffer(commands));
        }
        // The 2D renderer draws the view's picture into its own target in a buffer of its own.
        const SDL_Rect pixel{0, 0, 1, 1};
        SDL_DestroySurface(SDL_RenderReadPixels(context().renderer(), &pixel));
        settle(device);
        context().frame_presented();
    });
    // With the validation layer on, a cache that has served one draw of the view and one of the 2D
    // renderer holds about 800 kB; a command buffer that draws for the first time takes a few kB.
    EXPECT_LT(gained, 400 * 1024) << "bytes kept by 13 draws, with 1 to 13 other buffers held";
}

}  // namespace
}  // namespace trov::render
