/*
 * Checks the button and key pictures that stand in for tokens in the menus' texts. One test
 * expands tokens for a pad and for a keyboard; the other gathers the glyphs the prompt functions
 * return for pads and keys, then looks each one up in the prompt font.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/ui/font/face.h"
#include "app/ui/prompts/glyphs.h"
#include "app/ui/prompts/prompt_table.h"
#include "core/text/utf8.h"

namespace trov {
namespace {

using ui_font::prompt_glyph;

TEST(Prompts, ReplaceKnownTokensOnly) {
    PromptTable table = PromptTable::names();
    table[Prompt::Cross] = "X";
    // Unknown names, including one in the wrong case, and a brace that is never closed stay as
    // written; a stray brace does not stop the token after it.
    EXPECT_EQ(table.expand("{Cross|Return}: a {Up/Down} {cross} {a{Cross} {Cross"),
              "X: a Up/Down {cross} {aX {Cross");
    table.keyboard = true;
    // With a keyboard the part after the bar is shown, as a glyph or as its plain words. If that
    // part is empty, the pad's text is used.
    EXPECT_EQ(table.expand("{Cross|Return}{Cross|Space}{Cross|No key}{Cross|}"),
              prompt_glyph(0x242E) + "SpaceNo keyX");
}

std::string every_pad_glyph() {
    std::string all;
    for (int t = 0; t < SDL_GAMEPAD_TYPE_COUNT; ++t) {
        const auto type = static_cast<SDL_GamepadType>(t);
        const PadFamily family = pad_family(type);
        for (int b = 0; b < SDL_GAMEPAD_BUTTON_COUNT; ++b) {
            const auto button = static_cast<SDL_GamepadButton>(b);
            // Asked twice: without a label, and with the label SDL knows for this type of pad,
            // since the two may give different glyphs.
            all += pad_button_glyph(family, type, button, SDL_GAMEPAD_BUTTON_LABEL_UNKNOWN);
            all += pad_button_glyph(family, type, button,
                                    SDL_GetGamepadButtonLabelForType(type, button));
        }
        for (int axis = 0; axis < SDL_GAMEPAD_AXIS_COUNT; ++axis) {
            for (int half = 0; half < 3; ++half) {
                all += pad_axis_glyph(family, static_cast<SDL_GamepadAxis>(axis),
                                      static_cast<InputSource::Half>(half));
            }
        }
        const DpadGlyphs dpad = dpad_glyphs(family);
        all += dpad.left_right + dpad.up_down + dpad.whole;
    }
    for (std::size_t button = 0; button < kPadButtonCount; ++button) {
        all += ps2_glyph(static_cast<PadButton>(button));
    }
    return all;
}

std::string every_key_glyph() {
    std::string all = arrow_keys_glyph();
    for (int scancode = 0; scancode < SDL_SCANCODE_COUNT; ++scancode) {
        all += key_glyph(static_cast<SDL_Scancode>(scancode));
    }
    // Other keyboard layouts put other characters on the keys.
    for (unsigned character = '!'; character <= '~'; ++character) {
        if (character < 'a' || character > 'z') {
            // Adding 0xFEE0 gives the full-width form of an ASCII character: '!' is 0x21 and
            // becomes 0xFF01.
            all += prompt_glyph(character + 0xFEE0);
        }
    }
    return all;
}

TEST(Prompts, TheFontHasEveryGlyphThatCanBeShown) {
    std::set<char32_t> codes;
    for (const char32_t code : utf8::decode(every_pad_glyph() + every_key_glyph())) {
        // Prompt glyphs start at 0xF0000; the plain words mixed in with them are left out.
        if (code >= 0xF0000) {
            codes.insert(code - 0xF0000);
        }
    }
    // A glyph added or dropped changes this count, so it has to be updated along with the tables.
    EXPECT_EQ(codes.size(), 146u);
    const ui_font::Face& font = ui_font::face(FontFace::prompt);
    ASSERT_TRUE(font.loaded);
    for (const char32_t code : codes) {
        // The plus makes the code an integer, so that a failure prints it as a hex number.
        EXPECT_FALSE(stbtt_IsGlyphEmpty(&font.info, font.glyph_of(code))) << std::hex << +code;
    }
}

}  // namespace
}  // namespace trov
