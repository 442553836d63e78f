/*
 * Times the pixel conversion and the two export writers by feeding them one picture, made before
 * the timed loop, over and over at two heights. Each writer gets a temporary folder, is started
 * once, takes one picture per round and is finished after the loop, so starting and finishing stay
 * out of the timing while the frame count covers the whole run.
 */
#include <benchmark/benchmark.h>

#include "tests/support/temp_dir.h"
#include "video/export/png_stream_writer.h"
#include "video/mp4/mp4_writer.h"
#include "video/mp4/nv12.h"

namespace trov {
namespace {

/// A race-like picture: smooth gradients with some detail, so that compressors have work.
std::vector<std::uint32_t> test_picture(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint32_t> pixels(std::size_t{width} * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t r = x * 255 / width;
            const std::uint32_t g = y * 255 / height;
            const std::uint32_t b = (x ^ y) & 0x3F;
            // Red is in the lowest byte and an opaque alpha in the highest, which on a
            // little-endian machine is R, G, B, A in memory.
            pixels[std::size_t{y} * width + x] = 0xFF000000u | b << 16 | g << 8 | r;
        }
    }
    return pixels;
}

// Rounds the 16:9 width to an even number, since NV12 shares one colour sample between two
// columns: 480 gives 853 and then 854, while 1080 gives 1920 and the added 1 is masked off again.
std::uint32_t width_of(std::uint32_t height) {
    return (height * 16 / 9 + 1) & ~1u;
}

void Nv12(benchmark::State& state) {
    const auto height = static_cast<std::uint32_t>(state.range(0));
    const std::uint32_t width = width_of(height);
    const std::vector<std::uint32_t> picture = test_picture(width, height);
    // One byte of brightness per pixel and a half-size plane of colour pairs make 3/2 bytes per
    // pixel.
    std::vector<std::uint8_t> out(std::size_t{width} * height * 3 / 2);
    for (auto _ : state) {
        video::rgba_to_nv12(width, height, picture, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(Nv12)->Arg(480)->Arg(1080)->Unit(benchmark::kMillisecond);

/// Frames a second through the writer thread, the producer waiting for room as an export does.
void PngSegments(benchmark::State& state) {
    const auto height = static_cast<std::uint32_t>(state.range(0));
    const std::uint32_t width = width_of(height);
    const std::vector<std::uint32_t> picture = test_picture(width, height);
    const test::TempDir dir;
    video::PngStreamWriter writer;
    writer.start(dir.path(), 100, 1);
    for (auto _ : state) {
        writer.push(width, height, picture);
    }
    // Pictures may still be waiting for the writer thread when the loop ends, so the count is read
    // only after finish.
    writer.finish();
    state.SetItemsProcessed(writer.frames_written());
}
BENCHMARK(PngSegments)->Arg(480)->Arg(1080)->Unit(benchmark::kMillisecond)->UseRealTime();

void H264(benchmark::State& state) {
    if (!video::Mp4Writer::available()) {
        state.SkipWithError("this build has no MP4 encoder");
        return;
    }
    const auto height = static_cast<std::uint32_t>(state.range(0));
    const std::uint32_t width = width_of(height);
    const std::vector<std::uint32_t> picture = test_picture(width, height);
    const test::TempDir dir;
    video::Mp4Writer writer;
    writer.start(dir.path("bench.mp4"), width, height, 30, video::mp4_bitrate(width, height, 30),
                 true);
    for (auto _ : state) {
        writer.push(width, height, picture);
        writer.push_audio(std::vector<std::int16_t>(3200));
    }
    writer.finish();
    state.SetItemsProcessed(writer.frames_written());
}
BENCHMARK(H264)->Arg(480)->Arg(1080)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace trov
