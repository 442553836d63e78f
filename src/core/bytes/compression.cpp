/*
 * Packs and unpacks deflate data in memory with zlib, in the raw, zlib and gzip forms. The public
 * functions differ only in the window bits they pass, by which zlib tells the forms apart.
 * `finish` does each step for both directions, and failures come out as FormatError.
 */
#include "core/bytes/compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace trov {
namespace {

constexpr int kDefaultMemoryLevel = 8;

using StreamEnder = std::unique_ptr<z_stream, int (*)(z_stream*)>;

uInt zlib_size(std::size_t size) {
    // zlib counts in `uInt`, so a larger size is cut to what one call can take.
    return static_cast<uInt>(std::min<std::size_t>(size, std::numeric_limits<uInt>::max()));
}

/// Runs `inflate` or `deflate` over all the input that is left, into the free part of `out`.
int finish(int (*step)(z_stream*, int), z_stream& stream, ByteSpan in, Bytes& out) {
    // The places are worked out afresh from zlib's running totals, so a call can carry on after
    // `out` has grown and moved.
    stream.next_in = in.data() + stream.total_in;
    stream.avail_in = zlib_size(in.size() - stream.total_in);
    stream.next_out = out.data() + stream.total_out;
    stream.avail_out = zlib_size(out.size() - stream.total_out);
    return step(&stream, Z_FINISH);
}

Bytes deflate_with(ByteSpan in, int level, int window_bits) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, window_bits, kDefaultMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw FormatError("deflate failed");
    }
    // Made only once the stream is set up, so that zlib's state is released on every way out,
    // exceptions included.
    const StreamEnder ender(&stream, deflateEnd);
    Bytes out(deflateBound(&stream, in.size()));
    // `deflateBound` leaves room for the whole result, so one call must finish. Input too long for
    // one call shows in `total_in` and is refused.
    if (finish(deflate, stream, in, out) != Z_STREAM_END || stream.total_in != in.size()) {
        throw FormatError("deflate failed");
    }
    out.resize(stream.total_out);
    return out;
}

}  // namespace

Bytes inflate_with(ByteSpan in, std::size_t expected, int window_bits) {
    z_stream stream{};
    if (inflateInit2(&stream, window_bits) != Z_OK) {
        throw FormatError("inflateInit2 failed");
    }
    const StreamEnder ender(&stream, inflateEnd);

    // One spare byte reveals a stream that holds more than it should.
    Bytes out(std::min(4 * in.size(), expected) + 1);
    int status = finish(inflate, stream, in, out);
    // Only a full buffer is worth enlarging; if room is left, the input has run out early. For 100
    // bytes in and 1000 expected, the buffer goes from 401 to 802 to 1001 bytes and no further, so
    // memory follows what the stream really yields.
    while (status == Z_BUF_ERROR && out.size() <= expected && stream.total_out == out.size()) {
        out.resize(std::min(2 * out.size() - 1, expected) + 1);
        status = finish(inflate, stream, in, out);
    }
    // A stream that is too short fails here as well as one that reached the spare byte.
    if (status != Z_STREAM_END || stream.total_out != expected) {
        throw FormatError("inflate failed or size mismatch");
    }
    out.resize(expected);
    return out;
}

Bytes inflate_raw(ByteSpan in, std::size_t expected) {
    return inflate_with(in, expected, kRawWindowBits);
}

Bytes inflate_gzip(ByteSpan in, std::size_t expected) {
    return inflate_with(in, expected, kGzipWindowBits);
}

Bytes deflate_zlib(ByteSpan in, int level) {
    return deflate_with(in, level, kZlibWindowBits);
}

Bytes deflate_raw(ByteSpan in, int level) {
    return deflate_with(in, level, kRawWindowBits);
}

Bytes deflate_gzip(ByteSpan in, int level) {
    return deflate_with(in, level, kGzipWindowBits);
}

// Passing the result for one piece as `crc` with the next piece gives the checksum of both
// together.
std::uint32_t crc32_of(ByteSpan bytes, std::uint32_t crc) {
    // zlib takes a null pointer, which an empty span may hold, as a request for the start value.
    return bytes.empty() ? crc : crc32_z(crc, bytes.data(), bytes.size());
}

}  // namespace trov
