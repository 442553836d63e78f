#pragma once

#include <array>
#include <cstdint>

#include "core/bytes/bytes.h"
#include "sample/video/bit_writer.h"
#include "video/mpeg/frame.h"

// An encoder of intra macroblocks: forward DCT, quantiser and the variable-length codes, turned
// round from the decoder's own tables. It writes the IPU stills and, where ffmpeg is missing, the
// movies as I pictures.

namespace trov::sample {

/// The orthonormal 2-D DCT of an 8x8 block in raster order: what the decoder's inverse undoes.
std::array<double, 64> forward_dct_8x8(const std::array<double, 64>& samples);

struct IntraCoding {
    /// quantiser_scale_code, 1 to 31.
    int quantiser_code = 4;
    bool non_linear_scale = false;
    bool intra_vlc = false;
    bool alternate_scan = false;
    /// 0 to 3: DC in 8 to 11 bits.
    int dc_precision = 0;
    /// Every other macroblock as field DCT, when set.
    bool field_dct = false;
};

/// The data of an IPU picture: its flags byte and its macroblocks.
Bytes encode_ipu_picture(const video::Frame& frame, const IntraCoding& coding);

/// A whole MPEG-2 video stream of I pictures, each in a closed group of its own.
class Mpeg2IntraStream {
public:
    /// `frame_rate_code` as in the sequence header; the frames must match `width` x `height`.
    Mpeg2IntraStream(int width, int height, int frame_rate_code, IntraCoding coding);
    void add(const video::Frame& frame);
    /// The stream with its end code.
    Bytes finish();

private:
    int width_;
    int height_;
    int frame_rate_code_;
    IntraCoding coding_;
    Bytes stream_;
    std::uint32_t pictures_ = 0;
};

}  // namespace trov::sample
