/*
 * Makes small movies in memory for the player's tests and opens them through a read callback.
 * Painted frames go through the intra coder into a video stream, which is then wrapped as a movie
 * at 25 frames a second, with or without sound. The opened movie reads from its own copy of the
 * bytes.
 */
#include "tests/video/player/movies/test_movies.h"

#include <algorithm>
#include <thread>

#include "core/bytes/format_error.h"
#include "sample/sound/writers.h"
#include "sample/video/course_outline.h"
#include "sample/video/intra_coder.h"
#include "sample/video/painter.h"
#include "sample/video/pss_writer.h"

namespace trov::test {
namespace {

// The painter ignores the time it is given, so both fields show the same still although they are
// painted 0.02 s apart.
void paint_stacked_still(video::Frame& frame) {
    const auto still = [](double, video::Frame& f) {
        sample::paint_course_still(sample::course_outline("harbour"), f);
    };
    still(0.0, frame);
    sample::paint_stacked_fields(still, 0.0, 0.02, frame);
}

}  // namespace

Bytes picture_stream(int pictures, int width, int height, bool stacked) {
    sample::Mpeg2IntraStream stream(width, height, 3, {});
    const sample::Painter paint =
        sample::menu_loop({{0.2f, 0.3f, 0.4f}, {0.9f, 0.8f, 0.1f}, 2}, 1.0);
    for (int i = 0; i < pictures; ++i) {
        video::Frame frame = sample::blank_frame(width, height);
        if (stacked) {
            paint_stacked_still(frame);
        } else {
            paint(i / 25.0, frame);
        }
        stream.add(frame);
    }
    return stream.finish();
}

Bytes silent_movie(int pictures, int width, int height, bool stacked) {
    return sample::write_pss(picture_stream(pictures, width, height, stacked), 25.0);
}

Bytes sound_movie(int pictures) {
    // Two channels, interleaved: 25 pictures give 96000 values, one second.
    Samples tone(2 * 48000 * pictures / 25);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        // A sawtooth from -5000 to 4900 that repeats every 100 values, which is 50 per channel or
        // 960 Hz.
        tone[i] = static_cast<std::int16_t>((i % 100) * 100 - 5000);
    }
    return sample::write_pss(picture_stream(pictures), 25.0, sample::write_ads(tone, 2, 48000));
}

std::unique_ptr<video::Movie> movie_of(const Bytes& bytes, std::chrono::microseconds read_delay) {
    // The copy is shared with the callback, so a caller may pass a temporary.
    auto shared = std::make_shared<const Bytes>(bytes);
    return std::make_unique<video::Movie>(
        [shared, read_delay](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
            std::this_thread::sleep_for(read_delay);
            if (offset + count > shared->size()) {
                throw FormatError("read past end of buffer");
            }
            std::copy_n(shared->begin() + static_cast<std::ptrdiff_t>(offset), count, out);
        },
        shared->size());
}

}  // namespace trov::test
