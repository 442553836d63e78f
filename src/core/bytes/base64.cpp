/*
 * Converts between bytes and base64 text by shifting bits through `pending`, with `pending_bits`
 * counting the low bits not yet written out. Bits already used stay above them and are masked or
 * cast away.
 */
#include "core/bytes/base64.h"

namespace trov {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string base64_encode(ByteSpan bytes) {
    std::string text;
    std::uint32_t pending = 0;
    int pending_bits = 0;
    for (const std::uint8_t byte : bytes) {
        pending = pending << 8 | byte;
        for (pending_bits += 8; pending_bits >= 6; pending_bits -= 6) {
            text += kAlphabet[pending >> (pending_bits - 6) & 0x3F];
        }
    }
    // Two or four bits can be left, and zeros fill them up to a digit: the byte 0x4D gives "T"
    // from its first six bits, then 01 becomes 010000, "Q", and the padding makes "TQ==".
    if (pending_bits > 0) {
        text += kAlphabet[pending << (6 - pending_bits) & 0x3F];
    }
    text.resize(align_up(text.size(), 4), '=');
    return text;
}

std::optional<Bytes> base64_decode(std::string_view text) {
    while (text.ends_with('=')) {
        text.remove_suffix(1);
    }
    Bytes bytes;
    std::uint32_t pending = 0;
    int pending_bits = 0;
    for (const char c : text) {
        const std::size_t digit = kAlphabet.find(c);
        if (digit == std::string_view::npos) {
            return std::nullopt;
        }
        pending = pending << 6 | static_cast<std::uint32_t>(digit);
        pending_bits += 6;
        if (pending_bits >= 8) {
            pending_bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(pending >> pending_bits));
        }
    }
    // Bits left over here make no byte: "TQ" holds twelve, of which the last four are the
    // encoder's filling.
    return bytes;
}

}  // namespace trov
