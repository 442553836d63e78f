/*
 * Reads the directory tree of an ISO 9660 layer straight from the image. The constructor takes the
 * volume's name, size and root record from the descriptor in sector 16. `find` then descends from
 * that root, reading one directory per path component, and `list` and `read` work on the entries
 * it yields. `iso_layers` uses the first layer's size to look for a second one behind it.
 */
#include "disc/image/iso9660.h"

#include <algorithm>

#include "core/bytes/format_error.h"
#include "core/files/reader.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::uint64_t kDescriptorSector = 16;
constexpr std::string_view kDescriptorSignature = "\001CD001";
constexpr std::size_t kVolumeIdAt = 40;
constexpr std::size_t kVolumeIdSize = 32;
constexpr std::size_t kBlockCountAt = 80;
constexpr std::size_t kBlockSizeAt = 128;
constexpr std::size_t kRootRecordAt = 156;

constexpr std::size_t kExtentAt = 2;
constexpr std::size_t kLengthAt = 10;
constexpr std::size_t kFlagsAt = 25;
constexpr std::size_t kNameLengthAt = 32;
constexpr std::size_t kNameAt = 33;
constexpr std::uint8_t kDirectoryFlag = 2;

bool has_sector(const Reader& reader, std::uint64_t sector) {
    // The whole sector must be present: sector 16 needs an image of at least 17 * 2048 = 34816
    // bytes.
    return reader.size() >= (sector + 1) * kSectorSize;
}

bool is_descriptor(Reader& reader, std::uint64_t sector) {
    return has_sector(reader, sector) &&
           as_text(reader.read_at(sector * kSectorSize, kDescriptorSignature.size())) ==
               kDescriptorSignature;
}

Iso9660::Entry entry_of(ByteSpan record, std::string_view name) {
    // "GAME.BIN;1" becomes "GAME.BIN"; a name without ';' is kept whole.
    return {std::string(name.substr(0, name.find(';'))), read_u32(record, kExtentAt),
            read_u32(record, kLengthAt), (record[kFlagsAt] & kDirectoryFlag) != 0};
}

}  // namespace

Iso9660::Iso9660(Reader& reader, std::uint64_t base) : reader_(reader), base_(base) {
    if (!has_sector(reader, base + kDescriptorSector)) {
        throw FormatError("image too small to be ISO9660");
    }
    const Bytes descriptor = reader.read_at(offset_of(kDescriptorSector), kSectorSize);
    if (!has_magic(descriptor, kDescriptorSignature)) {
        throw FormatError("no ISO9660 primary volume descriptor");
    }
    volume_id_ = trim(as_text(descriptor).substr(kVolumeIdAt, kVolumeIdSize));
    volume_bytes_ =
        std::uint64_t{read_u32(descriptor, kBlockCountAt)} * read_u16(descriptor, kBlockSizeAt);
    root_ = entry_of(ByteSpan(descriptor).subspan(kRootRecordAt), "");
    // Set regardless of the record's flag, because `children` lists nothing for an entry that is
    // not a directory.
    root_.dir = true;
}

std::vector<Iso9660::Entry> Iso9660::read_dir(std::uint32_t sector, std::uint32_t size) const {
    const Bytes block = reader_.read_at(offset_of(sector), size);
    std::vector<Entry> entries;
    for (std::size_t at = 0; at < block.size();) {
        const std::size_t length = block[at];
        if (length == 0) {
            // A zero length means that the rest of the sector is padding, as records do not cross
            // sectors. From 2000 this moves to 2048, and from 2048 to 4096, so the loop always
            // advances.
            at = (at / kSectorSize + 1) * kSectorSize;
            continue;
        }
        // The order matters: the first two tests prove that the name length byte lies inside the
        // block before the third reads it.
        if (length <= kNameAt || length > block.size() - at ||
            kNameAt + block[at + kNameLengthAt] > length) {
            break;
        }
        const ByteSpan record = ByteSpan(block).subspan(at, length);
        const ByteSpan name = record.subspan(kNameAt, record[kNameLengthAt]);
        // A directory's records for itself and its parent have the one-byte names 0 and 1. Keeping
        // them would make a recursive listing go round in circles.
        const bool self_or_parent = name.size() == 1 && name[0] <= 1;
        if (!self_or_parent) {
            entries.push_back(entry_of(record, as_text(name)));
        }
        at += length;
    }
    return entries;
}

std::vector<Iso9660::Entry> Iso9660::children(const Entry& entry) const {
    if (!entry.dir) {
        return {};
    }
    // The cast loses nothing, since `entry_of` fills the size from a 32-bit field.
    return read_dir(entry.sector, static_cast<std::uint32_t>(entry.size));
}

std::vector<Iso9660::Entry> Iso9660::list(const std::string& path) const {
    const std::optional<Entry> entry = find(path);
    return entry ? children(*entry) : std::vector<Entry>();
}

std::optional<Iso9660::Entry> Iso9660::find(const std::string& path) const {
    Entry current = root_;
    for (const std::string_view piece : split(path, '/')) {
        // Leading, doubled and trailing slashes are ignored, so "" and "/" both give the root.
        if (piece.empty()) {
            continue;
        }
        // A file has no children, so a path that continues below one finds no match.
        const std::vector<Entry> entries = children(current);
        const auto match = std::ranges::find_if(
            entries, [&](const Entry& entry) { return equals_ignore_case(entry.name, piece); });
        if (match == entries.end()) {
            return std::nullopt;
        }
        current = *match;
    }
    return current;
}

Bytes Iso9660::read(const Entry& entry) const {
    return reader_.read_at(offset_of(entry.sector), entry.size);
}

std::vector<std::unique_ptr<Iso9660>> iso_layers(Reader& reader) {
    std::vector<std::unique_ptr<Iso9660>> layers;
    layers.push_back(std::make_unique<Iso9660>(reader, 0));
    const std::uint64_t end = layers[0]->volume_bytes() / kSectorSize;
    // More than 32 sectors keeps `end` - 16 beyond the first layer's own descriptor, and the base
    // computed below above zero.
    if (end <= 2 * kDescriptorSector) {
        return layers;
    }
    // Mastering tools disagree on whether the layers' system areas overlap.
    for (const std::uint64_t sector : {end, end + kDescriptorSector, end - kDescriptorSector}) {
        if (is_descriptor(reader, sector)) {
            // The descriptor is the layer's sector 16, so the layer starts 16 earlier. For a first
            // layer of 1000 sectors, descriptors are tried at 1000, 1016 and 984, giving bases
            // 984, 1000 and 968.
            layers.push_back(std::make_unique<Iso9660>(reader, sector - kDescriptorSector));
            break;
        }
    }
    return layers;
}

}  // namespace trov
