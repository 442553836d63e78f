/*
 * Chooses which bindings a player has in force, and edits, loads and saves the custom ones.
 * Reading goes through set(), which prefers a stored profile whose switch is on, then the menu
 * bindings if the race layout is the original one, then the built-in layout. Editing first calls
 * begin_custom(), which copies what is in force into the slots and turns the switch on, and then
 * changes the profile that editable() returns. The two switches, one for races and one for menus,
 * are shared by all kinds of device, and turning one off leaves the profiles stored.
 */
#include "input/bindings/player_bindings.h"

#include <algorithm>
#include <utility>

#include "core/documents/ini.h"
#include "input/settings/setting_values.h"

namespace trov {
namespace {

constexpr std::size_t kPadSlot = 0;
constexpr std::size_t kWheelSlot = 1;
constexpr std::size_t kJoystickSlot = 2;

/// Where one slot is saved in the configuration.
struct StoredSlot {
    const char* suffix;
    DeviceKind kind;
    bool race;
    BindingSet set;
};

// Both load() and save() walk this table, so a slot is read from the section it was written to.
// The suffix follows the player's name: the wheel's race slot of "player1" is
// "player1.wheel.race".
constexpr StoredSlot kStoredSlots[] = {
    {".bindings", DeviceKind::Pad, false, BindingSet::Controller},
    {".race", DeviceKind::Pad, true, BindingSet::Controller},
    {".wheel.bindings", DeviceKind::Wheel, false, BindingSet::Controller},
    {".wheel.race", DeviceKind::Wheel, true, BindingSet::Controller},
    {".joystick.bindings", DeviceKind::Joystick, false, BindingSet::Controller},
    {".joystick.race", DeviceKind::Joystick, true, BindingSet::Controller},
    {".keyboard.bindings", DeviceKind::Keyboard, false, BindingSet::Keyboard},
    {".keyboard.race", DeviceKind::Keyboard, true, BindingSet::Keyboard},
};

// A keyboard has no controller slot and would land on the pad's here, so callers must rule out
// that combination or disregard the result.
std::size_t controller_slot(DeviceKind kind) {
    if (kind == DeviceKind::Wheel) {
        return kWheelSlot;
    }
    return kind == DeviceKind::Joystick ? kJoystickSlot : kPadSlot;
}

/// The kind of device a source belongs with when nothing else says.
DeviceKind natural_kind(const InputSource& source) {
    if (binding_set(source) == BindingSet::Keyboard) {
        return DeviceKind::Keyboard;
    }
    // Raw joystick inputs count as a wheel's; this never answers Joystick.
    return source.is_joystick() ? DeviceKind::Wheel : DeviceKind::Pad;
}

void append(Profile& profile, const std::vector<Binding>& more) {
    profile.bindings.insert(profile.bindings.end(), more.begin(), more.end());
}

// With `menu_to_race`, bindings pass through menu_race_copy(), which may change their target or
// return a different number of them.
Profile custom_copy(const Profile& profile, bool menu_to_race) {
    Profile copy{kCustomProfile};
    for (const Binding& binding : profile.bindings) {
        append(copy, menu_to_race ? menu_race_copy(binding) : std::vector{binding});
    }
    return copy;
}

// A section that does not exist gives a profile without bindings, which load() treats as nothing
// stored.
Profile load_profile(const IniDocument& doc, const std::string& section_name) {
    Profile profile{kCustomProfile};
    if (const auto* section = doc.find(section_name)) {
        for (const auto& [key, value] : section->entries) {
            profile.add(key, value);
        }
    }
    return profile;
}

void save_profile(const Profile& profile, IniDocument::Section& section) {
    for (const Binding& binding : profile.bindings) {
        const std::string key = binding.target.to_string();
        // Bindings of the same target share one line, so Cross on two keys is saved as "key.Return
        // | key.W ramp=0.12". Because this appends to lines already there, save() removes the old
        // section first; otherwise the sources would pile up with each save.
        const auto line =
            std::ranges::find_if(section.entries, [&](const auto& e) { return e.first == key; });
        if (line == section.entries.end()) {
            section.entries.emplace_back(key, binding.source_with_options());
        } else {
            line->second += " | " + binding.source_with_options();
        }
    }
}

}  // namespace

const std::optional<Profile>& PlayerBindings::slot(DeviceKind kind, bool race,
                                                   BindingSet which) const {
    if (which == BindingSet::Keyboard) {
        return race ? keyboard_race : keyboard_menu;
    }
    return (race ? race_sets : menu_sets)[controller_slot(kind)];
}

std::optional<Profile>& PlayerBindings::slot(DeviceKind kind, bool race, BindingSet which) {
    // The cast is sound because this overload runs only on a non-const object, whose slots are
    // therefore writable.
    return const_cast<std::optional<Profile>&>(std::as_const(*this).slot(kind, race, which));
}

// The result refers to a slot of this object or to the shared built-in profiles, so copy it before
// changing the slot it may come from.
const Profile& PlayerBindings::set(DeviceKind kind, bool race, BindingSet which) const {
    // Asking for a keyboard's controller set would otherwise return the pad's custom profile,
    // since slot() maps it there.
    const bool has_slot = kind != DeviceKind::Keyboard || which == BindingSet::Keyboard;
    const std::optional<Profile>& stored = slot(kind, race, which);
    if (has_slot && stored && switched_on(race)) {
        return *stored;
    }
    if (race && race_layout == kOriginalLayout) {
        // Recurses once at most, because the inner call asks for the menus. The menu switch then
        // decides whether a custom menu profile is used.
        return set(kind, false, which);
    }
    return layout(kind, race, which, second_keys);
}

Profile PlayerBindings::combined(DeviceKind kind, bool race) const {
    Profile profile;
    if (custom(kind, race)) {
        profile.name = kCustomProfile;
    } else {
        profile.name = race ? std::string_view(race_layout) : device_kind_preset(kind);
    }
    append(profile, set(kind, race, BindingSet::Controller).bindings);
    append(profile, set(kind, race, BindingSet::Keyboard).bindings);
    return profile;
}

bool PlayerBindings::has_custom(DeviceKind kind, bool race) const {
    // The keyboard slot is shared, so a custom keyboard profile makes this true for every kind of
    // device.
    return slot(kind, race, BindingSet::Keyboard) ||
           (kind != DeviceKind::Keyboard && slot(kind, race, BindingSet::Controller));
}

bool PlayerBindings::custom(DeviceKind kind, bool race) const {
    return has_custom(kind, race) && switched_on(race);
}

bool PlayerBindings::controller_custom(DeviceKind kind, bool race) const {
    return kind != DeviceKind::Keyboard && slot(kind, race, BindingSet::Controller) &&
           switched_on(race);
}

bool PlayerBindings::race_reads_menu(DeviceKind kind) const {
    return race_layout == kOriginalLayout && !custom(kind, true);
}

std::vector<std::string> PlayerBindings::devices() const {
    Profile all;
    for (const auto* sets : {&menu_sets, &race_sets}) {
        for (const std::optional<Profile>& profile : *sets) {
            if (profile) {
                append(all, profile->bindings);
            }
        }
    }
    return all.devices();
}

// Does nothing if a custom profile is already in force. Otherwise it overwrites what the slots
// hold, including profiles left there by reset(), with the bindings in force now.
void PlayerBindings::begin_custom(DeviceKind kind, bool race) {
    if (custom(kind, race)) {
        return;
    }
    // Under the original layout set() hands out menu bindings for the race, so they have to be
    // translated before they are stored as race bindings.
    const bool menu_to_race = race && race_layout == kOriginalLayout;
    const auto take_over = [&](BindingSet which) {
        slot(kind, race, which) = custom_copy(set(kind, race, which), menu_to_race);
    };
    take_over(BindingSet::Keyboard);
    if (kind != DeviceKind::Keyboard) {
        take_over(BindingSet::Controller);
    }
    // Must come after the copying: with the switch already on, set() would return an old stored
    // profile instead of the bindings that were in force.
    use_custom(race);
}

Profile& PlayerBindings::editable(DeviceKind kind, bool race, BindingSet which) {
    std::optional<Profile>& stored = slot(kind, race, which);
    // Can be empty even after begin_custom(), which returns early when just one of the two sets is
    // stored, for example the keyboard's. The edit then starts from the bindings in force.
    if (!stored) {
        stored = set(kind, race, which);
    }
    stored->name = kCustomProfile;
    return *stored;
}

bool PlayerBindings::bind(DeviceKind kind, bool race, const PadTarget& target,
                          const InputSource& source, bool replace, AxisInfo info) {
    // A half axis does accept a button or key: "LX-" can take key.A, but "LX" cannot. The refusal
    // comes before begin_custom(), so a rejected binding leaves the profiles untouched.
    if (target.is_whole_axis() && !source.is_axis()) {
        return false;
    }
    begin_custom(kind, race);
    // The keyboard kind has no controller slot of its own, so a gamepad button offered there goes
    // to the pad's slot and a raw joystick input to the wheel's.
    const DeviceKind slot_kind = kind == DeviceKind::Keyboard ? natural_kind(source) : kind;
    Profile& profile = editable(slot_kind, race, binding_set(source));
    if (race && replace && target == PadTarget::of(PadAxis::RX)) {
        // "Look left" and "Look right" are functions of their own and keep their bindings.
        profile.remove_target(target);
        replace = false;
    }
    profile.bind(target, source, replace, info);
    return true;
}

void PlayerBindings::clear(DeviceKind kind, bool race, const PadTarget& target, BindingSet which) {
    // Returns before begin_custom(), since the edit would otherwise reach the pad's slot.
    if (kind == DeviceKind::Keyboard && which == BindingSet::Controller) {
        return;
    }
    begin_custom(kind, race);
    editable(kind, race, which).remove_target(target);
}

// The kind is ignored because the switch covers all of them. use_custom() brings the stored
// profiles back, unless begin_custom() has replaced them meanwhile.
void PlayerBindings::reset(DeviceKind, bool race) {
    (race ? race_custom : menu_custom) = false;
}

void PlayerBindings::use_custom(bool race) {
    (race ? race_custom : menu_custom) = true;
}

void PlayerBindings::set_race_layout(DeviceKind, std::string_view name) {
    // Any name other than the original layout's selects the modern one. The custom switch goes off
    // too, as a stored profile would otherwise hide the chosen layout in set().
    race_layout = name == kOriginalLayout ? kOriginalLayout : kModernLayout;
    race_custom = false;
}

void PlayerBindings::drop_wheel_deadzones() {
    for (auto* profile : {&menu_sets[kWheelSlot], &race_sets[kWheelSlot]}) {
        if (!*profile) {
            continue;
        }
        for (Binding& binding : (*profile)->bindings) {
            // Only a dead zone equal to the stick default is dropped, and only for a raw axis that
            // drives a pad axis. Other values stay, as do those of pedals bound to buttons such as
            // Cross.
            if (binding.source.kind == InputSource::Kind::JoystickAxis &&
                binding.target.kind == PadTarget::Kind::Axis &&
                binding.deadzone == kStickDeadzone) {
                binding.deadzone = 0.0f;
            }
        }
    }
}

void PlayerBindings::adopt_joystick_sets() {
    // One wheel profile, menu or race, is enough to stop the copy, so existing wheel bindings are
    // not overwritten.
    if (menu_sets[kWheelSlot] || race_sets[kWheelSlot]) {
        return;
    }
    menu_sets[kWheelSlot] = menu_sets[kJoystickSlot];
    race_sets[kWheelSlot] = race_sets[kJoystickSlot];
    // The copied profiles may still carry the stick dead zone, and load() cleaned the wheel slots
    // before they arrived.
    drop_wheel_deadzones();
}

void PlayerBindings::load(const IniDocument& doc, const std::string& name) {
    for (const StoredSlot& stored : kStoredSlots) {
        Profile profile = part_of(load_profile(doc, name + stored.suffix), stored.set);
        std::optional<Profile>& target = slot(stored.kind, stored.race, stored.set);
        target.reset();
        // A slot is filled only if bindings of its own set remain after the filter; otherwise it
        // stays empty and set() falls back.
        if (!profile.bindings.empty()) {
            target = std::move(profile);
        }
    }
    drop_wheel_deadzones();
    const SectionReader section(doc, name);
    race_custom = section.word("race_custom") != "off";
    menu_custom = section.word("menu_custom") != "off";
}

// Splits each old profile by natural_kind() into keyboard, pad and wheel parts. Set `second_keys`
// beforehand, because the keyboard part is compared with that player's built-in keys.
bool PlayerBindings::load_old(const IniDocument& doc, const std::string& name) {
    bool had_controller = false;
    for (const bool race : {false, true}) {
        const Profile all = load_profile(doc, name + (race ? ".race" : ".bindings"));
        for (const DeviceKind kind : {DeviceKind::Keyboard, DeviceKind::Pad, DeviceKind::Wheel}) {
            Profile taken = all;
            std::erase_if(taken.bindings,
                          [&](const Binding& b) { return natural_kind(b.source) != kind; });
            if (taken.bindings.empty()) {
                continue;
            }
            // The first binding speaks for the whole part: natural_kind() answers Keyboard exactly
            // for keyboard sources, so a part never mixes the two sets.
            const BindingSet which = binding_set(taken.bindings.front().source);
            had_controller |= which == BindingSet::Controller;
            // A part equal to the built-in layout is not stored, so it keeps following that
            // layout. It still counts towards the result.
            if (!same_bindings(taken, layout(kind, race, which, second_keys))) {
                slot(kind, race, which) = std::move(taken);
            }
        }
    }
    return had_controller;
}

void PlayerBindings::save(IniDocument& doc, const std::string& name) const {
    for (const StoredSlot& stored : kStoredSlots) {
        // Also done for empty slots, so a profile that is no longer stored does not come back at
        // the next load.
        remove_sections(doc, name + stored.suffix);
        if (const auto& profile = slot(stored.kind, stored.race, stored.set)) {
            save_profile(*profile, doc.get_or_add(name + stored.suffix));
        }
    }
    SectionWriter section(doc, name);
    section.flag("race_custom", race_custom);
    section.flag("menu_custom", menu_custom);
}

}  // namespace trov
