/*
 * Turns the bytes of a PNG file into 32-bit RGBA words. A walk over the chunks first gathers the
 * header, the palette and the joined image data; the header is then checked before any size is
 * computed from it. Only after that is the data inflated, and each row is unfiltered in place and
 * converted pixel by pixel. Rows must go from top to bottom, because a filter predicts from the
 * restored row above. Input that cannot be decoded ends in a FormatError, whereas the size query
 * returns an empty optional.
 */
#include <algorithm>
#include <cstdlib>

#include "core/bytes/compression.h"
#include "core/color/rgba.h"
#include "video/png.h"
#include "video/png_format.h"

namespace trov::video {
namespace {

constexpr std::size_t kChunkOverhead = 12;  // Length, type and CRC.
constexpr std::size_t kHeaderSize = 13;
constexpr std::size_t kSmallestFile = kPngSignature.size() + kChunkOverhead + kHeaderSize;
constexpr std::size_t kZlibHeaderSize = 2;

// The two palette members are views into the file's bytes, so the file must outlive this object.
// The image data is copied instead, since a picture may spread one zlib stream over several IDAT
// chunks that have to be joined in order.
struct Chunks {
    PngSize size;
    unsigned depth = 0;
    PngColorType color_type = PngColorType::grey;
    bool interlaced = false;
    ByteSpan palette;
    ByteSpan palette_alpha;
    Bytes compressed;

    void add(std::string_view type, ByteSpan data) {
        // A header that is too short is passed over. If no other sets the size, it stays zero and
        // checked_pixel_bits refuses the picture.
        if (type == "IHDR" && data.size() >= kHeaderSize) {
            size = {read_u32be(data, 0), read_u32be(data, 4)};
            depth = data[8];
            color_type = static_cast<PngColorType>(data[9]);
            interlaced = data[12] != 0;
        } else if (type == "PLTE") {
            palette = data;
        } else if (type == "tRNS") {
            palette_alpha = data;
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data.begin(), data.end());
        }
    }
};

Chunks read_chunks(ByteSpan file) {
    if (file.size() < kSmallestFile || !has_magic(file, kPngSignature)) {
        throw FormatError("PNG: bad signature");
    }
    Chunks chunks;
    for (ByteSpan rest = file.subspan(kPngSignature.size()); rest.size() >= kChunkOverhead;) {
        // Held in 64 bits so that adding the overhead to a length near the 32-bit limit cannot
        // wrap and slip past the check below.
        const std::uint64_t length = read_u32be(rest, 0);
        if (length + kChunkOverhead > rest.size()) {
            throw FormatError("PNG: truncated chunk");
        }
        const std::string_view type = as_text(rest.subspan(4, 4));
        // Whatever follows IEND is ignored. A file that stops without one ends the loop when fewer
        // than 12 bytes remain.
        if (type == "IEND") {
            break;
        }
        chunks.add(type, rest.subspan(8, length));
        rest = rest.subspan(length + kChunkOverhead);
    }
    return chunks;
}

unsigned channels_of(PngColorType type) {
    switch (type) {
    case PngColorType::grey:
    case PngColorType::palette:
        return 1;
    case PngColorType::grey_alpha:
        return 2;
    case PngColorType::rgb:
        return 3;
    case PngColorType::rgba:
        return 4;
    }
    // Reached because the type is a raw byte cast from the file, which may match none of the named
    // values.
    throw FormatError("PNG: unknown colour type");
}

/// The bits a pixel takes; throws for a picture that we cannot decode.
unsigned checked_pixel_bits(const Chunks& png, std::uint32_t max_side) {
    const auto [width, height] = png.size;
    // The limit on both sides also bounds the buffer sizes that decode_png computes afterwards.
    if (std::min(width, height) == 0 || std::max(width, height) > max_side) {
        throw FormatError("PNG: bad size");
    }
    if (png.interlaced) {
        throw FormatError("PNG: interlaced images are not supported");
    }
    const unsigned channels = channels_of(png.color_type);
    const bool packed = png.depth == 1 || png.depth == 2 || png.depth == 4;
    if (png.depth != 8 && !(packed && png.color_type == PngColorType::palette)) {
        throw FormatError("PNG: only 8-bit images (and 1/2/4-bit palettes) are supported");
    }
    // decode_png cuts the two-byte zlib header off this data, so it must at least be there.
    if (png.compressed.size() < kZlibHeaderSize) {
        throw FormatError("PNG: no image data");
    }
    return channels * png.depth;
}

// Picks the neighbour nearest to left + above - corner, with the differences already simplified.
// For left 10, above 20 and corner 15 the estimate is 15, so the corner wins. On a tie the order
// is left, above, corner, as the format demands; another order would decode wrong colours.
int paeth(int left, int above, int corner) {
    const int to_left = std::abs(above - corner);
    const int to_above = std::abs(left - corner);
    const int to_corner = std::abs(left + above - 2 * corner);
    if (to_left <= to_above && to_left <= to_corner) {
        return left;
    }
    return to_above <= to_corner ? above : corner;
}

int predict(PngFilter filter, int left, int above, int corner) {
    switch (filter) {
    case PngFilter::none:
        return 0;
    case PngFilter::sub:
        return left;
    case PngFilter::up:
        return above;
    case PngFilter::average:
        // The sum is taken in int, so 200 and 100 give 150 instead of wrapping at a byte.
        return (left + above) / 2;
    case PngFilter::paeth:
        return paeth(left, above, corner);
    }
    throw FormatError("PNG: bad filter");
}

// Works in place from left to right, so the byte `step` places back is already restored when it
// serves as `left`. Bytes before the start of the row count as zero, and the addition wraps at 256
// by design.
void unfilter(PngFilter filter, std::span<std::uint8_t> row, ByteSpan above, std::size_t step) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int left = i >= step ? row[i - step] : 0;
        const int corner = i >= step ? above[i - step] : 0;
        row[i] += predict(filter, left, above[i], corner);
    }
}

std::uint32_t palette_pixel(const Chunks& png, ByteSpan row, std::size_t x) {
    const std::size_t first_bit = x * png.depth;
    // The leftmost pixel sits in the highest bits. At depth 2, pixel 5 starts at bit 10, which is
    // byte 1 with a shift of 4; at depth 8 the shift is 0 and the mask keeps the whole byte.
    const unsigned shift = 8 - png.depth - first_bit % 8;
    const std::size_t index = row[first_bit / 8] >> shift & ((1u << png.depth) - 1);
    if (!fits(png.palette, index * 3, 3)) {
        throw FormatError("PNG: palette index out of range");
    }
    const ByteSpan color = png.palette.subspan(index * 3);
    // The alpha list may be shorter than the palette; entries beyond its end are opaque.
    const std::uint8_t alpha = index < png.palette_alpha.size() ? png.palette_alpha[index] : 255;
    return pack_rgba(color[0], color[1], color[2], alpha);
}

std::uint32_t pixel_at(const Chunks& png, ByteSpan row, std::size_t x) {
    switch (png.color_type) {
    case PngColorType::grey:
        return pack_rgba(row[x], row[x], row[x]);
    case PngColorType::grey_alpha:
        return pack_rgba(row[2 * x], row[2 * x], row[2 * x], row[2 * x + 1]);
    case PngColorType::rgb:
        return pack_rgba(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    case PngColorType::rgba:
        return read_u32(row, 4 * x);
    default:
        return palette_pixel(png, row, x);
    }
}

}  // namespace

PngImage decode_png(ByteSpan data, std::uint32_t max_side) {
    const Chunks png = read_chunks(data);
    const std::size_t pixel_bits = checked_pixel_bits(png, max_side);
    // Rows are padded to whole bytes: five pixels of 2 bits take 10 bits, hence 2 bytes. The
    // stride adds the filter byte in front of each row.
    const std::size_t row_bytes = (pixel_bits * png.size.width + 7) / 8;
    const std::size_t stride = 1 + row_bytes;
    Bytes raw = inflate_raw(slice(png.compressed, kZlibHeaderSize), stride * png.size.height);

    PngImage image{png.size.width, png.size.height};
    image.pixels.reserve(std::size_t{image.width} * image.height);
    // The first row has nothing above it, and the filters treat that as a row of zeros.
    const Bytes blank_row(row_bytes);
    ByteSpan above = blank_row;
    for (std::size_t start = 0; start < raw.size(); start += stride) {
        const std::span<std::uint8_t> row(&raw[start + 1], row_bytes);
        // The filter step is a whole pixel in bytes, rounded up so that packed palette pixels step
        // by 1, not 0.
        unfilter(static_cast<PngFilter>(raw[start]), row, above, (pixel_bits + 7) / 8);
        for (std::size_t x = 0; x < image.width; ++x) {
            image.pixels.push_back(pixel_at(png, row, x));
        }
        // This views the restored row inside `raw`, so `raw` must not be resized during the loop.
        above = row;
    }
    return image;
}

std::uint64_t largest_png_file(std::uint32_t max_side) {
    constexpr std::uint64_t kRgbaBytes = 4;
    constexpr std::uint64_t kChunksBeside = 16ull << 20;
    // The 64-bit constant widens the product. A side of 4096 gives rows of 16385 bytes and a limit
    // of 151003136 bytes in all.
    const std::uint64_t row = 1 + kRgbaBytes * max_side;  // with its filter byte
    return 2 * row * max_side + kChunksBeside;
}

std::optional<PngSize> png_size(ByteSpan data) {
    // 24 bytes reach to the end of the height: signature 8, chunk length 4, type 4, then two sides
    // of 4 each.
    if (data.size() < 24 || !has_magic(data, kPngSignature) || !has_magic(data, "IHDR", 12)) {
        return std::nullopt;
    }
    return PngSize{read_u32be(data, 16), read_u32be(data, 20)};
}

}  // namespace trov::video
