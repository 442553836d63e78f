/*
 * Keeps the chords bound to the pad actions and moves them to and from the player's `.actions`
 * section. One table supplies the configuration keys and the names, and `index_of` gives the slot
 * in both that table and the chord lists. Loaded chords go through `bind`, so they meet the same
 * duplicate check as newly bound ones.
 */
#include "input/bindings/action_bindings.h"

#include <algorithm>

#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "input/settings/setting_values.h"

namespace trov {
namespace {

struct ActionInfo {
    PadAction action;
    std::string_view key;
    std::string_view name;
};

// The rows must stand in the order of `PadAction`, because `index_of` uses the enum's value as the
// row.
constexpr ActionInfo kActions[kPadActionCount] = {
    {PadAction::NextSong, "next_song", "Next song"},
    {PadAction::PreviousSong, "previous_song", "Previous song"},
    {PadAction::RecenterView, "recenter_view", "Recenter view"},
};
constexpr const char* kSectionSuffix = ".actions";

// A value past the last action falls back to the last, so the lookups stay inside the arrays.
std::size_t index_of(PadAction action) {
    return std::min(static_cast<std::size_t>(action), kPadActionCount - 1);
}

}  // namespace

std::string_view pad_action_key(PadAction action) {
    return kActions[index_of(action)].key;
}

std::string_view pad_action_name(PadAction action) {
    return kActions[index_of(action)].name;
}

const std::vector<Chord>& ActionBindings::of(PadAction action) const {
    return chords[index_of(action)];
}

// `replace` clears by the new chord's set, so a new keyboard chord leaves the action's controller
// chords alone.
void ActionBindings::bind(PadAction action, const Chord& chord, bool replace) {
    if (replace) {
        clear(action, chord.set());
    }
    std::vector<Chord>& list = chords[index_of(action)];
    if (std::ranges::find(list, chord) == list.end()) {
        list.push_back(chord);
    }
}

void ActionBindings::clear(PadAction action, BindingSet set) {
    std::erase_if(chords[index_of(action)], [&](const Chord& chord) { return chord.set() == set; });
}

void ActionBindings::load(const IniDocument& doc, const std::string& name) {
    chords = {};
    const auto* section = doc.find(name + kSectionSuffix);
    if (!section) {
        return;
    }
    for (const auto& [key, value] : section->entries) {
        const ActionInfo* info = std::ranges::find(kActions, to_lower(key), &ActionInfo::key);
        if (info == std::end(kActions)) {
            continue;
        }
        for (const std::string_view text : split(value, '|')) {
            // A chord that does not parse is skipped while its neighbours still load; with
            // `replace` off they add up.
            if (Chord chord; Chord::parse(text, chord)) {
                bind(info->action, chord, false);
            }
        }
    }
}

void ActionBindings::save(IniDocument& doc, const std::string& name) const {
    // The old section goes first, or chords cleared since the last save could stay in the
    // document.
    remove_sections(doc, name + kSectionSuffix);
    SectionWriter section(doc, name + kSectionSuffix);
    for (const ActionInfo& info : kActions) {
        std::string line;
        for (const Chord& chord : of(info.action)) {
            line += (line.empty() ? "" : " | ") + chord.with_devices();
        }
        if (!line.empty()) {
            section.text(std::string(info.key), line);
        }
    }
}

}  // namespace trov
