#pragma once

#include <string>

#include "input/bindings/pad_target.h"

union SDL_Event;

namespace trov {
class App;
class Ui;
}  // namespace trov

namespace trov::settings {

struct Notice;

/// Listens for the next input, or the next set of inputs held together, that a binding row asks
/// for, and binds it. It first waits for the player to let go of what they hold. Main thread only.
struct InputCapture {
    enum class State { none, releasing, listening };

    State state = State::none;
    int player = 0;
    bool race = false;
    bool add = false;  ///< add to the target's inputs rather than replace them
    PadTarget target;
    std::string name;  ///< what is being bound, as the panel names it
    double time = 0;   ///< seconds left of the release wait, then of the listening
    int chord = -1;    ///< the extra action whose chord is captured; -1 for a single input

    /// Starts with a release wait of 1.5 seconds.
    void request(int for_player, bool for_race, bool adding, const PadTarget& what,
                 std::string label, int chord_action);
    bool active() const { return state != State::none; }
    void update(App& app, Notice& notice, double dt);
    /// Escape, Back, a click or a touch ends it without binding. Every event stops here.
    void on_event(App& app, const SDL_Event& event);
    void draw(App& app, Ui& ui) const;

private:
    bool inputs_held(const App& app) const;
    void listen_single(App& app, Notice& notice);
    void listen_chord(App& app);
    void finish(App& app);
};

/// Why a button or key cannot drive the target.
std::string refusal_text(bool race, const PadTarget& target);

}  // namespace trov::settings
