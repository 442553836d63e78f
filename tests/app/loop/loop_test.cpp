/*
 * Checks what the loop works out for a frame: the rate cap, the canvas and its safe area, scripted
 * pointer and key input, and the glyphs of button prompts. The plain functions are compared with
 * worked numbers. A script is run frame by frame with a callback that collects the SDL events it
 * emits, so a test pins down both their order and the frame they fall in. The prompt tests load an
 * `InputManager` with empty settings, and the last one also needs SDL's gamepad part running with
 * a virtual pad attached.
 */
#include <SDL3/SDL.h>
#include <gmock/gmock.h>

#include "app/loop/button_prompts.h"
#include "app/loop/canvas_layout.h"
#include "app/loop/frame_timing.h"
#include "app/loop/script/key_script.h"
#include "app/loop/script/pointer_script.h"
#include "app/ui/font/ui_font.h"
#include "core/documents/ini.h"
#include "input/input_manager.h"
#include "tests/support/log_capture.h"

namespace trov {
namespace {

using testing::ElementsAre;
using ui_font::prompt_glyph;

// The rate is the refresh rate divided by a whole number. The 60 fps limit takes the lowest such
// rate that is still at least 60, so 144 gives 72 and 90 gives 0, since 45 is too slow. A cap
// rounds down instead: 144 capped at 30 gives 144 / 5 = 28.8. With both set, the limit decides
// here, and with a refresh rate of 0 the cap is used as it stands.
TEST(FrameLimit, IsAWholeDivisorOfTheRefreshRate) {
    const struct {
        double hz;
        bool limit_60fps;
        double cap;
        double rate;
    } cases[] = {{120, true, 0, 60},    {144, true, 0, 72},     {90, true, 0, 0},
                 {144, false, 0, 0},    {144, false, 30, 28.8}, {240, true, 120, 60},
                 {60, false, 1000, 60}, {0, true, 30, 30}};
    for (const auto& c : cases) {
        // The pointer difference prints the index of the failing row.
        EXPECT_DOUBLE_EQ(FrameLimit::of(c.hz, c.limit_60fps, c.cap).rate, c.rate) << &c - cases;
    }
}

TEST(AdaptiveCanvas, KeepsAWholeScaleAndRoomForTheContents) {
    // The scale works out at 3: 1600 / 3 is 533 after rounding down, and 900 / 3 is 300.
    const AdaptiveCanvas desktop = adaptive_canvas({1600, 900}, {0, 0, 1600, 900}, 1);
    EXPECT_EQ(desktop.size, (PixelSize{533, 300}));
    EXPECT_EQ(desktop.safe, (UiRect{0, 0, 533, 300}));

    // The safe area is rounded inwards so that it never reaches past the real one. At scale 4 the
    // left edge 82 / 4 = 20.5 becomes 21, and the right edge (82 + 2224) / 4 = 576.5 becomes 576,
    // which leaves a width of 555.
    const AdaptiveCanvas phone = adaptive_canvas({2340, 1080}, {82, 34, 2224, 1012}, 6);
    EXPECT_EQ(phone.scale, 4);
    EXPECT_EQ(phone.safe, (UiRect{21, 9, 555, 252}));

    // A safe area only 10 wide is widened to 210. Its right edge stays at 310, so the left one
    // moves from 300 to 100.
    EXPECT_EQ(adaptive_canvas({400, 200}, {300, 0, 10, 200}, 3).safe, (UiRect{100, 0, 210, 200}));
}

// Steps run in one frame until a wait holds them back. Blank steps and the negative wait cost no
// frame, and the unknown step is passed over, so both clicks land in frame 0 and the wheel in
// frame 3.
TEST(PointerScript, RunsStepsUpToTheNextWait) {
    const test::LogCapture log;
    PointerScript script(" ;click; wait:-4; waitx; rclick:3 4 ;wait:3; wheel:-2 5 6;");
    std::vector<std::pair<int, Uint32>> seen;
    for (int frame = 0; frame < 6; ++frame) {
        script.run_frame(frame,
                         [&](const SDL_Event& event) { seen.emplace_back(frame, event.type); });
    }
    using testing::Pair;
    EXPECT_THAT(
        seen, ElementsAre(Pair(0, SDL_EVENT_MOUSE_MOTION), Pair(0, SDL_EVENT_MOUSE_BUTTON_DOWN),
                          Pair(0, SDL_EVENT_MOUSE_BUTTON_UP), Pair(0, SDL_EVENT_MOUSE_BUTTON_DOWN),
                          Pair(0, SDL_EVENT_MOUSE_BUTTON_UP), Pair(3, SDL_EVENT_MOUSE_WHEEL)));
    // The whole log is compared, which also shows that blank steps and `wait:-4` are accepted
    // without a warning.
    EXPECT_EQ(log.warnings(), "TROV_POINTER_SCRIPT: unknown step 'waitx'\n");
}

// W goes down in frame 0, repeats in frame 1 and goes up in frame 2, where the wait ends.
// Releasing Return, which was never pressed, sends no event and logs nothing. The two bad steps
// come after the last wait and leave only warnings.
TEST(KeyScript, HeldKeysRepeatEveryFrameUntilTheyGoUp) {
    const test::LogCapture log;
    KeyScript script("down:W; wait:2; up:W; tap:Escape; up:Return; wait:1; down:Nosuch; jump:W");
    struct Seen {
        int frame;
        Uint32 type;
        SDL_Scancode key;
        bool repeat;
        // Lets `ElementsAre` compare a whole event at once, the repeat flag included.
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (int frame = 0; frame < 5; ++frame) {
        script.run_frame(frame, [&](const SDL_Event& event) {
            // Reading `event.key` fits here because the script sends only key events while text
            // input is left off.
            seen.push_back({frame, event.type, event.key.scancode, event.key.repeat});
        });
    }
    const SDL_Scancode w = SDL_SCANCODE_W;
    const SDL_Scancode escape = SDL_SCANCODE_ESCAPE;
    EXPECT_THAT(
        seen,
        ElementsAre(Seen{0, SDL_EVENT_KEY_DOWN, w, false}, Seen{1, SDL_EVENT_KEY_DOWN, w, true},
                    Seen{2, SDL_EVENT_KEY_UP, w, false}, Seen{2, SDL_EVENT_KEY_DOWN, escape, false},
                    Seen{2, SDL_EVENT_KEY_UP, escape, false}));
    EXPECT_EQ(log.warnings(),
              "TROV_KEY_SCRIPT: unknown key in 'down:Nosuch'\n"
              "TROV_KEY_SCRIPT: unknown step 'jump:W'\n");
}

TEST(KeyScript, KeysTypeTheirCharactersWhileTextInputIsOn) {
    // Return types nothing even though text input is on by then. Space goes down in frame 1 and is
    // still held in frame 2, where the 7 follows it.
    KeyScript script("tap:B; wait:1; tap:Return; down:Space; wait:1; tap:7");
    std::vector<std::string> typed;
    for (int frame = 0; frame < 3; ++frame) {
        // Text input is on from the second frame: the first B types nothing, and a key held
        // down types once, as it is pressed, not as it repeats.
        script.run_frame(
            frame,
            [&](const SDL_Event& event) {
                if (event.type == SDL_EVENT_TEXT_INPUT) {
                    // Copies the characters, because the event holds only a pointer to them and
                    // the check comes after the frames have run.
                    typed.emplace_back(event.text.text);
                }
            },
            frame >= 1);
    }
    EXPECT_THAT(typed, ElementsAre(" ", "7"));
}

// The numbers are the centre (100, 50) and the distance between the fingers, from 20 to 100. The
// first finger starts at 100 - 20 / 2 = 90, and the second ends at 100 + 100 / 2 = 150. The whole
// gesture is sent within one frame.
TEST(PointerScript, PinchesAboutTheCentre) {
    std::vector<SDL_TouchFingerEvent> fingers;
    PointerScript("pinch:100 50 20 100").run_frame(0, [&](const SDL_Event& event) {
        fingers.push_back(event.tfinger);
    });
    // Stops the test here, since the lines below index into the list.
    ASSERT_EQ(fingers.size(), 20u);
    EXPECT_EQ(fingers[0].x, 90);
    EXPECT_EQ(fingers[3].x, 115);
    EXPECT_EQ(fingers[19].x, 150);
    EXPECT_EQ(fingers[19].fingerID, 2u);
}

TEST(ButtonPrompts, ShowKeysUnlessTheScreenIsTouched) {
    InputManager input;
    input.load({});
    const PromptTable keys = button_prompts(input, false, false);
    EXPECT_TRUE(keys.keyboard);
    EXPECT_EQ(keys[Prompt::Arrows], prompt_glyph(0x2424));
    // Up and down have no single glyph among the keys, so the prompt is two glyphs side by side.
    EXPECT_EQ(keys[Prompt::UpDown], prompt_glyph(0x23F6) + prompt_glyph(0x23F7));

    // Either flag alone is enough to switch to the console's glyphs. The loop keeps the braced
    // list alive, so the reference stays valid in its body.
    for (const PromptTable& console :
         {button_prompts(input, true, false), button_prompts(input, false, true)}) {
        EXPECT_FALSE(console.keyboard);
        EXPECT_EQ(console[Prompt::Cross], prompt_glyph(0x21E3));
        EXPECT_EQ(console[Prompt::Arrows], prompt_glyph(0x21CE));
        EXPECT_EQ(console[Prompt::RStick], prompt_glyph(0x21BB));
    }
}

// A frame's table is written over the last frame's: nothing of the keys stays under the console's
// glyphs, nor the other way round.
TEST(ButtonPrompts, ATableFilledOverAnotherIsAFreshOne) {
    InputManager input;
    input.load({});
    const PromptTable keys = button_prompts(input, false, false);
    const PromptTable console = button_prompts(input, true, false);
    // If both tables showed the same glyph, the comparisons below could pass without anything
    // having been rewritten.
    ASSERT_NE(keys[Prompt::Arrows], console[Prompt::Arrows]);
    PromptTable table = keys;
    button_prompts(input, true, false, table);
    EXPECT_EQ(table.glyphs, console.glyphs);
    EXPECT_FALSE(table.keyboard);
    button_prompts(input, false, false, table);
    EXPECT_EQ(table.glyphs, keys.glyphs);
    EXPECT_TRUE(table.keyboard);
}

TEST(ButtonPrompts, FollowThePlayersGamepadAndBindings) {
    ASSERT_TRUE(SDL_Init(SDL_INIT_GAMEPAD));
    SDL_VirtualJoystickDesc pad;
    // Clears the description and fills in its version, so it has to come before the fields are
    // set.
    SDL_INIT_INTERFACE(&pad);
    pad.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    pad.vendor_id = 0x045E;  // an Xbox 360 pad
    pad.product_id = 0x028E;
    pad.naxes = SDL_GAMEPAD_AXIS_COUNT;
    pad.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
    // The pad is attached before the manager is made. SDL returns 0 when attaching fails.
    ASSERT_NE(SDL_AttachVirtualJoystick(&pad), 0u);
    {
        // The inner block ends the manager's life before `SDL_Quit`, so that anything it holds of
        // SDL is let go while SDL still runs.
        InputManager input;
        input.load({});
        // The flags are those that gave keyboard prompts without a pad; here the attached pad
        // decides the glyphs.
        const PromptTable table = button_prompts(input, false, false);
        EXPECT_EQ(table[Prompt::Cross], prompt_glyph(0x21D3));
        EXPECT_EQ(table[Prompt::R2], prompt_glyph(0x2197));
        EXPECT_EQ(table[Prompt::Arrows], prompt_glyph(0x2284));

        // Once the keyboard was used last, prompts follow the key bindings although the pad is
        // still attached. A bound key such as Space is shown by its name.
        input.devices.keyboard_last = true;
        input.bindings.bind(0, PadTarget::of(PadButton::Cross),
                            {InputSource::Kind::Key, SDL_SCANCODE_SPACE}, true);
        EXPECT_EQ(button_prompts(input, false, false)[Prompt::Cross], "Space");
    }
    SDL_Quit();
}

}  // namespace
}  // namespace trov
