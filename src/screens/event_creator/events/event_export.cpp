/*
 * Turns an event into text and bytes for use outside the editor: an id from its title, amounts as
 * the player reads them, and the zip for export. export_archive works on a copy that takes the
 * export id and the pictures' new paths, then writes that copy as the event's file.
 */
#include "screens/event_creator/events/event_export.h"

#include <cctype>
#include <utility>
#include <vector>

#include "disc/archive/zip_writer.h"
#include "screens/event_creator/events/event_picture.h"

namespace trov::event_creator {
namespace {

constexpr std::size_t kMaxIdLength = 32;

Bytes text_bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string mod_description(const data::ModEventDef& event) {
    std::string text = "[mod]\nname = " + event.title + "\n";
    if (!event.description.empty()) {
        text += "description = " + event.description + "\n";
    }
    return text;
}

}  // namespace

// "Grand Prix #2!" becomes "grand_prix_2": the space and "#" share one underscore, and the one
// left by "!" is trimmed at the end.
std::string id_from(const std::string& title) {
    std::string id;
    for (const char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned byte keeps isalnum's argument from being negative. Bytes from 0x80 up, such
        // as those of accented letters in UTF-8, count as separators.
        if (byte < 0x80 && std::isalnum(byte)) {
            id += static_cast<char>(std::tolower(byte));
        } else if (!id.empty() && id.back() != '_') {
            id += '_';
        }
    }
    while (!id.empty() && id.back() == '_') {
        id.pop_back();
    }
    if (id.empty()) {
        return "event";
    }
    return id.substr(0, kMaxIdLength);
}

std::string money(std::uint32_t amount) {
    const std::string digits = std::to_string(amount);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text + " Cr.";
}

std::string export_id(const data::ModEventDef& event, const std::string& edited_id) {
    return edited_id.empty() ? id_from(event.title) : edited_id;
}

Bytes export_archive(const data::ModEventDef& event, const std::string& edited_id,
                     const EventPicture& picture, const EventPicture& icon) {
    const std::string id = export_id(event, edited_id);
    data::ModEventDef copy = event;
    copy.id = id;
    std::vector<std::pair<std::string, Bytes>> entries;
    // Both calls rewrite the copy's picture fields, so they must come before the copy is formatted
    // below.
    picture.put(entries, copy, event, edited_id, id);
    icon.put(entries, copy, event, edited_id, id);
    entries.emplace_back(id + "/mod.ini", text_bytes(mod_description(event)));
    entries.emplace_back(id + "/events/" + id + ".ini", text_bytes(data::format_mod_event(copy)));
    return write_zip(entries);
}

}  // namespace trov::event_creator
