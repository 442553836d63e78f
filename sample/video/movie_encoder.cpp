/*
 * Turns a painter and a length in seconds into an MPEG-2 video stream. Frames are painted one by
 * one at their own times, and go to ffmpeg if it is there, otherwise to the built-in intra coder,
 * which ignores the ffmpeg options.
 */
#include "sample/video/movie_encoder.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "sample/video/ffmpeg_runner.h"
#include "sample/video/intra_coder.h"

namespace trov::sample {
namespace {

bool have_ffmpeg() {
    // Looked up once per run, so the message appears at most once even with several encoding
    // threads.
    static const bool available = [] {
        const bool found = ffmpeg_available();
        if (!found) {
            std::fprintf(stderr, "ffmpeg not found: the sample movies are coded as I pictures\n");
        }
        return found;
    }();
    return available;
}

}  // namespace

MovieFormat movie_format(bool pal) {
    if (pal) {
        return {640, 512, "25", 3, 25.0};
    }
    return {};
}

Bytes encode_movie(const MovieFormat& format, double seconds, const Painter& paint,
                   const std::vector<std::string>& options) {
    // 8 seconds at 29.97 give 239.76, so 240 frames.
    const int frames = static_cast<int>(std::lround(seconds * format.fps));
    const auto paint_frame = [&](int index, video::Frame& frame) {
        paint(index / format.fps, frame);
    };
    if (have_ffmpeg()) {
        const EncoderInput input{format.width, format.height, format.rate, frames, paint_frame};
        if (std::optional<Bytes> stream = ffmpeg_mpeg2(input, options)) {
            return std::move(*stream);
        }
        // A failing ffmpeg is an error and does not lead to the fallback.
        throw std::runtime_error("ffmpeg could not encode a sample movie");
    }
    Mpeg2IntraStream stream(format.width, format.height, format.frame_rate_code,
                            {.quantiser_code = 6});
    // Reused for successive pictures, so the painter must cover the whole frame.
    video::Frame frame = blank_frame(format.width, format.height);
    for (int index = 0; index < frames; ++index) {
        paint_frame(index, frame);
        stream.add(frame);
    }
    return stream.finish();
}

}  // namespace trov::sample
