/*
 * Works out which glyph or key name stands for each button in player 1's prompts. A Style is
 * chosen first, from touch, the device used last and the gamepad at hand; it decides which binding
 * set is read and whose markings are shown. The menu bindings then give the single buttons, those
 * give the combined directions, and the race bindings give the stick prompts. Without a binding or
 * a glyph, a prompt falls back to the console's glyph or a described name.
 */
#include "app/loop/button_prompts.h"

#include <SDL3/SDL_keyboard.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "app/ui/prompts/glyphs.h"
#include "input/input_manager.h"

namespace trov {
namespace {

using Half = InputSource::Half;
using Kind = InputSource::Kind;

/// In the order of `Prompt`.
constexpr PadButton kButtons[] = {
    PadButton::Cross, PadButton::Circle, PadButton::Square, PadButton::Triangle,
    PadButton::L1,    PadButton::R1,     PadButton::L2,     PadButton::R2,
    PadButton::L3,    PadButton::R3,     PadButton::Start,  PadButton::Select,
    PadButton::Up,    PadButton::Down,   PadButton::Left,   PadButton::Right};

/// Whose markings the prompts show.
struct Style {
    // In console mode the bindings are ignored and the PS2 glyphs shown; keyboard mode reads the
    // keyboard's binding set, and the other two the controller's.
    enum class Mode { console, keyboard, pad };

    Mode mode;
    SDL_Gamepad* gamepad = nullptr;  ///< null when no gamepad's glyphs may be shown
    PadFamily family = PadFamily::PlayStation;
};

// The order of the tests is the priority: visible touch controls come before a keyboard just used,
// that before the kind of device the player has, and a gamepad comes last.
Style choose_style(const InputManager& input, bool touch_visible, bool touch_ui) {
    if (touch_visible) {
        return {Style::Mode::console};
    }
    // This holds for a player set to a gamepad too, so the prompts change over as soon as the
    // keyboard is the last device used.
    if (input.devices.keyboard_last && input.devices.keyboard_active(0)) {
        return {Style::Mode::keyboard};
    }
    if (input.players[0].kind == DeviceKind::Keyboard) {
        return {touch_ui ? Style::Mode::console : Style::Mode::keyboard};
    }
    if (SDL_Gamepad* gamepad = input.devices.gamepad(0)) {
        return {Style::Mode::pad, gamepad, pad_family(SDL_GetGamepadType(gamepad))};
    }
    // With no gamepad open the style has a null gamepad, so source_glyph gives no glyph for pad
    // sources and button_prompt describes the binding in words.
    return {Style::Mode::pad};
}

/// The first source for the target that is not tied to one particular device.
const InputSource* source_for(const Profile& profile, const PadTarget& target, bool keys_only) {
    // The order of the bindings decides which of several is shown. The result points into
    // `profile` and must not outlive it or a change to its bindings.
    for (const Binding& binding : profile.bindings) {
        if (binding.target == target && binding.source.device.empty() &&
            (!keys_only || binding.source.kind == Kind::Key)) {
            return &binding.source;
        }
    }
    return nullptr;
}

/// `lead` goes before the name of a key that has no glyph.
std::string key_prompt(const InputSource& source, const char* lead = "") {
    const auto scancode = static_cast<SDL_Scancode>(source.index);
    if (std::string glyph = key_glyph(scancode); !glyph.empty()) {
        return glyph;
    }
    // A scancode is a place on the keyboard, so the name comes from the current layout: the key
    // that reads Q on a US keyboard is named A on a French one.
    return std::string(lead) +
           SDL_GetKeyName(SDL_GetKeyFromScancode(scancode, SDL_KMOD_NONE, false));
}

// Empty text means that there is no glyph to show, and the caller then has to find words.
std::string source_glyph(const Style& style, const InputSource& source) {
    if (source.kind == Kind::Key) {
        return key_prompt(source);
    }
    if (style.gamepad && source.kind == Kind::GamepadButton) {
        const auto button = static_cast<SDL_GamepadButton>(source.index);
        return pad_button_glyph(style.family, SDL_GetGamepadType(style.gamepad), button,
                                SDL_GetGamepadButtonLabel(style.gamepad, button));
    }
    if (style.gamepad && source.kind == Kind::GamepadAxis) {
        return pad_axis_glyph(style.family, static_cast<SDL_GamepadAxis>(source.index),
                              source.half);
    }
    return {};
}

std::string button_prompt(const InputManager& input, const Style& style, const Profile& profile,
                          PadButton button) {
    const InputSource* source = source_for(profile, PadTarget::of(button), false);
    // An unbound button still needs something in its place, so it gets the console's glyph in the
    // other modes too.
    if (style.mode == Style::Mode::console || !source) {
        return ps2_glyph(button);
    }
    const std::string glyph = source_glyph(style, *source);
    return glyph.empty() ? input.bindings.describe(0, *source) : glyph;
}

/// `text` made of `parts` in the room it has.
void join_into(std::string& text, std::initializer_list<std::string_view> parts) {
    // The text is emptied before the parts are read, so no part may be a view of `text` itself.
    text.clear();
    for (const std::string_view part : parts) {
        text += part;
    }
}

/// One glyph for several directions where the font has it, else theirs side by side.
void combine_directions(PromptTable& table, const DpadGlyphs& dpad) {
    // These refer to the table's own entries, so the four directions must be filled before this
    // runs; the writes below go to other entries.
    const std::string& up = table[Prompt::Up];
    const std::string& down = table[Prompt::Down];
    const std::string& left = table[Prompt::Left];
    const std::string& right = table[Prompt::Right];
    // A pair counts as the D-pad's only when both halves do. With up and down on the D-pad but
    // left and right on shoulder buttons, UpDown is one glyph, while LeftRight and Arrows are
    // joined from single ones.
    const bool dpad_vertical = up == dpad.up && down == dpad.down;
    const bool dpad_horizontal = left == dpad.left && right == dpad.right;
    const bool arrow_keys =
        up == key_glyph(SDL_SCANCODE_UP) && down == key_glyph(SDL_SCANCODE_DOWN) &&
        left == key_glyph(SDL_SCANCODE_LEFT) && right == key_glyph(SDL_SCANCODE_RIGHT);

    if (dpad_vertical) {
        table[Prompt::UpDown] = dpad.up_down;
    } else {
        join_into(table[Prompt::UpDown], {up, down});
    }
    if (dpad_horizontal) {
        table[Prompt::LeftRight] = dpad.left_right;
    } else {
        join_into(table[Prompt::LeftRight], {left, right});
    }
    if (dpad_vertical && dpad_horizontal) {
        table[Prompt::Arrows] = dpad.whole;
    } else if (arrow_keys) {
        table[Prompt::Arrows] = arrow_keys_glyph();
    } else {
        join_into(table[Prompt::Arrows], {up, down, left, right});
    }
}

/// Into `keys`: the keys that move a stick in races, in the order of W, A, S, D; else the stick's
/// own glyph.
void stick_keys(std::string& keys, const Profile& profile, PadAxis x, PadAxis y, PadButton stick) {
    // Clearing first matters twice: the text may hold the keys of the frame before, and its being
    // empty is what marks the first key and, at the end, a stick without keys.
    keys.clear();
    for (const PadTarget& target :
         {PadTarget::of(y, Half::Negative), PadTarget::of(x, Half::Negative),
          PadTarget::of(y, Half::Positive), PadTarget::of(x, Half::Positive)}) {
        if (const InputSource* source = source_for(profile, target, true)) {
            // A direction without a key is skipped. The slash goes only before a key shown by
            // name, so named keys read "W/A/S/D" while glyphs stand side by side with nothing
            // between.
            keys += key_prompt(*source, keys.empty() ? "" : "/");
        }
    }
    if (keys.empty()) {
        keys = ps2_glyph(stick);
    }
}

}  // namespace

PromptTable button_prompts(const InputManager& input, bool touch_visible, bool touch_ui) {
    PromptTable table;
    button_prompts(input, touch_visible, touch_ui, table);
    return table;
}

void button_prompts(const InputManager& input, bool touch_visible, bool touch_ui,
                    PromptTable& table) {
    const Style style = choose_style(input, touch_visible, touch_ui);
    const InputPlayer& player = input.players[0];
    table.keyboard = style.mode == Style::Mode::keyboard;
    const BindingSet set = table.keyboard ? BindingSet::Keyboard : BindingSet::Controller;

    const Profile& menu = player.bindings.set(player.kind, false, set);
    // The index ties both arrays together: a button moved within kButtons would put its glyph
    // under another prompt.
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        table.glyphs[i] = button_prompt(input, style, menu, kButtons[i]);
    }
    // This compares and joins the single directions, so it has to follow the loop that fills them.
    combine_directions(table, dpad_glyphs(style.family));

    const Profile no_keys;
    // Sticks are shown as keys only in keyboard mode; otherwise the profile without bindings makes
    // stick_keys fall back to the stick's glyph. `no_keys` is a named local because `race` may
    // refer to it until the end.
    const Profile& race = table.keyboard ? player.bindings.set(player.kind, true, set) : no_keys;
    stick_keys(table[Prompt::LStick], race, PadAxis::LX, PadAxis::LY, PadButton::L3);
    stick_keys(table[Prompt::RStick], race, PadAxis::RX, PadAxis::RY, PadButton::R3);
}

}  // namespace trov
