#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "disc/release/region.h"

namespace trov {

class Reader;

/// The game's volume file: a tree of files, some of them gzipped, spread over one or more part
/// files of a disc image. Once its parts are added, any thread may read it. The reader must
/// outlive it. Every failure is a FormatError.
class Volume {
public:
    static constexpr std::uint32_t kMagic = 0xACB990AD;
    static constexpr std::size_t kHeaderSize = 20;
    static constexpr std::size_t kTocSizeAt = 8;
    /// Flags of a node's name word, whose low 24 bits are the offset of the name.
    static constexpr std::uint32_t kDirectoryNode = 1u << 24;
    static constexpr std::uint32_t kCompressedNode = 1u << 25;

    struct Part {
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
    };

    struct Entry {
        std::string path;
        std::uint32_t sector = 0;  ///< relative to its part
        std::uint32_t size = 0;    ///< after decompression
        std::uint32_t stored = 0;
        bool compressed = false;
        std::uint8_t part = 0;
    };

    Volume(Reader& reader, std::uint64_t offset, std::uint64_t size, std::string name);
    /// Paths that earlier parts hold keep their files.
    void add_part(std::uint64_t offset, std::uint64_t size);

    /// Every file, in order of first appearance.
    const std::vector<Entry>& entries() const { return entries_; }
    /// The exact path, or null.
    const Entry* find(const std::string& path) const;
    /// Subfolders (ending in '/') first, then files; each group sorted.
    std::vector<std::string> list_dir(const std::string& dir) const;

    Bytes read(const Entry& entry) const;
    /// The bytes as they are stored.
    Bytes read_raw(const Entry& entry) const;
    /// Part of an uncompressed file, straight from the image.
    void read_range(const Entry& entry, std::uint64_t offset, void* buffer,
                    std::size_t count) const;

    /// The disc's packed program file; none when it cannot be read.
    std::optional<Bytes> read_program() const;
    std::string disc_key() const;

    static std::string node_name(ByteSpan toc, std::uint32_t offset);

    /// The identity of the disc, filled in by `Disc::open` and constant afterwards.
    std::function<Bytes()> program_reader;
    RegionData region;
    std::string key;
    std::string serial;

private:
    struct TocWalk;

    void read_toc(std::uint8_t part);
    void walk(TocWalk& toc, std::uint32_t node, const std::string& prefix, int depth);
    void add_file(const TocWalk& toc, std::uint32_t node, std::string path);
    std::uint64_t offset_of(const Entry& entry) const;

    Reader* reader_;
    std::string name_;
    std::vector<Part> parts_;
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t> index_;
};

}  // namespace trov
