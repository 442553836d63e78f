/*
 * Turns pad buttons, pad axes, keyboard keys and PS2 buttons into prompt text, either a character
 * fetched by code through prompt_glyph or, for a few PS4 and PS5 buttons, a word. pad_family first
 * reduces SDL's gamepad type to a family, which then picks among the variants of a control. Face
 * buttons go by the label SDL reports instead of the family.
 */
#include "app/ui/prompts/glyphs.h"

#include <SDL3/SDL_keyboard.h>

#include "app/ui/font/ui_font.h"

namespace trov {
namespace {

using ui_font::prompt_glyph;

// 'A' is 0x41, so its key cap stands at 0xFF21.
constexpr unsigned kKeyCapOffset = 0xFEE0;  // key caps stand at the full-width forms of ASCII

/// One control's glyph in each `PadFamily`.
struct ByFamily {
    // The codes must stand in the order of PadFamily, whose value is the index: PlayStation, Xbox,
    // Nintendo, Other.
    unsigned codes[4];

    std::string operator()(PadFamily family) const {
        return prompt_glyph(codes[static_cast<int>(family)]);
    }
};

// Other shares PlayStation's codes for back and start, but Xbox's for the shoulders and triggers
// below.
constexpr ByFamily kBack{0x21F7, 0x21FA, 0x21FD, 0x21F7};
constexpr ByFamily kStart{0x21F8, 0x21FB, 0x21FE, 0x21F8};
constexpr ByFamily kLeftShoulder{0x21B0, 0x2198, 0x219C, 0x2198};
constexpr ByFamily kRightShoulder{0x21B1, 0x2199, 0x219D, 0x2199};
constexpr ByFamily kLeftTrigger{0x21B2, 0x2196, 0x219A, 0x2196};
constexpr ByFamily kRightTrigger{0x21B3, 0x2197, 0x219B, 0x2197};

// The label decides, not the place: a south button labelled B gets the glyph for B. `by_position`
// serves labels that have no case here, such as an unknown one.
std::string face_button_glyph(SDL_GamepadButtonLabel label, unsigned by_position) {
    switch (label) {
    case SDL_GAMEPAD_BUTTON_LABEL_A:
        return prompt_glyph(0x21D3);
    case SDL_GAMEPAD_BUTTON_LABEL_B:
        return prompt_glyph(0x21D2);
    case SDL_GAMEPAD_BUTTON_LABEL_X:
        return prompt_glyph(0x21D0);
    case SDL_GAMEPAD_BUTTON_LABEL_Y:
        return prompt_glyph(0x21D1);
    case SDL_GAMEPAD_BUTTON_LABEL_CROSS:
        return ps2_glyph(PadButton::Cross);
    case SDL_GAMEPAD_BUTTON_LABEL_CIRCLE:
        return ps2_glyph(PadButton::Circle);
    case SDL_GAMEPAD_BUTTON_LABEL_SQUARE:
        return ps2_glyph(PadButton::Square);
    case SDL_GAMEPAD_BUTTON_LABEL_TRIANGLE:
        return ps2_glyph(PadButton::Triangle);
    default:
        return prompt_glyph(by_position);
    }
}

// A source that uses only half of an axis shows that one direction; with Half::None the glyph
// stands for the axis as a whole.
std::string stick_glyph(InputSource::Half half, unsigned negative, unsigned positive,
                        unsigned whole) {
    if (half == InputSource::Half::None) {
        return prompt_glyph(whole);
    }
    return prompt_glyph(half == InputSource::Half::Negative ? negative : positive);
}

std::string key_cap_glyph(SDL_Scancode scancode) {
    // The keycode follows the keyboard layout, so the cap shows the character the user's key
    // gives, unshifted, rather than the key's place.
    SDL_Keycode key = SDL_GetKeyFromScancode(scancode, SDL_KMOD_NONE, false);
    // Letters arrive in lower case and are shown as capitals: 'q' becomes 'Q', 0x51, and ends up
    // at 0xFF31.
    if (key >= 'a' && key <= 'z') {
        key -= 'a' - 'A';
    }
    // The range leaves out the space and everything beyond ASCII, for which the offset would lead
    // to unrelated codes. Those keys give an empty string, and the caller has to find other text.
    return key >= '!' && key <= '~' ? prompt_glyph(key + kKeyCapOffset) : "";
}

}  // namespace

PadFamily pad_family(SDL_GamepadType type) {
    switch (type) {
    case SDL_GAMEPAD_TYPE_PS3:
    case SDL_GAMEPAD_TYPE_PS4:
    case SDL_GAMEPAD_TYPE_PS5:
        return PadFamily::PlayStation;
    case SDL_GAMEPAD_TYPE_XBOX360:
    case SDL_GAMEPAD_TYPE_XBOXONE:
        return PadFamily::Xbox;
    case SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
        return PadFamily::Nintendo;
    // Types without a case, standard pads among them, still get a usable family, so ByFamily has
    // an entry to index.
    default:
        return PadFamily::Other;
    }
}

std::string pad_button_glyph(PadFamily family, SDL_GamepadType type, SDL_GamepadButton button,
                             SDL_GamepadButtonLabel label) {
    // PS4 and PS5 pads get words for back and start. A PS3 pad is of the same family but goes on
    // to the family's glyphs.
    const bool worded = type == SDL_GAMEPAD_TYPE_PS4 || type == SDL_GAMEPAD_TYPE_PS5;
    switch (button) {
    case SDL_GAMEPAD_BUTTON_SOUTH:
        return face_button_glyph(label, 0x21A7);
    case SDL_GAMEPAD_BUTTON_EAST:
        return face_button_glyph(label, 0x21A6);
    case SDL_GAMEPAD_BUTTON_WEST:
        return face_button_glyph(label, 0x21A4);
    case SDL_GAMEPAD_BUTTON_NORTH:
        return face_button_glyph(label, 0x21A5);
    case SDL_GAMEPAD_BUTTON_BACK:
        if (worded) {
            return type == SDL_GAMEPAD_TYPE_PS4 ? "Share" : "Create";
        }
        return kBack(family);
    case SDL_GAMEPAD_BUTTON_GUIDE:
        return prompt_glyph(0x21F9);
    case SDL_GAMEPAD_BUTTON_START:
        return worded ? "Options" : kStart(family);
    case SDL_GAMEPAD_BUTTON_LEFT_STICK:
        return ps2_glyph(PadButton::L3);
    case SDL_GAMEPAD_BUTTON_RIGHT_STICK:
        return ps2_glyph(PadButton::R3);
    case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER:
        return kLeftShoulder(family);
    case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER:
        return kRightShoulder(family);
    case SDL_GAMEPAD_BUTTON_DPAD_UP:
        return dpad_glyphs(family).up;
    case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
        return dpad_glyphs(family).down;
    case SDL_GAMEPAD_BUTTON_DPAD_LEFT:
        return dpad_glyphs(family).left;
    case SDL_GAMEPAD_BUTTON_DPAD_RIGHT:
        return dpad_glyphs(family).right;
    default:
        return {};
    }
}

// Only the sticks use `half`, and they look alike in every family; the triggers depend on the
// family alone. In each stick call the codes are the negative half, the positive half and the
// whole axis. SDL's Y axes grow downwards, so negative is up there.
std::string pad_axis_glyph(PadFamily family, SDL_GamepadAxis axis, InputSource::Half half) {
    switch (axis) {
    case SDL_GAMEPAD_AXIS_LEFTX:
        return stick_glyph(half, 0x21BC, 0x21C0, 0x21C4);
    case SDL_GAMEPAD_AXIS_LEFTY:
        return stick_glyph(half, 0x21BE, 0x21C2, 0x21C5);
    case SDL_GAMEPAD_AXIS_RIGHTX:
        return stick_glyph(half, 0x21BD, 0x21C1, 0x21C6);
    case SDL_GAMEPAD_AXIS_RIGHTY:
        return stick_glyph(half, 0x21BF, 0x21C3, 0x21F5);
    case SDL_GAMEPAD_AXIS_LEFT_TRIGGER:
        return kLeftTrigger(family);
    case SDL_GAMEPAD_AXIS_RIGHT_TRIGGER:
        return kRightTrigger(family);
    default:
        return {};
    }
}

std::string key_glyph(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        // The twelve codes are consecutive, as are SDL's scancodes from F1 to F12: F3 is 0x2460 +
        // 2 = 0x2462.
        return prompt_glyph(0x2460 + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return prompt_glyph(0x242E);
    case SDL_SCANCODE_ESCAPE:
        return prompt_glyph(0x242F);
    case SDL_SCANCODE_LEFT:
        return prompt_glyph(0x23F4);
    case SDL_SCANCODE_RIGHT:
        return prompt_glyph(0x23F5);
    case SDL_SCANCODE_UP:
        return prompt_glyph(0x23F6);
    case SDL_SCANCODE_DOWN:
        return prompt_glyph(0x23F7);
    default:
        // Keys without a glyph of their own are tried as a printed character, which may still come
        // out empty.
        return key_cap_glyph(scancode);
    }
}

std::string ps2_glyph(PadButton button) {
    // The index is pad_index(button), so the entries must keep the order of the PadButton bits.
    static constexpr unsigned kCodes[kPadButtonCount] = {
        0x21F7, 0x21BA, 0x21BB, 0x21F8,  // Select, L3, R3, Start
        0x219F, 0x21A0, 0x21A1, 0x219E,  // Up, Right, Down, Left
        0x21B2, 0x21B3, 0x21B0, 0x21B1,  // L2, R2, L1, R1
        0x21E1, 0x21E2, 0x21E3, 0x21E0,  // Triangle, Circle, Cross, Square
    };
    // The range is tested before the table is read; an index outside it gives an empty string.
    return pad_index(button) < kPadButtonCount ? prompt_glyph(kCodes[pad_index(button)]) : "";
}

std::string arrow_keys_glyph() {
    return prompt_glyph(0x2424);
}

DpadGlyphs dpad_glyphs(PadFamily family) {
    const bool cross_shaped = family == PadFamily::Xbox;
    // Six consecutive codes start here in the order left, up, right, down, left_right, up_down.
    // From 0x227A, down is 0x227D and up_down 0x227F. The whole d-pad lies outside that run and is
    // chosen separately.
    const unsigned first = cross_shaped ? 0x227A : 0x219E;
    return {.left = prompt_glyph(first),
            .up = prompt_glyph(first + 1),
            .right = prompt_glyph(first + 2),
            .down = prompt_glyph(first + 3),
            .left_right = prompt_glyph(first + 4),
            .up_down = prompt_glyph(first + 5),
            .whole = prompt_glyph(cross_shaped ? 0x2284 : 0x21CE)};
}

}  // namespace trov
