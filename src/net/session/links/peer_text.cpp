/*
 * Drops ASCII control bytes from a text, and cuts a text to a byte limit without splitting a UTF-8
 * character.
 */
#include "net/session/links/peer_text.h"

namespace trov::net {

std::string peer_text(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            clean += c;
        }
    }
    return clean;
}

std::string cut_text(std::string_view text, std::size_t max) {
    if (text.size() <= max) {
        return std::string(text);
    }
    std::size_t end = max;
    // `text[end]` is the first byte left out. With "aé" and a limit of 2 it is the second byte of
    // é, so the cut falls back to 1.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end));
}

}  // namespace trov::net
