/*
 * Grows the buffer at its end for raw bytes, text fields and padding; the text fields are built
 * from `text` and `pad_to`.
 */
#include "core/bytes/byte_writer.h"

namespace trov {

void ByteWriter::bytes(ByteSpan bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::cstring(std::string_view text) {
    fixed_string(text, text.size() + 1);
}

void ByteWriter::fixed_string(std::string_view value, std::size_t field_size, char fill) {
    // Taken before the text is written, since `size()` moves with it.
    const std::size_t end = size() + field_size;
    text(value.substr(0, field_size));
    pad_to(end, fill);
}

void ByteWriter::zeros(std::size_t count) {
    buffer_.resize(size() + count);
}

void ByteWriter::pad_to(std::size_t total, std::uint8_t fill) {
    if (size() < total) {
        buffer_.resize(total, fill);
    }
}

}  // namespace trov
