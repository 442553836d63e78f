#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

namespace trov::menu::screens {

/// One scripted 1/60 s step: both players' menu pad words.
struct ScriptStep {
    std::uint16_t first = 0;
    std::uint16_t second = 0;

    bool operator==(const ScriptStep&) const = default;
};

/// The menu pad bit of a script's key name ("up", "cross", "l2", ...), matched exactly; 0 for a
/// name it does not know.
std::uint16_t key_from_name(std::string_view name);

/// The steps of a comma-separated script. "wait:N" waits N steps, a key name presses it for one
/// step and lets go for one, "p2:" before a key name presses it on the second pad. A token that is
/// none of these is logged and skipped.
std::deque<ScriptStep> parse_menu_script(std::string_view text);

/// The pad words of the career page screens' script: the same but plainer, with one pad, no
/// "start", "select", "circle", "square" or "x", and unknown tokens dropped without a word.
std::deque<std::uint16_t> parse_setting_script(std::string_view text);

/// The menu pad words of the disc menu screen: which held buttons count, which were pressed this
/// frame, and the script that drives the menus in tests. A plain object with no devices behind
/// it: the screen hands it the words each frame. Main thread only.
class MenuPads {
public:
    /// What one frame's pads ask for.
    struct Frame {
        std::uint16_t first = 0;    ///< Player 1's bits, less those still suppressed.
        std::uint16_t second = 0;   ///< Player 2's bits.
        std::uint16_t pressed = 0;  ///< Bits of `first` that the frame before did not hold.
    };

    /// Takes this frame's words. A suppressed bit counts as released until the player lets go.
    Frame read(std::uint16_t first, std::uint16_t second);

    /// Every button held now counts as released until it is let go, so that a press that opened
    /// another screen does not act again when the menus come back.
    void suppress_held() { suppressed_ = 0xFFFF; }

    /// Queues a script behind 30 empty steps, in which the menus settle.
    void load_script(std::string_view text);
    bool scripted() const { return !script_.empty(); }
    /// The next scripted step; call only while `scripted`.
    ScriptStep next_step();

private:
    std::uint16_t held_ = 0;
    std::uint16_t suppressed_ = 0;
    std::deque<ScriptStep> script_;
};

}  // namespace trov::menu::screens
