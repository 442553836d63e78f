#pragma once

#include <optional>

#include "core/bytes/bytes.h"

namespace trov {

/// A whole host file, but only a regular one of at most `most_bytes`: a path that someone else
/// wrote may name a device, a pipe or a huge file, which must not stall or exhaust the reader.
std::optional<Bytes> read_regular_host_file(const std::string& path, std::uint64_t most_bytes);

}  // namespace trov
