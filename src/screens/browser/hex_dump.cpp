/*
 * Formats bytes as text rows, eight to a row, until the bytes or the allowed rows run out.
 */
#include "screens/browser/hex_dump.h"

#include <algorithm>

#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::size_t kBytesPerRow = 8;

char printable(std::uint8_t byte) {
    return byte >= 32 && byte <= 126 ? static_cast<char>(byte) : '.';
}

std::string dump_row(ByteSpan bytes, std::size_t offset) {
    // The last row may be short: 10 bytes give rows at 0000 and 0008, the second with 2 bytes. It
    // is not padded, so its characters start further left.
    const std::size_t end = std::min(bytes.size(), offset + kBytesPerRow);
    std::string row = strprintf("%04zx ", offset);
    for (std::size_t i = offset; i < end; ++i) {
        row += strprintf("%02x ", bytes[i]);
    }
    for (std::size_t i = offset; i < end; ++i) {
        row += printable(bytes[i]);
    }
    return row;
}

}  // namespace

std::vector<std::string> hex_dump_rows(ByteSpan bytes, std::size_t most_rows) {
    std::vector<std::string> rows;
    for (std::size_t offset = 0; offset < bytes.size() && rows.size() < most_rows;
         offset += kBytesPerRow) {
        rows.push_back(dump_row(bytes, offset));
    }
    return rows;
}

}  // namespace trov
