#pragma once

#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "sample/video/painter.h"

namespace trov::sample {

struct MovieFormat {
    int width = 640;
    int height = 448;
    /// For ffmpeg, and the sequence header's code for the same rate.
    std::string rate = "30000/1001";
    int frame_rate_code = 4;
    double fps = 30000.0 / 1001.0;
};

/// The television standard's picture: 640 x 448 at 29.97 or 640 x 512 at 25 frames a second.
MovieFormat movie_format(bool pal);

/// A video elementary stream of the painted frames: ffmpeg's MPEG-2 encoder with `options` when
/// it runs here, otherwise our own coder's I pictures.
Bytes encode_movie(const MovieFormat& format, double seconds, const Painter& paint,
                   const std::vector<std::string>& options);

}  // namespace trov::sample
