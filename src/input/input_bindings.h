#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "input/binding_capture.h"
#include "input/devices/input_player.h"

union SDL_Event;

namespace trov {

class InputDevices;

/// The players' bindings for their current kind of device, and the capture of the input or chord
/// that a player wants to bind next, with the labels that name them. It changes the players'
/// bindings and hands the devices back out when a binding's tag asks for another one; `player` is
/// 0 or 1 throughout. Owned by the `InputManager`; main thread only.
class InputBindings {
public:
    InputBindings(std::array<InputPlayer, 2>& players, InputDevices& devices)
        : players_(players), devices_(devices) {}

    bool is_custom(int player) const;
    bool is_race_custom(int player) const;
    bool has_custom(int player, bool race) const;
    void use_custom(int player, bool race);
    void reset_bindings(int player);
    void set_race_layout(int player, std::string_view name);
    /// False when a button is offered for a two-way control. `rest` comes with the capture.
    bool bind(int player, const PadTarget& target, const InputSource& source, bool replace,
              float rest = 0.0f);
    bool bind_race(int player, const PadTarget& target, const InputSource& source, bool replace,
                   float rest = 0.0f);
    void clear_target(int player, const PadTarget& target, BindingSet set);
    void clear_race_target(int player, const PadTarget& target, BindingSet set);
    /// The action's chords change: `replace` drops its other chords of the chord's binding set.
    /// Every chord of the action waits for a release before it fires, since the one just
    /// captured is still held.
    void bind_chord(int player, PadAction action, const Chord& chord, bool replace);
    void clear_chords(int player, PadAction action, BindingSet set);

    // Capture and labels.
    void begin_capture(int player);
    void begin_chord_capture(int player);
    void end_capture() { capture.end(); }
    bool capturing() const { return capture.running(); }
    const Chord& capture_chord() const { return capture.chord(); }
    std::optional<Capture> poll_capture() { return capture.poll_capture(); }
    std::optional<Chord> poll_chord() { return capture.poll_chord(); }
    std::string describe(int player, const InputSource& source) const;
    std::string describe(int player, const Chord& chord) const;

    /// What the capture hears: every event, and once a frame what the devices hold, for the
    /// player whose bindings change.
    void handle_event(const SDL_Event& event);
    void update_capture();

private:
    bool bind_in(bool race, int player, const PadTarget& target, const InputSource& source,
                 bool replace, float rest);
    void clear_in(bool race, int player, const PadTarget& target, BindingSet set);
    bool wheel_source(int player, const InputSource& source) const;
    void forget_held_chords(int player, PadAction action);

    std::array<InputPlayer, 2>& players_;
    InputDevices& devices_;
    BindingCapture capture;
    int capture_player = 0;
};

}  // namespace trov
