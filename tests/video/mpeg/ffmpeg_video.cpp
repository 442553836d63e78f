/*
 * Runs ffmpeg as a child process, both to make test videos and to decode them as the reference for
 * our own decoder. Decoded pictures come back as raw bytes on standard output, are cut into Frames
 * and can then be compared plane by plane. A failed run throws with ffmpeg's own error text.
 */
#include "tests/video/mpeg/ffmpeg_video.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tests/support/process.h"

namespace trov::test {
namespace {

std::string run_ffmpeg(const std::vector<std::string>& arguments) {
    // Without -nostdin ffmpeg could read from the terminal, and without -y it would not write over
    // an existing file.
    std::vector<std::string> command = {"ffmpeg", "-hide_banner", "-nostdin", "-y", "-v", "error"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ProcessResult result = run(command);
    if (result.status != 0) {
        throw std::runtime_error("ffmpeg failed: " + result.err);
    }
    return result.out;
}

// Adds to sse and max_difference rather than setting them, so that the three planes of a picture
// share one total. b must be at least as long as a.
void append_plane(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                  std::uint64_t& sse, int& max_difference) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int difference = std::abs(int{a[i]} - int{b[i]});
        sse += static_cast<std::uint64_t>(difference * difference);
        max_difference = std::max(max_difference, difference);
    }
}

}  // namespace

void ffmpeg_video(const std::vector<std::string>& arguments) {
    run_ffmpeg(arguments);
}

std::vector<video::Frame> split_yuv420p(const std::string& raw, int width, int height) {
    const std::size_t luma = static_cast<std::size_t>(width) * height;
    // Odd sizes round up, so the chroma covers the last column and row. At 160 by 112 a picture
    // takes 17920 + 2 * 4480 = 26880 bytes.
    const std::size_t chroma =
        static_cast<std::size_t>((width + 1) / 2) * static_cast<std::size_t>((height + 1) / 2);
    std::vector<video::Frame> frames;
    // An incomplete picture at the end is dropped without an error.
    for (std::size_t at = 0; at + luma + 2 * chroma <= raw.size(); at += luma + 2 * chroma) {
        video::Frame frame;
        frame.width = width;
        frame.height = height;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(raw.data()) + at;
        frame.y.assign(bytes, bytes + luma);
        frame.cb.assign(bytes + luma, bytes + luma + chroma);
        frame.cr.assign(bytes + luma + chroma, bytes + luma + 2 * chroma);
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::vector<video::Frame> ffmpeg_frames(const std::string& path, int width, int height,
                                        const std::vector<std::string>& decoder_options) {
    // The decoder options come before -i, where ffmpeg applies them to the input.
    std::vector<std::string> arguments = decoder_options;
    for (const char* word : {"-i", path.c_str(), "-map", "0:v:0", "-fps_mode", "passthrough", "-f",
                             "rawvideo", "-pix_fmt", "yuv420p", "-"}) {
        arguments.push_back(word);
    }
    return split_yuv420p(run_ffmpeg(arguments), width, height);
}

Likeness compare_frames(const std::vector<video::Frame>& ours,
                        const std::vector<video::Frame>& theirs) {
    Likeness likeness{1e9, 0, 0};
    // Extra pictures on either side are ignored, so callers have to compare the counts themselves.
    // With no pictures at all min_psnr stays at 1e9 and passes any lower bound.
    const std::size_t count = std::min(ours.size(), theirs.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The sum starts anew for each picture, so that one bad picture shows in min_psnr instead
        // of being averaged away.
        std::uint64_t sse = 0;
        append_plane(ours[i].y, theirs[i].y, sse, likeness.max_difference);
        append_plane(ours[i].cb, theirs[i].cb, sse, likeness.max_difference);
        append_plane(ours[i].cr, theirs[i].cr, sse, likeness.max_difference);
        const double samples =
            static_cast<double>(ours[i].y.size() + ours[i].cb.size() + ours[i].cr.size());
        // Stands for identical pictures, where the formula would divide by zero. One sample off by
        // one in 26880 gives about 92.4, still below it.
        double psnr = 99.0;
        if (sse != 0) {
            psnr = 10.0 * std::log10(samples * 65025.0 / static_cast<double>(sse));
        } else {
            ++likeness.identical;
        }
        likeness.min_psnr = std::min(likeness.min_psnr, psnr);
    }
    return likeness;
}

}  // namespace trov::test
