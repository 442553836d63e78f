#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "video/mpeg/frame.h"

namespace trov::video {

/// Decodes an MPEG-2 video elementary stream, fed in chunks of any size, into frames in display
/// order. It covers what the disc's movies use: 4:2:0 frame pictures with frame prediction, I, P
/// and B pictures, both quantiser scales, both intra code tables and scans, and user matrices.
/// Field pictures and MPEG-1 streams are skipped and counted; field motion fails its slice.
/// Damaged streams never throw: broken slices and pictures are counted and passed over, and
/// `fault` says why the first one was. A picture with a failed or a missing slice, or one
/// predicted from such a picture, is never shown: the last whole picture stands in its place.
///
/// At most four decoded frames wait to be popped: while they do, pushed bytes are only buffered,
/// and `pop` decodes on. Not thread-safe; one thread owns a decoder.
class Mpeg2Decoder {
public:
    Mpeg2Decoder();
    ~Mpeg2Decoder();
    Mpeg2Decoder(const Mpeg2Decoder&) = delete;
    Mpeg2Decoder& operator=(const Mpeg2Decoder&) = delete;

    /// `pts` (90 kHz, -1 when none) belongs to the first picture that starts in these bytes.
    void push(const std::uint8_t* data, std::size_t size, std::int64_t pts = -1);
    /// The end of the stream: decodes what is buffered and releases the last reference picture.
    void flush();
    /// Moves the oldest waiting frame into `frame`, whose planes are reused; false, with
    /// `frame` untouched, when none waits.
    bool pop(Frame& frame);
    /// Forgets the stream and its pictures; keeps the sequence, the matrices and the counters.
    void reset();
    /// One still of the PS2's image unit, decoded into the output queue. Throws FormatError.
    void decode_ipu_picture(const std::uint8_t* data, std::size_t size, int width, int height);

    // What the stream has said so far; written by the decoder.
    bool has_sequence = false;
    int width = 0;
    int height = 0;
    int aspect_ratio_code = 0;
    int frame_rate_code = 0;
    double frame_rate = 0.0;
    std::uint32_t bit_rate = 0;
    int profile_and_level = 0;
    bool progressive_sequence = false;
    int chroma_format = 1;

    std::uint64_t pictures = 0;
    std::uint64_t slices = 0;
    std::uint64_t slice_errors = 0;
    /// Pictures not decoded at all: without their references, of a kind the decoder does not
    /// take, or dropped by a header that could not be read.
    std::uint64_t skipped_pictures = 0;
    /// Decoded pictures that some macroblocks were missing from, as when slices are lost.
    std::uint64_t incomplete_pictures = 0;
    std::uint64_t frames_out = 0;
    /// Why the first picture that was not decoded whole was passed over, in words, with what the
    /// decoder takes; empty while every picture has decoded.
    std::string fault;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace trov::video
