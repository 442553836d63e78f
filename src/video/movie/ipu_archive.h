#pragma once

#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "video/mpeg/frame.h"

// An "ipua" archive: a table of named "ipum" stills, such as the disc's course previews.

namespace trov::video {

struct IpuArchiveEntry {
    std::string name;
    std::uint32_t offset = 0;
    /// Up to the next entry's picture, or the archive's end: the archive stores no sizes.
    std::uint32_t size = 0;
};

inline constexpr std::size_t kIpuaEntrySize = 32;
inline constexpr std::size_t kIpuaNameSize = 28;
inline constexpr std::uint32_t kIpuaMaxEntries = 4096;

/// In table order; throws FormatError.
std::vector<IpuArchiveEntry> parse_ipua(ByteSpan bytes);

/// A picture stored as two stacked fields, interleaved into one: output rows 2i and 2i + 1 are
/// input row i and row i + h/2, in luma and likewise in chroma.
Frame weave_fields(const Frame& frame);

}  // namespace trov::video
