/*
 * Makes damaged copies of a disc image in memory and leaves the image on the disk as it was. The
 * opened Disc serves to find where a file's bytes lie, and the damage is then done to a separately
 * read copy at those offsets.
 */
#include "tests/support/disc/disc_damage.h"

#include <algorithm>
#include <stdexcept>

#include "core/files/host_files.h"
#include "disc/disc.h"

namespace trov::test {
namespace {

constexpr const char* kVolumeFile = "ZV3.VOL";

/// Where a file's stored bytes lie in the image.
struct Extent {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

Extent file_system_extent(const Disc& disc, const std::string& name) {
    const auto found = disc.find_file(name);
    if (!found) {
        throw std::runtime_error("the image has no " + name);
    }
    return {found->first->offset_of(found->second.sector), found->second.size};
}

Extent stored_extent(const Disc& disc, const std::string& file) {
    const Volume::Entry* entry = disc.volume().find(file);
    if (!entry) {
        return file_system_extent(disc, file);
    }
    // Only the first volume file is located below, so an entry in another part has no offset to
    // give.
    if (entry->part != 0) {
        throw std::runtime_error(file + " is in a second volume");
    }
    // An entry's sector counts from the start of the volume file, not of the image, so the two
    // offsets add up.
    const Extent volume = file_system_extent(disc, kVolumeFile);
    return {volume.offset + std::uint64_t{entry->sector} * kSectorSize, entry->stored};
}

/// The table names a file by its last part, stored with every bit inverted.
std::size_t table_sector_naming(const Disc& disc, ByteSpan image, const std::string& file) {
    const Extent volume = file_system_extent(disc, kVolumeFile);
    const std::size_t table_size = read_u32(image, volume.offset + Volume::kTocSizeAt);
    const ByteSpan table = image.subspan(volume.offset, table_size);
    Bytes name;
    for (const char c : file.substr(file.rfind('/') + 1)) {
        name.push_back(static_cast<std::uint8_t>(~c));
    }
    // The first match wins. For "a/b.txt" only the inverted bytes of "b.txt" are sought, so the
    // folder plays no part.
    const auto found = std::ranges::search(table, name);
    if (found.empty()) {
        throw std::runtime_error("the volume's table does not name " + file);
    }
    const auto at = static_cast<std::size_t>(found.begin() - table.begin());
    // The integer division rounds down to the sector where the name begins: with sectors of 2048
    // bytes, a match at 5000 gives 4096 past the volume's start.
    return volume.offset + at / kSectorSize * kSectorSize;
}

void zero_sector(Bytes& image, std::uint64_t offset) {
    // The end is held to the image's size, so a last sector that is not full does not write past
    // the buffer.
    const std::uint64_t end = std::min<std::uint64_t>(offset + kSectorSize, image.size());
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(offset),
              image.begin() + static_cast<std::ptrdiff_t>(end), 0);
}

}  // namespace

const char* damage_name(DiscDamage damage) {
    switch (damage) {
    case DiscDamage::cut_short:
        return "cut short";
    case DiscDamage::zeroed_sector:
        return "a zeroed sector";
    case DiscDamage::flipped_byte:
        return "a flipped byte";
    case DiscDamage::zeroed_table:
        return "a zeroed table sector";
    }
    return "?";
}

Bytes damaged_image(const std::string& path, const std::string& file, DiscDamage damage) {
    const std::unique_ptr<Disc> disc = Disc::open(path);
    Bytes image = read_host_file(path).value();
    const Extent extent = stored_extent(*disc, file);
    switch (damage) {
    case DiscDamage::cut_short:
        // A file of 300 bytes at offset 1000 leaves an image of 1150 bytes, so whatever lay behind
        // the file is gone as well.
        image.resize(extent.offset + extent.size / 2);
        break;
    case DiscDamage::zeroed_sector:
        zero_sector(image, extent.offset);
        break;
    case DiscDamage::flipped_byte:
        // An XOR with one set bit changes the byte whatever its value was.
        image.at(extent.offset + extent.size / 2) ^= 0x10;
        break;
    case DiscDamage::zeroed_table:
        zero_sector(image, table_sector_naming(*disc, image, file));
        break;
    }
    return image;
}

}  // namespace trov::test
