#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "video/mpeg/frame.h"

namespace trov::sample {

struct EncoderInput {
    int width = 0;
    int height = 0;
    /// As ffmpeg takes it: "30000/1001", "25".
    std::string rate;
    int frames = 0;
    /// Paints frame `index` into `frame`, which arrives sized.
    std::function<void(int index, video::Frame& frame)> paint;
};

/// Runs ffmpeg's MPEG-2 video encoder bit-exactly on one thread over painted frames, piped in as
/// raw yuv420p, with extra options. None when ffmpeg is not on the PATH or fails.
std::optional<Bytes> ffmpeg_mpeg2(const EncoderInput& input,
                                  const std::vector<std::string>& options);

/// Whether an ffmpeg runs here at all.
bool ffmpeg_available();

}  // namespace trov::sample
