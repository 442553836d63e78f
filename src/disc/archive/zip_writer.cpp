/*
 * Builds a complete zip archive in memory. For each file, the local header and data go to one
 * buffer while the matching central record gathers in a second one. That second buffer is appended
 * after the last file, and the end record closes the archive. Version, time and date are
 * constants, so the output depends on the input alone.
 */
#include "disc/archive/zip_writer.h"

#include "core/bytes/byte_writer.h"
#include "core/bytes/compression.h"
#include "disc/archive/zip_format.h"

namespace trov {
namespace {

using namespace zip;

constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kFirstDosDate = 0x0021;  // 1980-01-01

/// A field's largest value is refused too: readers take it for the ZIP64 marker.
std::size_t checked(std::size_t value, std::size_t marker) {
    if (value >= marker) {
        throw FormatError("zip: too many files or too much data for one archive");
    }
    return value;
}

/// The fields that the local and the central header have in common.
Bytes common_fields(const std::string& name, ByteSpan content, std::uint16_t method,
                    std::size_t stored) {
    ByteWriter out;
    out.u16(kVersion);
    out.u16(kUtf8Flag);
    out.u16(method);
    out.u16(0);  // midnight
    out.u16(kFirstDosDate);
    out.u32(crc32_of(content));
    // Needs no check of its own: the caller stores the deflated bytes only when they are fewer, so
    // this never exceeds the content size checked next.
    out.u32(stored);
    out.u32(checked(content.size(), kWiderSize));
    out.u16(checked(name.size(), kWiderCount));
    out.u16(0);  // no extra field
    return out.take();
}

}  // namespace

Bytes write_zip(const std::vector<std::pair<std::string, Bytes>>& files) {
    const std::size_t count = checked(files.size(), kWiderCount);
    ByteWriter out;
    ByteWriter central;
    for (const auto& [name, content] : files) {
        const Bytes deflated = deflate_raw(content, 9);
        // On a tie the plain content is stored, which also covers an empty file.
        const bool shrinks = deflated.size() < content.size();
        const Bytes& stored = shrinks ? deflated : content;
        const Bytes fields =
            common_fields(name, content, shrinks ? kDeflated : kStored, stored.size());

        central.u32(kCentralSignature);
        central.u16(kVersion);
        central.bytes(fields);
        central.zeros(10);  // comment, disk and attributes
        // This is where the file's local header will start, so it must be taken before anything of
        // this file goes into `out`.
        central.u32(out.size());
        central.text(name);

        out.u32(kLocalSignature);
        out.bytes(fields);
        out.text(name);
        out.bytes(stored);
    }
    const std::size_t directory_offset = out.size();
    out.bytes(central.data());
    // Every offset and the directory's size are below this total, so one check covers them all,
    // including the offsets already written.
    checked(out.size(), kWiderSize);
    out.u32(kEndSignature);
    out.u32(0);  // one disk
    out.u16(count);
    out.u16(count);
    out.u32(central.size());
    out.u32(directory_offset);
    out.u16(0);  // no comment
    return out.take();
}

}  // namespace trov
