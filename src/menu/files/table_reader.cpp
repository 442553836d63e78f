/*
 * Checks the offsets and memory use of a parse, turning a bad value into a FormatError that starts
 * with the format's name.
 */
#include "menu/files/table_reader.h"

namespace trov::menu {

TableReader::TableReader(ByteSpan bytes, std::string_view format)
    : bytes_(bytes), prefix_(std::string(format) + ": ") {}

void TableReader::fail(std::string_view fault) const {
    throw FormatError(std::string(prefix_).append(fault));
}

std::uint64_t TableReader::ptr(std::uint64_t at) const {
    const std::uint32_t offset = read_u32(bytes_, at);
    if (offset >= bytes_.size()) {
        fail("pointer out of range");
    }
    return offset;
}

void TableReader::keep(std::size_t size) {
    // Compared before subtracting, because the unsigned allowance would wrap.
    if (size > allowance_) {
        fail("bad count");
    }
    allowance_ -= size;
}

}  // namespace trov::menu
