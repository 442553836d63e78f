/*
 * Reduces UTF-8 text to ASCII with one dash per foreign character, so "Café" becomes "Caf-".
 */
#include "game/titles/event_titles.h"

namespace trov::game {
namespace {

constexpr unsigned char kFirstLeadByte = 0xC0;
constexpr unsigned char kFirstNonAscii = 0x80;

}  // namespace

std::string ascii_form(std::string_view text) {
    std::string ascii;
    for (const char c : text) {
        // Where plain char is signed, bytes from 0x80 up would be negative and pass the ASCII test
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < kFirstNonAscii) {
            ascii += c;
        } else if (byte >= kFirstLeadByte) {
            ascii += '-';
        }
    }
    return ascii;
}

}  // namespace trov::game
