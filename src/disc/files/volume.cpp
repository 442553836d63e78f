/*
 * Reads each part's table of contents into one list of files and serves their bytes through the
 * reader. `read_toc` checks a part's header and loads its table, `walk` descends the directory
 * nodes and builds full paths, and `add_file` appends to `entries_` and notes the position in
 * `index_`. Lookups go through `index_`, and the read methods turn an entry's part and sector into
 * an image offset. Adding a part changes both containers, so it must not run alongside reads, and
 * it can invalidate pointers that `find` returned.
 */
#include "disc/files/volume.h"

#include <unordered_set>

#include "core/bytes/compression.h"
#include "core/bytes/format_error.h"
#include "core/files/reader.h"
#include "core/log/log.h"
#include "core/text/outside_text.h"
#include "core/text/strings.h"
#include "disc/files/dir_listing.h"
#include "disc/image/iso9660.h"

namespace trov {
namespace {

// `Entry::part` is a `uint8_t`. With 255 parts the highest index is 254, so the cast in `add_part`
// loses nothing.
constexpr std::size_t kMaxParts = 255;
constexpr int kMaxDepth = 32;
constexpr std::uint32_t kNameOffsetMask = 0xFFFFFF;
constexpr std::uint8_t kNameEnd = 0xFF;
/// Nodes and names may overlap, so a small table could otherwise spell gigabytes of paths.
constexpr std::uint64_t kMaxPathBytes = 64 << 20;

}  // namespace

// State of one part's walk, handed down the recursion. The path budget and the set of visited
// directories start afresh with each part.
struct Volume::TocWalk {
    Bytes bytes;
    std::uint8_t part = 0;
    std::unordered_set<std::uint32_t> directories_seen;
    std::uint64_t path_bytes = 0;
    /// Files and folders whose names hold a control character.
    std::size_t left_out = 0;
};

Volume::Volume(Reader& reader, std::uint64_t offset, std::uint64_t size, std::string name)
    : reader_(&reader), name_(std::move(name)), parts_{{offset, size}} {
    read_toc(0);
    log_message(LogLevel::info, "%s: %zu files", name_.c_str(), entries_.size());
}

void Volume::add_part(std::uint64_t offset, std::uint64_t size) {
    if (parts_.size() >= kMaxParts) {
        throw FormatError(name_ + ": too many volumes");
    }
    const std::size_t part = parts_.size();
    const std::size_t before = entries_.size();
    parts_.push_back({offset, size});
    read_toc(static_cast<std::uint8_t>(part));
    log_message(LogLevel::info, "%s: %zu more files from volume %zu", name_.c_str(),
                entries_.size() - before, part);
}

void Volume::read_toc(std::uint8_t part) {
    // The header is read alone first, because the table's size has to be checked against the part
    // before that many bytes are requested.
    const Bytes header = reader_->read_at(parts_[part].offset, kHeaderSize);
    if (read_u32(header, 0) != kMagic) {
        throw FormatError(strprintf("%s: bad magic: %08x where a volume starts with %08x",
                                    name_.c_str(), read_u32(header, 0), kMagic));
    }
    const std::uint32_t toc_size = read_u32(header, kTocSizeAt);
    if (toc_size < kHeaderSize || toc_size > parts_[part].size) {
        throw FormatError(strprintf("%s: bad toc size: %u bytes, where %zu to %llu fit",
                                    name_.c_str(), toc_size, kHeaderSize,
                                    static_cast<unsigned long long>(parts_[part].size)));
    }
    TocWalk toc;
    toc.bytes = reader_->read_at(parts_[part].offset, toc_size);
    toc.part = part;
    // The table's bytes include the header, so node offsets count from the part's start and the
    // root directory follows the 20 header bytes.
    walk(toc, kHeaderSize, "", 0);
    if (toc.left_out > 0) {
        log_message(LogLevel::warning,
                    "%s: %zu files and folders left out, their names hold a control character",
                    name_.c_str(), toc.left_out);
    }
}

void Volume::walk(TocWalk& toc, std::uint32_t node, const std::string& prefix, int depth) {
    if (depth > kMaxDepth) {
        throw FormatError(name_ + ": directory tree too deep");
    }
    // Stops a directory that contains itself as well as one reached by two routes. File nodes are
    // not tracked, so one node may appear under several paths.
    if (!toc.directories_seen.insert(node).second) {
        throw FormatError(name_ + ": directory listed twice");
    }
    const std::uint32_t slots = read_u32(toc.bytes, std::size_t{node} + 4);
    // Slot 0 leads back to the parent.
    for (std::size_t slot = 1; slot < slots; ++slot) {
        // A directory node holds its name word at 0, its slot count at 4 and child offsets from 8
        // on, which puts slot 1 at `node` + 12.
        const std::uint32_t child = read_u32(toc.bytes, std::size_t{node} + 8 + 4 * slot);
        const std::uint32_t word = read_u32(toc.bytes, child);
        std::string path = prefix + node_name(toc.bytes, word & kNameOffsetMask);
        // No release names a file with a control character; one would move the cursor of the
        // terminal that the disc tool lists it on, or break the line it is logged or listed on.
        // Such a file or folder is left out, as a damaged table's garbled names are.
        if (holds_control(std::string_view(path).substr(prefix.size()))) {
            // Skipping a folder here skips everything below it, yet it counts as one.
            ++toc.left_out;
            continue;
        }
        // The extra byte makes nameless nodes use up the budget too.
        toc.path_bytes += path.size() + 1;
        if (toc.path_bytes > kMaxPathBytes) {
            throw FormatError(name_ + ": too many files");
        }
        if (word & kDirectoryNode) {
            walk(toc, child, path + '/', depth + 1);
        } else {
            add_file(toc, child, std::move(path));
        }
    }
}

void Volume::add_file(const TocWalk& toc, std::uint32_t node, std::string path) {
    const ByteSpan fields = ByteSpan(toc.bytes).subspan(node);
    Entry entry;
    entry.path = std::move(path);
    entry.compressed = (read_u32(fields, 0) & kCompressedNode) != 0;
    entry.sector = read_u32(fields, 4);
    entry.size = read_u32(fields, 8);
    entry.stored = entry.compressed ? read_u32(fields, 12) : entry.size;
    entry.part = toc.part;
    // Computed in 64 bits: sector 3 with 100 stored bytes ends at 3 * 2048 + 100 = 6244.
    const std::uint64_t end = std::uint64_t{entry.sector} * kSectorSize + entry.stored;
    if (end > parts_[toc.part].size) {
        throw FormatError(strprintf(
            "%s: entry out of range: %s ends at byte %llu, beyond the volume's %llu", name_.c_str(),
            printable_excerpt(entry.path).c_str(), static_cast<unsigned long long>(end),
            static_cast<unsigned long long>(parts_[toc.part].size)));
    }
    // The value is the position that the push below fills. A path already present keeps its first
    // entry. The map copies the key, so `entry` can be moved afterwards.
    if (index_.emplace(entry.path, entries_.size()).second) {
        entries_.push_back(std::move(entry));
    }
}

// Names are stored with their bits flipped: 0x9E gives 'a' (0x61). The end of the table also ends
// a name, and an offset beyond it gives an empty one.
std::string Volume::node_name(ByteSpan toc, std::uint32_t offset) {
    std::string name;
    for (std::size_t at = offset; at < toc.size() && toc[at] != kNameEnd; ++at) {
        name += static_cast<char>(~toc[at]);
    }
    return name;
}

const Volume::Entry* Volume::find(const std::string& path) const {
    const auto found = index_.find(path);
    return found == index_.end() ? nullptr : &entries_[found->second];
}

std::vector<std::string> Volume::list_dir(const std::string& dir) const {
    DirListing listing(dir);
    // The index is sorted by path, so this visits one run of keys that share the folder's prefix;
    // an unknown folder gives an empty list.
    listing.add_keys(index_);
    return listing.names();
}

std::uint64_t Volume::offset_of(const Entry& entry) const {
    return parts_[entry.part].offset + entry.sector * kSectorSize;
}

Bytes Volume::read_raw(const Entry& entry) const {
    return reader_->read_at(offset_of(entry), entry.stored);
}

Bytes Volume::read(const Entry& entry) const {
    return entry.compressed ? inflate_gzip(read_raw(entry), entry.size) : read_raw(entry);
}

void Volume::read_range(const Entry& entry, std::uint64_t offset, void* buffer,
                        std::size_t count) const {
    // Offsets count in the unpacked file and have no fixed counterpart in gzipped data.
    if (entry.compressed) {
        throw FormatError("range read of compressed entry: " + printable_excerpt(entry.path));
    }
    if (!range_fits(entry.size, offset, count)) {
        throw FormatError("range read out of bounds: " + printable_excerpt(entry.path));
    }
    reader_->read_at(offset_of(entry) + offset, buffer, count);
}

std::optional<Bytes> Volume::read_program() const {
    if (!program_reader) {
        return std::nullopt;
    }
    try {
        return program_reader();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Volume::disc_key() const {
    return key.empty() ? region_key(region.region) : key;
}

}  // namespace trov
