/*
 * Turns a widget's context string into an entry name and three numbers by cutting marked suffixes
 * off its end.
 */
#include "menu/models/arcade_spec.h"

#include "menu/files/page_names.h"

#include <cstdlib>

namespace trov::menu::models {
namespace {

/// Cuts "<mark><number>" off the text and returns the number, or `fallback` without the mark.
int cut_number(std::string& text, char mark, int fallback) {
    const std::size_t at = text.find(mark);
    if (at == std::string::npos) {
        return fallback;
    }
    const int value = std::atoi(text.c_str() + at + 1);
    text.erase(at);
    return value;
}

}  // namespace

std::optional<ArcadeSpec> parse_arcade_spec(std::string_view context) {
    const std::size_t colon = context.find(':');
    if (!context.starts_with(page::kArcade) || colon == std::string_view::npos) {
        return std::nullopt;
    }
    ArcadeSpec spec;
    spec.spec = std::string(context.substr(colon + 1));
    // Each cut erases from its mark to the end of the text, so the last suffix goes first:
    // "car#2@30%1" gives side 1, frame 30, colour 2 and leaves "car".
    spec.side = cut_number(spec.spec, '%', -1);
    spec.frame = cut_number(spec.spec, '@', -1);
    spec.colour = cut_number(spec.spec, '#', 0);
    return spec;
}

}  // namespace trov::menu::models
