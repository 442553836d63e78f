/*
 * Reads and writes save fields at offsets the caller gives. Text and code writes go through place,
 * which checks the range first, so a field that does not fit throws before a byte changes.
 * put_code stores an empty code as dashes, and read_code turns them back into an empty one.
 */
#include "game/ps2save/fields.h"

#include <algorithm>

namespace trov::game::ps2save {
namespace {

constexpr std::size_t kDashes = 30;

/// Where `size` bytes at `at` start, once they are known to lie in the buffer.
Bytes::iterator place(Bytes& bytes, std::size_t at, std::size_t size) {
    if (!fits(bytes, at, size)) {
        throw FormatError("write past end of buffer");
    }
    return bytes.begin() + static_cast<std::ptrdiff_t>(at);
}

}  // namespace

void wr16(Bytes& bytes, std::size_t at, std::uint16_t value) {
    store_le<std::uint16_t>(bytes, at, value);
}

void wr32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    store_le<std::uint32_t>(bytes, at, value);
}

void wr64(Bytes& bytes, std::size_t at, std::uint64_t value) {
    store_le<std::uint64_t>(bytes, at, value);
}

void wrf(Bytes& bytes, std::size_t at, float value) {
    store_le<float>(bytes, at, value);
}

float rdf(ByteSpan bytes, std::size_t at) {
    return read_f32(bytes, at);
}

std::string fixed_str(ByteSpan bytes, std::size_t at, std::size_t size) {
    // Clamping the start keeps the subtraction from wrapping: offset 40 in a 36-byte buffer reads
    // zero bytes.
    const std::size_t start = std::min(at, bytes.size());
    return read_fixed_string(bytes, start, std::min(size, bytes.size() - start));
}

void put_fixed_str(Bytes& bytes, std::size_t at, std::size_t size, std::string_view text) {
    // The last byte of the field is left as the terminator.
    const std::string_view kept = text.substr(0, size == 0 ? 0 : size - 1);
    std::copy(kept.begin(), kept.end(), place(bytes, at, kept.size()));
}

void put_dashes(Bytes& bytes, std::size_t at) {
    std::fill_n(place(bytes, at, kDashes), kDashes, '-');
}

std::string read_code(ByteSpan bytes, std::size_t at) {
    const std::string code = fixed_str(bytes, at, kCodeFieldSize);
    // Also true of an empty string, so a zeroed field reads as no code.
    const bool only_dashes = std::all_of(code.begin(), code.end(), [](char c) { return c == '-'; });
    return only_dashes ? std::string() : code;
}

void put_code(Bytes& bytes, std::size_t at, std::string_view code) {
    if (code.empty()) {
        // The last two bytes keep what the buffer held.
        put_dashes(bytes, at);
        return;
    }
    // Without this, "AB" written over "WXYZ" would read back as "ABYZ".
    std::fill_n(place(bytes, at, kCodeFieldSize), kCodeFieldSize, 0);
    put_fixed_str(bytes, at, kCodeFieldSize, code);
}

}  // namespace trov::game::ps2save
