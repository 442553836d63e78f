/*
 * Splits a font reference into its parts, choosing the notation by whether the text holds a bar.
 * Both parsers start from a default FontSpec and overwrite just what they can read, so malformed
 * text falls back instead of failing. The suffix parser cuts from the right, each cut shortening
 * the text that the next search sees.
 */
#include "menu/files/font_spec.h"

#include <charconv>

namespace trov::menu {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

/// Takes the integer that starts the text off it.
int take_int(std::string_view& text, int fallback) {
    // from_chars writes `fallback` only on success. Without digits nothing is taken off; a number
    // too large for int is taken off, yet the fallback is returned.
    const char* end = std::from_chars(text.data(), text.data() + text.size(), fallback).ptr;
    text.remove_prefix(end - text.data());
    return fallback;
}

void read_size(FontSpec& spec, std::string_view text) {
    if (const int size = take_int(text, 0); size >= 1) {
        spec.size = static_cast<float>(size);
    }
}

void read_scales(FontSpec& spec, std::string_view text) {
    spec.scale_x = static_cast<float>(take_int(text, 100)) / 100;
    spec.scale_y = spec.scale_x;
    // "150,120" gives 1.5 and 1.2; "150" alone gives 1.5 for both.
    if (text.starts_with(',')) {
        text.remove_prefix(1);
        if (const int percent = take_int(text, -1); percent >= 0) {
            spec.scale_y = static_cast<float>(percent) / 100;
        }
    }
}

FontSpec parse_with_bars(std::string_view text) {
    FontSpec spec{.name = std::string(text.substr(0, text.find('|')))};
    if (const std::size_t height = text.find("|h"); height != kNone) {
        const std::string_view size = text.substr(height + 2);
        read_size(spec, size.substr(size.starts_with('-') ? 1 : 0));
    }
    return spec;
}

FontSpec parse_with_suffixes(std::string_view text) {
    FontSpec spec;
    if (const std::size_t star = text.find('*'); star != kNone) {
        read_scales(spec, text.substr(star + 1));
        text = text.substr(0, star);
    }
    if (const std::size_t hash = text.find('#'); hash != kNone) {
        std::string_view number = text.substr(hash + 1);
        spec.number = number.starts_with('-') ? 0 : take_int(number, 0);
        text = text.substr(0, hash);
    }
    if (const std::size_t underscore = text.rfind('_'); underscore != kNone) {
        read_size(spec, text.substr(underscore + 1));
    }
    // The size stays in the name: "menu_24#2" gives name "menu_24", size 24, number 2.
    spec.name = text;
    return spec;
}

}  // namespace

FontSpec FontSpec::parse(std::string_view text) {
    return text.find('|') != kNone ? parse_with_bars(text) : parse_with_suffixes(text);
}

}  // namespace trov::menu
