/*
 * Lays out a whole disc image in one forward pass: descriptors, path tables, root directory, then
 * the files' bytes. Each step first pads to its own fixed sector, so the steps must run in
 * ascending sector order. No list of file positions is kept: the directory and the data loop walk
 * the same sorted map from the same first sector, and must count sectors alike.
 */
#include "sample/disc/iso_writer.h"

#include <stdexcept>

#include "core/bytes/byte_writer.h"
#include "disc/image/iso9660.h"

namespace trov::sample {
namespace {

constexpr std::uint32_t kPrimarySector = 16;
constexpr std::uint32_t kTerminatorSector = 17;
constexpr std::uint32_t kLittlePathTableSector = 18;
constexpr std::uint32_t kBigPathTableSector = 19;
constexpr std::uint32_t kRootSector = 20;
/// Outside tools read ahead of the descriptors and refuse an image that ends sooner.
constexpr std::uint32_t kFirstFileSector = 64;
constexpr std::uint32_t kPathTableSize = 10;
// The length is given because a view of the bare literal would stop at the zero byte and be empty.
constexpr std::string_view kSelf{"\0", 1};
constexpr std::string_view kParent = "\1";
/// A fixed date keeps the image repeatable.
constexpr std::uint8_t kRecordDate[] = {101, 1, 1, 0, 0, 0, 0};
constexpr std::string_view kVolumeDate = "2001010100000000";
constexpr std::string_view kNoDate = "0000000000000000";

// A file one byte over a sector takes two; an empty one takes none and shares its sector number
// with whatever follows.
std::uint32_t sectors_of(const Bytes& file) {
    return align_up(file.size(), kSectorSize) / kSectorSize;
}

void both_u16(ByteWriter& out, std::uint16_t value) {
    out.u16(value);
    out.u16be(value);
}

void both_u32(ByteWriter& out, std::uint32_t value) {
    out.u32(value);
    out.u32be(value);
}

void write_record(ByteWriter& out, std::string_view name, std::uint32_t sector,
                  std::uint32_t size) {
    const bool is_directory = name == kSelf || name == kParent;
    // 33 fixed bytes come before the name and the total must be even: a 6-character name gives 39,
    // rounded up to 40. The `align` below writes that spare byte, which works because records
    // start at even offsets.
    out.u8(align_up(33 + name.size(), 2));
    out.u8(0);  // no extended attributes
    both_u32(out, sector);
    both_u32(out, size);
    out.bytes(kRecordDate);
    out.u8(is_directory ? 2 : 0);
    out.u16(0);        // not interleaved
    both_u16(out, 1);  // on the first volume of the set
    out.u8(name.size());
    out.text(name);
    out.align(2);
}

void begin_descriptor(ByteWriter& out, std::uint32_t sector, std::uint8_t type) {
    out.pad_to(sector * kSectorSize);
    out.u8(type);
    out.text("CD001");
    out.u16(1);
}

void write_primary_descriptor(ByteWriter& out, const std::string& volume_id,
                              std::uint32_t sectors) {
    begin_descriptor(out, kPrimarySector, 1);
    out.fixed_string("", 32, ' ');  // system
    out.fixed_string(volume_id, 32, ' ');
    out.zeros(8);
    both_u32(out, sectors);
    out.zeros(32);
    both_u16(out, 1);  // volumes in the set
    both_u16(out, 1);  // this volume's number
    both_u16(out, kSectorSize);
    both_u32(out, kPathTableSize);
    out.u32(kLittlePathTableSector);
    out.u32(0);
    out.u32be(kBigPathTableSector);
    out.u32(0);
    write_record(out, kSelf, kRootSector, kSectorSize);
    out.fixed_string("", 4 * 128 + 3 * 37, ' ');  // set, publisher, preparer, application, notices
    // The 16 digits and the closing zero of `cstring` fill a 17-byte date, whose last byte is the
    // time zone offset.
    for (const std::string_view date : {kVolumeDate, kVolumeDate, kNoDate, kNoDate}) {
        out.cstring(date);
    }
    out.u8(1);  // file structure version
}

/// Each table names the root alone, as its own parent.
void write_path_tables(ByteWriter& out) {
    out.pad_to(kLittlePathTableSector * kSectorSize);
    out.u16(1);
    out.u32(kRootSector);
    out.u16(1);
    out.pad_to(kBigPathTableSector * kSectorSize);
    // Not big-endian even here, as these are two single bytes: name length 1 and extended
    // attribute length 0. The name, a zero byte, and its padding come from the next `pad_to` and
    // complete the 10 bytes of `kPathTableSize`.
    out.u16(1);
    out.u32be(kRootSector);
    out.u16be(1);
}

void write_root(ByteWriter& out, const IsoFiles& files) {
    out.pad_to(kRootSector * kSectorSize);
    write_record(out, kSelf, kRootSector, kSectorSize);
    write_record(out, kParent, kRootSector, kSectorSize);
    std::uint32_t sector = kFirstFileSector;
    for (const auto& [name, bytes] : files) {
        write_record(out, name + ";1", sector, bytes.size());
        sector += sectors_of(bytes);
    }
    // The root's own record declares one sector, so entries past it would go unread; an exact fit
    // still passes.
    if (out.size() > (kRootSector + 1) * kSectorSize) {
        throw std::logic_error("too many files for the image's root");
    }
}

}  // namespace

Bytes write_iso(const std::string& volume_id, const IsoFiles& files) {
    std::uint32_t sectors = kFirstFileSector;
    for (const auto& [name, bytes] : files) {
        sectors += sectors_of(bytes);
    }
    ByteWriter out;
    write_primary_descriptor(out, volume_id, sectors);
    begin_descriptor(out, kTerminatorSector, 255);
    write_path_tables(out);
    write_root(out, files);
    out.pad_to(kFirstFileSector * kSectorSize);
    for (const auto& [name, bytes] : files) {
        out.bytes(bytes);
        out.align(kSectorSize);
    }
    return out.take();
}

}  // namespace trov::sample
