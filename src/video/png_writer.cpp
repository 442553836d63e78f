/*
 * Builds a complete PNG file in memory from RGBA words. The pixels first become rows of bytes,
 * each led by its filter number, and these are then compressed into a single IDAT chunk between
 * the header and the end chunk. Both public encoders share this path and differ in channels,
 * filter and compression level.
 */
#include "core/bytes/byte_writer.h"
#include "core/bytes/compression.h"
#include "core/color/rgba.h"
#include "video/png.h"
#include "video/png_format.h"

namespace trov::video {
namespace {

constexpr int kDefaultLevel = 6;

void write_chunk(ByteWriter& out, std::string_view type, ByteSpan data) {
    out.u32be(static_cast<std::uint32_t>(data.size()));
    out.text(type);
    out.bytes(data);
    // The checksum covers the type and then the data, but not the length, so the type's CRC seeds
    // the data's.
    out.u32be(crc32_of(data, crc32_of(as_bytes(type))));
}

Bytes write_file(PngSize size, PngColorType color_type, ByteSpan rows, int level) {
    ByteWriter header;
    header.u32be(size.width);
    header.u32be(size.height);
    header.u8(8);
    header.u8(static_cast<std::uint8_t>(color_type));
    header.zeros(3);  // Deflate, the standard filters, no interlacing.

    ByteWriter out;
    out.text(kPngSignature);
    write_chunk(out, "IHDR", header.data());
    write_chunk(out, "IDAT", deflate_zlib(rows, level));
    write_chunk(out, "IEND", {});
    return out.take();
}

/// The first `channels` bytes of every pixel, row by row, under the filter `none` or `sub`.
Bytes filtered_rows(PngSize size, std::span<const std::uint32_t> pixels, int channels,
                    PngFilter filter) {
    Bytes rows;
    rows.reserve((1 + std::size_t{size.width} * channels) * size.height);
    std::size_t index = 0;
    for (std::uint32_t y = 0; y < size.height; ++y) {
        rows.push_back(static_cast<std::uint8_t>(filter));
        // Starts afresh on each row, since the pixel left of the first one counts as zero.
        std::uint32_t predicted = 0;
        for (std::uint32_t x = 0; x < size.width; ++x, ++index) {
            const std::uint32_t pixel = index < pixels.size() ? pixels[index] : 0;
            for (int channel = 0; channel < channels; ++channel) {
                // The difference is cut to a byte: going from 200 to 10 stores 66, and a reader's
                // 200 + 66 wraps back to 10. With the filter `none` the prediction stays zero and
                // the channel is stored unchanged.
                rows.push_back(rgba_channel(pixel, channel) - rgba_channel(predicted, channel));
            }
            predicted = filter == PngFilter::sub ? pixel : 0;
        }
    }
    return rows;
}

}  // namespace

Bytes encode_png(std::uint32_t width, std::uint32_t height, std::span<const std::uint32_t> pixels) {
    const PngSize size{width, height};
    return write_file(size, PngColorType::rgba, filtered_rows(size, pixels, 4, PngFilter::none),
                      kDefaultLevel);
}

Bytes encode_png_rgb(std::uint32_t width, std::uint32_t height,
                     std::span<const std::uint32_t> pixels, int level) {
    const PngSize size{width, height};
    return write_file(size, PngColorType::rgb, filtered_rows(size, pixels, 3, PngFilter::sub),
                      level);
}

}  // namespace trov::video
