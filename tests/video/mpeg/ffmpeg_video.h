#pragma once

#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "video/mpeg/frame.h"

// ffmpeg as the outside judge of the video decoders: it makes small streams as the tests run and
// decodes them to raw pictures for comparison.

namespace trov::test {

/// Runs ffmpeg quietly; throws when it fails.
void ffmpeg_video(const std::vector<std::string>& arguments);

/// The pictures of a file as ffmpeg decodes them, in output order, as yuv420p.
std::vector<video::Frame> ffmpeg_frames(const std::string& path, int width, int height,
                                        const std::vector<std::string>& decoder_options = {});

/// Splits packed yuv420p bytes into frames of one size.
std::vector<video::Frame> split_yuv420p(const std::string& raw, int width, int height);

struct Likeness {
    double min_psnr = 0.0;
    int max_difference = 0;
    int identical = 0;
};

/// Over all planes of frames of equal size, frame by frame; 99 dB for identical frames.
Likeness compare_frames(const std::vector<video::Frame>& ours,
                        const std::vector<video::Frame>& theirs);

}  // namespace trov::test
