/*
 * Reads the table of a picture archive and interleaves pictures stored as stacked fields.
 * `parse_ipua` checks the table against the archive's length before reading entries, then derives
 * the sizes in a second pass. `weave_fields` works on a copy of the picture, plane by plane.
 */
#include "video/movie/ipu_archive.h"

#include <algorithm>

namespace trov::video {
namespace {

constexpr std::size_t kHeaderSize = 8;

// Finds the nearest larger offset, so the table need not be sorted. Offsets 100 and 300 in an
// archive of 700 bytes give sizes 200 and 400; entries sharing an offset get the same size.
std::uint32_t size_of(const std::vector<IpuArchiveEntry>& entries, std::uint32_t offset,
                      std::size_t archive_size) {
    std::uint64_t end = archive_size;
    for (const IpuArchiveEntry& other : entries) {
        if (other.offset > offset && other.offset < end) {
            end = other.offset;
        }
    }
    return static_cast<std::uint32_t>(end - offset);
}

// `in` and `out` must be different planes, or rows would be overwritten before they are read.
void weave_plane(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out,
                 std::size_t width, int pairs, int second_half) {
    for (int i = 0; i < pairs; ++i) {
        std::copy_n(in.data() + static_cast<std::size_t>(i) * width, width,
                    out.data() + static_cast<std::size_t>(2 * i) * width);
        std::copy_n(in.data() + static_cast<std::size_t>(i + second_half) * width, width,
                    out.data() + static_cast<std::size_t>(2 * i + 1) * width);
    }
}

}  // namespace

std::vector<IpuArchiveEntry> parse_ipua(ByteSpan bytes) {
    if (bytes.size() < 4 || !has_magic(bytes, "ipua")) {
        throw FormatError("not an IPU archive (ipua)");
    }
    const std::uint32_t count = read_u32(bytes, 4);
    if (count > kIpuaMaxEntries || bytes.size() < kHeaderSize + kIpuaEntrySize * count) {
        throw FormatError("ipua: bad entry count");
    }
    std::vector<IpuArchiveEntry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + kIpuaEntrySize * i;
        IpuArchiveEntry entry;
        entry.offset = read_u32(bytes, at);
        // Keeps end - offset in `size_of` above zero.
        if (entry.offset >= bytes.size()) {
            throw FormatError("ipua: entry offset past end");
        }
        entry.name = read_fixed_string(bytes, at + 4, kIpuaNameSize);
        entries.push_back(std::move(entry));
    }
    for (IpuArchiveEntry& entry : entries) {
        entry.size = size_of(entries, entry.offset, bytes.size());
    }
    return entries;
}

Frame weave_fields(const Frame& frame) {
    // The copy supplies all other fields of the frame and the rows that weaving does not touch,
    // such as the last luma row of an odd height.
    Frame out = frame;
    const int h = frame.height;
    if (h < 2) {
        return out;
    }
    const std::size_t width = static_cast<std::size_t>(frame.width);
    weave_plane(frame.y, out.y, width, h / 2, h / 2);
    if (h == 2) {
        return out;
    }
    const std::size_t chroma_width = (width + 1) / 2;
    // Chroma rows in one field: a height of 16 has 8 chroma rows, so k is 4 and output row 1 comes
    // from input row 4.
    const int k = (h + 1) >> 2;
    weave_plane(frame.cb, out.cb, chroma_width, std::max(k, 1), k);
    weave_plane(frame.cr, out.cr, chroma_width, std::max(k, 1), k);
    return out;
}

}  // namespace trov::video
