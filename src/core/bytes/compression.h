#pragma once

#include "core/bytes/bytes.h"

// Strict wrappers over zlib: each returns exactly what was asked for or throws FormatError.

namespace trov {

/// zlib's `window_bits` for the three wrappings of a deflate stream.
inline constexpr int kRawWindowBits = -15;
inline constexpr int kZlibWindowBits = 15;
inline constexpr int kGzipWindowBits = 31;

/// No deflate stream grows by more than this factor.
inline constexpr std::uint64_t kMaxInflateRatio = 1032;

/// Inflates a stream that must yield exactly `expected` bytes. Memory grows with what the stream
/// really holds, so `expected` may be untrusted.
Bytes inflate_with(ByteSpan in, std::size_t expected, int window_bits);
Bytes inflate_raw(ByteSpan in, std::size_t expected);
Bytes inflate_gzip(ByteSpan in, std::size_t expected);

/// The output depends on nothing but the input and the level.
Bytes deflate_zlib(ByteSpan in, int level);
Bytes deflate_raw(ByteSpan in, int level);
Bytes deflate_gzip(ByteSpan in, int level);

/// The CRC-32 of PNG, zip and gzip; `crc` continues an earlier one.
std::uint32_t crc32_of(ByteSpan bytes, std::uint32_t crc = 0);

}  // namespace trov
