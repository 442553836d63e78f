/*
 * Reads and writes the touch settings as one section of an INI document and answers questions
 * about stored placements. Tables pair each key with its field, word list or group, so loading and
 * saving walk the same entries. The placement map holds no default placements when changed through
 * set_placement; saving and the test for a customized layout both rely on that.
 */
#include "input/touch/touch_config.h"

#include <algorithm>

#include "core/documents/ini.h"
#include "input/settings/setting_values.h"

namespace trov {
namespace {

constexpr const char* kSection = "touch";

// The key serves both as the key in the document and as the group name that widgets carry, so
// renaming one loses placements already saved.
struct Group {
    const char* key;
    const char* name;
};

/// The groups whose placements are stored.
constexpr Group kGroups[] = {
    {"drive.gas", "Gas pedal"},
    {"drive.brake", "Brake pedal"},
    {"drive.up", "Shift up"},
    {"drive.down", "Shift down"},
    {"drive.handbrake", "Handbrake"},
    {"drive.reverse", "Reverse"},
    {"drive.pause", "Pause"},
    {"drive.camera", "Camera"},
    {"drive.steer", "Steering"},
    {"drive.music", "Song buttons"},
    {"drive.extra", "Extra button"},
    {"drive.ghost", "Ghost"},
    {"drive.line", "Racing line"},
    {"menu.dpad", "D-pad"},
    {"menu.buttons", "Face buttons"},
    {"menu.l1", "L1"},
    {"menu.r1", "R1"},
    {"menu.select", "Select"},
    {"menu.start", "Start"},
};

// The member pointer lets one loop load and another save the numbers; a new setting needs a field
// and a row here.
struct Number {
    const char* key;
    float TouchConfig::*field;
    float low;
    float high;
};

constexpr Number kNumbers[] = {
    {"pedal_min", &TouchConfig::pedal_min, 0.0f, 1.0f},
    {"steer_range", &TouchConfig::steer_range, 0.03f, 0.5f},
    {"tilt_range", &TouchConfig::tilt_range, 10.0f, 90.0f},
    {"tilt_deadzone", &TouchConfig::tilt_deadzone, 0.0f, 0.5f},
    {"opacity", &TouchConfig::opacity, 0.05f, 1.0f},
    {"size", &TouchConfig::size, 0.6f, 1.6f},
};

// In the order of their enumerations; an unknown word means the first.
using Words = std::array<const char*, 3>;
// Position decides the value: "tilt" is at index 1 and so becomes TouchSteering::tilt. Reordering
// an enumeration means reordering its words.
constexpr Words kModes = {"auto", "on", "off"};
constexpr Words kSteerings = {"drag", "tilt", "buttons"};
constexpr Words kPedals = {"position", "area", "full"};

template <class Enum>
Enum choice_of(const Words& words, const std::string& word) {
    // The elements are C strings but the other side is a std::string, so the text is compared and
    // not the pointers.
    const auto found = std::ranges::find(words, word);
    return static_cast<Enum>(found == words.end() ? 0 : found - words.begin());
}

// The index is not checked, so the choice has to be one of the three enumerators.
template <class Enum>
const char* word_of(const Words& words, Enum choice) {
    return words[static_cast<std::size_t>(choice)];
}

/// Switches may also be written as 1 and 0.
std::string switch_word(const SectionReader& section, const char* key) {
    const std::string word = section.word(key);
    if (word == "1" || word == "0") {
        return word == "1" ? "on" : "off";
    }
    return word;
}

// The dot is part of the prefix, so a group matches its own layout's full name. With no layout
// shown nothing matches.
bool belongs_to(std::string_view group, TouchLayout layout) {
    return (layout == TouchLayout::menu && group.starts_with("menu.")) ||
           (layout == TouchLayout::drive && group.starts_with("drive.")) ||
           (layout == TouchLayout::photo && group.starts_with("photo."));
}

}  // namespace

TouchConfig TouchConfig::load(const IniDocument& doc) {
    const SectionReader section(doc, kSection);
    TouchConfig config;
    config.mode = choice_of<TouchMode>(kModes, switch_word(section, "mode"));
    // The fallback word is given here because an unmatched word would select the first entry,
    // drag, while the struct's default is buttons.
    config.steering = choice_of<TouchSteering>(kSteerings, section.word("steering", "buttons"));
    config.pedals = choice_of<TouchPedals>(kPedals, section.word("pedals"));
    // Look stays on for any word but "off", whereas left_handed needs an explicit "on"; a missing
    // or odd word thus gives the default of each.
    config.look = switch_word(section, "look") != "off";
    config.left_handed = switch_word(section, "left_handed") == "on";
    for (const auto& [key, field, low, high] : kNumbers) {
        // The field still holds its default here, which is passed on as the fallback.
        config.*field = section.number(key, config.*field, low, high);
    }
    for (const Group& group : kGroups) {
        config.set_placement(group.key, TouchPlacement::parse(section.text(group.key)));
    }
    return config;
}

void TouchConfig::save(IniDocument& doc) const {
    SectionWriter section(doc, kSection);
    section.text("mode", word_of(kModes, mode));
    section.text("steering", word_of(kSteerings, steering));
    section.text("pedals", word_of(kPedals, pedals));
    for (const Number& number : kNumbers) {
        section.number(number.key, this->*number.field);
    }
    // Written as "drag", which loads as on because it is not "off".
    section.text("look", look ? "drag" : "off");
    section.flag("left_handed", left_handed);
    for (const Group& group : kGroups) {
        if (placements.contains(group.key)) {
            section.text(group.key, placement(group.key).to_string());
        } else {
            // The document may still hold an older placement; left there, it would return at the
            // next load after the player had reset it.
            doc.remove(kSection, group.key);
        }
    }
}

TouchPlacement TouchConfig::placement(std::string_view group) const {
    const auto found = placements.find(group);
    return found == placements.end() ? TouchPlacement() : found->second;
}

// A default placement erases the entry instead of storing it, so presence in the map means that
// the player changed something.
void TouchConfig::set_placement(std::string_view group, const TouchPlacement& placement) {
    if (placement.is_default()) {
        placements.erase(std::string(group));
    } else {
        placements[std::string(group)] = placement;
    }
}

bool TouchConfig::default_hidden(std::string_view group) const {
    return group == "drive.music";
}

// An explicit hide wins. Without a stored placement "drive.music" is hidden and "drive.gas" is
// not; a placement marked shown brings the song buttons back.
bool TouchConfig::hidden(std::string_view group) const {
    const TouchPlacement stored = placement(group);
    return stored.hidden || (default_hidden(group) && !stored.shown);
}

void TouchConfig::reset_placements(TouchLayout layout) {
    std::erase_if(placements, [&](const auto& entry) { return belongs_to(entry.first, layout); });
}

bool TouchConfig::customized(TouchLayout layout) const {
    return std::ranges::any_of(placements,
                               [&](const auto& entry) { return belongs_to(entry.first, layout); });
}

std::string_view control_name(std::string_view group) {
    const Group* found = std::ranges::find(kGroups, group, &Group::key);
    // An unknown name is returned as a view of the caller's own text, so it lives no longer than
    // that text.
    return found == std::end(kGroups) ? group : found->name;
}

}  // namespace trov
