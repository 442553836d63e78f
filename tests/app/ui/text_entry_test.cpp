/*
 * Types into a string with the on-screen keyboard, by pad and by tap, and sends SDL events to the
 * text field's handler and to the check that lets a pointer end a field. The keyboard keeps its
 * own cursor and open state, while the text belongs to the caller and is passed in on each update,
 * so it outlives a closing. The button sequences follow the key layout step by step.
 */
#include <SDL3/SDL_events.h>
#include <gtest/gtest.h>

#include "app/ui/text_keyboard.h"
#include "tests/app/ui/canvas.h"
#include "tests/support/menu_presses.h"

namespace trov {
namespace {

// Runs one update per button and returns the last result, so an accept or cancel reached earlier
// in the list goes unseen.
EditResult press(TextKeyboard& keyboard, std::string& text, std::vector<PadButton> buttons) {
    EditResult result = EditResult::editing;
    for (const PadButton button : buttons) {
        result = keyboard.update(test::pressing(pad_bit(button)), {}, text);
    }
    return result;
}

TEST(TextKeyboard, IsWorkedWithThePad) {
    using enum PadButton;
    TextKeyboard keyboard;
    std::string text;
    keyboard.open("Name", "OK", true);
    // From the accept key round to "8", then to "I", and round the row's end to "Q".
    press(keyboard, text, {Down, Cross, Down, Cross, Right, Right, Right, Cross, Cross, Square});
    // Cross typed Q twice and Square took one back.
    EXPECT_EQ(text, "8IQ");
    EXPECT_EQ(press(keyboard, text, {Start}), EditResult::accept);
    EXPECT_FALSE(keyboard.is_open());

    keyboard.open("Laps", "OK", false, TextKeyboard::Layout::digits);
    EXPECT_EQ(press(keyboard, text, {Up, Cross, Down, Left, Cross}), EditResult::cancel);
    // Cancelling does not undo typing: the 0 stays, behind the text left from the first opening.
    EXPECT_EQ(text, "8IQ0");
}

TEST(TextKeyboard, IsTappedWhereItWasDrawn) {
    test::Canvas canvas;
    TextKeyboard keyboard;
    std::string text;
    keyboard.open("Name", "OK");
    keyboard.draw(canvas.ui(), text);
    const Vec2 q = keyboard.keys[10].rect.center();
    EXPECT_TRUE(keyboard.clickable(q.x, q.y));
    using Kind = PointerInput::Action::Kind;
    // The actions run in order within one update, so q is typed before back cancels.
    EXPECT_EQ(
        keyboard.update({}, {{Kind::hover, q.x, q.y}, {Kind::tap, q.x, q.y}, {Kind::back}}, text),
        EditResult::cancel);
    EXPECT_EQ(text, "q");
}

TEST(TextField, TakesPrintableAsciiUpToItsLimit) {
    std::string text(60, '.');
    // After 60 characters, a, b and c reach 63 and d no longer fits. The tab and the accented
    // letter are skipped and take up no room.
    text_field_event({.text = {.type = SDL_EVENT_TEXT_INPUT, .text = "a\tb\u00E9cd"}}, text, false);
    EXPECT_EQ(text.substr(60), "abc");
    EXPECT_EQ(
        text_field_event({.key = {.type = SDL_EVENT_KEY_DOWN, .key = SDLK_KP_ENTER}}, text, false),
        EditResult::accept);
}

TEST(TextField, IsEditedWithTheDpadWhenAllowed) {
    // Up and down step the last character, with ] wrapping up to 0, and down on an empty text
    // starts at ]. Right repeats the last character.
    const struct {
        std::string before;
        Uint8 button;
        const char* after;
    } cases[] = {
        {"Z", SDL_GAMEPAD_BUTTON_DPAD_UP, "-"},     {"]", SDL_GAMEPAD_BUTTON_DPAD_UP, "0"},
        {"", SDL_GAMEPAD_BUTTON_DPAD_DOWN, "]"},    {"!", SDL_GAMEPAD_BUTTON_DPAD_DOWN, "0"},
        {"a", SDL_GAMEPAD_BUTTON_DPAD_RIGHT, "aa"}, {"", SDL_GAMEPAD_BUTTON_DPAD_LEFT, ""},
    };
    for (const auto& c : cases) {
        const SDL_Event event{
            .gbutton = {.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN, .button = c.button}};
        std::string text = c.before;
        text_field_event(event, text, false);
        EXPECT_EQ(text, c.before);
        text_field_event(event, text, true);
        EXPECT_EQ(text, c.after);
    }
}

TEST(TextField, ThePointerEndsItUnlessTheKeyboardIsOpen) {
    const SDL_Event click{
        .button = {
            .type = SDL_EVENT_MOUSE_BUTTON_DOWN, .button = SDL_BUTTON_LEFT, .x = 40, .y = 50}};
    const SDL_Event letter{.key = {.type = SDL_EVENT_KEY_DOWN, .key = SDLK_A}};
    const SDL_Event arrow{.key = {.type = SDL_EVENT_KEY_DOWN, .key = SDLK_LEFT}};
    // With the keyboard closed, a click ends the field. With it open, the click is left to the
    // keyboard, and a letter key makes the menu input swallow while an arrow does not.
    const struct {
        bool keyboard_open;
        const SDL_Event* event;
        bool ends;
        bool swallowed;
    } cases[] = {
        {false, &click, true, false}, {false, &letter, false, false}, {true, &click, false, false},
        {true, &letter, false, true}, {true, &arrow, false, false},
    };
    for (const auto& c : cases) {
        TextKeyboard keyboard;
        if (c.keyboard_open) {
            keyboard.open("Name", "OK");
        }
        PointerInput pointer;
        MenuInput input;
        EXPECT_EQ(pointer_ends_field(*c.event, keyboard, pointer, input), c.ends);
        EXPECT_EQ(input.swallowing(), c.swallowed);
    }
}

}  // namespace
}  // namespace trov
