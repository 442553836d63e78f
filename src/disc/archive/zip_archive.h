#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov {

class Reader;

/// Reads the zip archives that desktop tools make: stored and deflated entries, ZIP64, and names in
/// UTF-8 or code page 437. Nothing throws: a failure replaces `*error`, if given, with a message
/// for the player. Once parsed, any thread may read.
class ZipArchive {
public:
    struct Entry {
        std::string name;  ///< UTF-8 with single '/' separators; ".." is kept
        std::uint64_t offset = 0;
        std::uint64_t compressed_size = 0;
        std::uint64_t size = 0;
        std::uint32_t crc32 = 0;
        std::uint16_t method = 0;
        std::uint16_t flags = 0;
        bool is_dir = false;
        bool is_symlink = false;
    };

    /// Takes an entry's bytes piece by piece; returning false stops the read.
    using Sink = std::function<bool(const std::uint8_t* bytes, std::size_t count)>;

    /// Opens and parses a host file; null on failure.
    static std::unique_ptr<ZipArchive> open(const std::string& path, std::string* error);

    explicit ZipArchive(std::unique_ptr<Reader> file);
    ~ZipArchive();

    bool parse(std::string* error);
    const std::vector<Entry>& entries() const { return entries_; }

    /// True only when the size and the checksum match; the sink may have had bytes either way.
    bool read(const Entry& entry, const Sink& sink, std::string* error) const;
    std::optional<Bytes> read_all(const Entry& entry, std::uint64_t limit,
                                  std::string* error) const;

private:
    std::unique_ptr<Reader> file_;
    std::vector<Entry> entries_;
};

}  // namespace trov
