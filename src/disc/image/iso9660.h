#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov {

class Reader;

constexpr std::uint64_t kSectorSize = 2048;

/// The ISO 9660 file system of one layer of a disc image. Immutable and uncached, so it is as
/// thread-safe as its reader, which must outlive it.
class Iso9660 {
public:
    struct Entry {
        std::string name;          ///< without the ";1" version
        std::uint32_t sector = 0;  ///< relative to the layer
        std::uint64_t size = 0;
        bool dir = false;
    };

    /// `base` is the layer's first sector in the image. Throws FormatError.
    Iso9660(Reader& reader, std::uint64_t base);

    /// A damaged record ends the listing quietly.
    std::vector<Entry> read_dir(std::uint32_t sector, std::uint32_t size) const;
    /// Empty when the path is missing or names a file.
    std::vector<Entry> list(const std::string& path) const;
    /// Ignores ASCII case.
    std::optional<Entry> find(const std::string& path) const;
    Bytes read(const Entry& entry) const;

    /// Where a sector of this layer starts in the image.
    std::uint64_t offset_of(std::uint64_t sector) const { return (base_ + sector) * kSectorSize; }
    std::uint64_t base() const { return base_; }
    const std::string& volume_id() const { return volume_id_; }
    std::uint64_t volume_bytes() const { return volume_bytes_; }

private:
    std::vector<Entry> children(const Entry& entry) const;

    Reader& reader_;
    std::uint64_t base_;
    std::string volume_id_;
    std::uint64_t volume_bytes_ = 0;
    Entry root_;
};

/// The image's first layer, followed by its second if it has one.
std::vector<std::unique_ptr<Iso9660>> iso_layers(Reader& reader);

}  // namespace trov
