#pragma once

#include <optional>
#include <string>

#include "core/bytes/bytes.h"

// Reading whole host files that someone else may have put there: only regular files are opened
// for reading, so a pipe or a device cannot stall the reader, and a file larger than its format
// can hold is refused before a byte of it is read. Any thread may call these; they keep no state.

namespace trov {

/// A whole file, or why not, in words: "no such file", "not a regular file", "<n> bytes, more
/// than <most>" or the system's reason.
struct HostRead {
    std::optional<Bytes> bytes;
    std::string reason;
    bool missing = false;  ///< Nothing is there at all.
};

/// The whole of a regular file of at most `most_bytes`.
HostRead read_bounded_host_file(const std::string& path, std::uint64_t most_bytes);

/// Why `read_bounded_host_file` would refuse a file that is there, or empty when it is a regular
/// file of at most `most_bytes` or is missing: for readers that take a file a piece at a time
/// rather than whole, and whose opening then says that it is missing.
std::string host_file_refusal(const std::string& path, std::uint64_t most_bytes);

/// The same without the reason.
std::optional<Bytes> read_regular_host_file(const std::string& path, std::uint64_t most_bytes);

}  // namespace trov
