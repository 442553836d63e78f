/*
 * Converts between the comma-separated lineup text of event files and `ModEventCar` entries.
 * Parsing splits at commas, then cuts each piece at its colons into car and paint; formatting
 * builds the same syntax again.
 */
#include "data/mod_files/mod_event_lineup.h"

#include <cstdlib>

#include "core/text/strings.h"

namespace trov::data {
namespace {

/// Decimal, hexadecimal after "0x" or octal after a zero, kept in 32 bits, so that "-1" reads as
/// a drawn paint; text that is no number reads as 0.
std::uint32_t lineup_paint(std::string_view text) {
    const std::string copy(text);
    return static_cast<std::uint32_t>(std::strtoull(copy.c_str(), nullptr, 0));
}

std::optional<ModEventCar> lineup_entry(std::string_view text) {
    const std::vector<std::string_view> pieces = split(text, ':');
    ModEventCar entry{std::string(trim(pieces[0]))};
    std::size_t paint_piece = 1;
    // A tune takes up two pieces, which moves the paint one further: "tune:wet:3" is car
    // "tune:wet" with paint 3, while "abc:3" is car "abc" with paint 3. A lone "tune" is read as a
    // car's name.
    if (entry.car == "tune" && pieces.size() > 1) {
        entry.car = "tune:" + std::string(trim(pieces[1]));
        paint_piece = 2;
    }
    if (paint_piece < pieces.size() && !trim(pieces[paint_piece]).empty()) {
        entry.paint = lineup_paint(trim(pieces[paint_piece]));
    }
    if (entry.car.empty()) {
        return std::nullopt;
    }
    return entry;
}

}  // namespace

std::vector<ModEventCar> parse_lineup(std::string_view text) {
    std::vector<ModEventCar> lineup;
    for (const std::string_view piece : split(text, ',')) {
        const std::string_view entry_text = trim(piece);
        if (entry_text.empty()) {
            continue;
        }
        if (std::optional<ModEventCar> entry = lineup_entry(entry_text)) {
            lineup.push_back(std::move(*entry));
        }
    }
    return lineup;
}

std::string format_lineup(const std::vector<ModEventCar>& lineup) {
    std::vector<std::string> entries;
    for (const ModEventCar& entry : lineup) {
        std::string text = entry.car;
        // A drawn paint is left out, since an entry without one reads back as `kDrawnPaint`.
        if (entry.paint != kDrawnPaint) {
            text += ":" + std::to_string(entry.paint);
        }
        entries.push_back(std::move(text));
    }
    return join(entries, ", ");
}

}  // namespace trov::data
