#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/bytes/bytes.h"

// The field encodings that the console game's save bodies share: little-endian numbers, text
// fields of a fixed size, and 32-byte code fields in which dashes stand for "none". Stores go into
// buffers that the caller has sized; reads past the end throw FormatError.

namespace trov::game::ps2save {

inline constexpr std::size_t kCodeFieldSize = 32;

void wr16(Bytes& bytes, std::size_t at, std::uint16_t value);
void wr32(Bytes& bytes, std::size_t at, std::uint32_t value);
void wr64(Bytes& bytes, std::size_t at, std::uint64_t value);
void wrf(Bytes& bytes, std::size_t at, float value);
float rdf(ByteSpan bytes, std::size_t at);

/// The text of an n-byte field: up to its first zero byte, at most n bytes.
std::string fixed_str(ByteSpan bytes, std::size_t at, std::size_t size);
/// At most n - 1 bytes of the text, into a field the caller has zeroed.
void put_fixed_str(Bytes& bytes, std::size_t at, std::size_t size, std::string_view text);

/// Thirty dashes: a code field holding nothing.
void put_dashes(Bytes& bytes, std::size_t at);
/// The code in a 32-byte field; empty for one that holds only dashes.
std::string read_code(ByteSpan bytes, std::size_t at);
/// Zeroes the field and writes at most 31 bytes of the code, or the dashes for an empty code.
void put_code(Bytes& bytes, std::size_t at, std::string_view code);

}  // namespace trov::game::ps2save
