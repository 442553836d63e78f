/*
 * Edits the two players' bindings and then brings the rest of the input state in line with them.
 * For inputs, `race` chooses between the race bindings and the ordinary ones; afterwards either
 * the player is refreshed or, when a device tag may have changed, the devices are shared out
 * again. Chords belong to actions and need just their held state dropped. Capture runs beside
 * this: beginning one fixes the player, events and frame updates feed it through that player's
 * reader, and nothing is bound until a bind method is called.
 */
#include "input/input_bindings.h"

#include <vector>

#include "core/text/strings.h"
#include "input/devices/input_labels.h"
#include "input/input_devices.h"

namespace trov {

bool InputBindings::is_custom(int player) const {
    return players_[player].bindings.custom(players_[player].kind, false);
}

bool InputBindings::is_race_custom(int player) const {
    return players_[player].bindings.custom(players_[player].kind, true);
}

bool InputBindings::has_custom(int player, bool race) const {
    return players_[player].bindings.has_custom(players_[player].kind, race);
}

void InputBindings::use_custom(int player, bool race) {
    players_[player].bindings.use_custom(race);
    players_[player].refresh();
}

void InputBindings::reset_bindings(int player) {
    players_[player].bindings.reset(players_[player].kind, false);
    players_[player].refresh();
}

void InputBindings::set_race_layout(int player, std::string_view name) {
    players_[player].bindings.set_race_layout(players_[player].kind, name);
    players_[player].refresh();
}

bool InputBindings::bind(int player, const PadTarget& target, const InputSource& source,
                         bool replace, float rest) {
    return bind_in(false, player, target, source, replace, rest);
}

bool InputBindings::bind_race(int player, const PadTarget& target, const InputSource& source,
                              bool replace, float rest) {
    return bind_in(true, player, target, source, replace, rest);
}

bool InputBindings::bind_in(bool race, int player, const PadTarget& target,
                            const InputSource& source, bool replace, float rest) {
    InputPlayer& p = players_[player];
    // The bindings cannot see the devices, so they are told here whether the axis belongs to a
    // wheel and where it rested.
    const AxisInfo info{.wheel = wheel_source(player, source), .rest = rest};
    // Read now: the source may be one of the bindings that are about to be rebuilt.
    const bool tagged = !source.device.empty();
    // A refused binding returns before the player is refreshed or a device changes hands.
    if (!p.bindings.bind(p.kind, race, target, source, replace, info)) {
        return false;
    }
    // An untagged source has no say in who gets which device, so refreshing this one player is
    // enough.
    if (tagged) {
        devices_.assign();  // a tag keeps its device from the other player
    } else {
        p.refresh();
    }
    return true;
}

void InputBindings::clear_target(int player, const PadTarget& target, BindingSet set) {
    clear_in(false, player, target, set);
}

void InputBindings::clear_race_target(int player, const PadTarget& target, BindingSet set) {
    clear_in(true, player, target, set);
}

void InputBindings::clear_in(bool race, int player, const PadTarget& target, BindingSet set) {
    players_[player].bindings.clear(players_[player].kind, race, target, set);
    // The cleared bindings may have held a device tag. That is not checked, so the devices are
    // shared out again in either case.
    devices_.assign();
}

void InputBindings::bind_chord(int player, PadAction action, const Chord& chord, bool replace) {
    players_[player].actions.bind(action, chord, replace);
    forget_held_chords(player, action);
}

void InputBindings::clear_chords(int player, PadAction action, BindingSet set) {
    players_[player].actions.clear(action, set);
    forget_held_chords(player, action);
}

void InputBindings::forget_held_chords(int player, PadAction action) {
    // Indexed by the action's value, so other actions keep their held state. It is dropped after
    // the chord list has changed, because it was gathered for the old list.
    players_[player].chord_held[static_cast<std::size_t>(action)].clear();
}

bool InputBindings::wheel_source(int player, const InputSource& source) const {
    const InputDevice* owner = devices_.reader_for(player, false).device_of(source);
    // A button on a wheel does not count, nor does an axis whose device is not found.
    return source.is_device_axis() && owner && owner->wheel;
}

void InputBindings::begin_capture(int player) {
    // Keeps the index within the two players: 1 or more gives 1, while 0 and negative numbers give
    // 0.
    capture_player = player > 0 ? 1 : 0;
    capture.begin(devices_.list, false);
}

void InputBindings::begin_chord_capture(int player) {
    capture_player = player > 0 ? 1 : 0;
    // The flag asks for a chord; `begin_capture` passes false for a single input.
    capture.begin(devices_.list, true);
}

std::string InputBindings::describe(int player, const InputSource& source) const {
    return describe_source(source, devices_.list, devices_.device(player));
}

std::string InputBindings::describe(int player, const Chord& chord) const {
    std::vector<std::string> labels;
    // Labels keep the order of the chord's inputs: "L1" and "X" read "L1 + X".
    for (const InputSource& input : chord.inputs) {
        labels.push_back(describe(player, input));
    }
    return join(labels, " + ");
}

void InputBindings::handle_event(const SDL_Event& event) {
    // The reader is made anew for each event, so a device that changes hands during the capture is
    // taken into account. The flag lets the keyboard be heard too.
    capture.handle_event(event, devices_.reader_for(capture_player, true));
}

void InputBindings::update_capture() {
    capture.update(devices_.reader_for(capture_player, true));
}

}  // namespace trov
