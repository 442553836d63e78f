/*
 * Checks the parts around the menu pages, each on its own: loading scenes, reading and writing
 * options, the result mailbox, text entry, screen transitions, the loading picture's frame count
 * and the mapping from pad to menu keys. Much of it is about lenient input, where bad files,
 * unknown words or odd characters must give a defined result instead of stopping the menu. The
 * tests share no fixture, so one that changes process-wide state, such as the menu patches, puts
 * it back itself.
 */
#include <gmock/gmock.h>

#include "core/documents/ini.h"
#include "core/sdl/software_canvas.h"
#include "menu/flow/game_options.h"
#include "menu/flow/game_request.h"
#include "menu/flow/pad_word.h"
#include "menu/flow/screen_transition.h"
#include "menu/flow/text_box.h"
#include "pad/pad_state.h"
#include "tests/menu/played_menu.h"
#include "tests/support/log_capture.h"

namespace trov::menu::flow {
namespace {

TEST(MenuSet, LoadsEachSceneOnceAndSurvivesFailures) {
    sample::MenuSetWriter writer("test");
    writer.bare_page("top", kItemArea);
    // Points the page at a scene that cannot be loaded, so its layout stays empty while "top"
    // still works.
    writer.bare_page("lost", kItemArea).flow.scene = 7;
    sample::DiscContent disc;
    writer.add_to(disc);

    // The capture has to exist before the set does, or warnings given during construction would be
    // missed.
    const test::LogCapture log;
    // A patch that throws costs only a warning: the scene is kept and "top" still has its layout.
    menu_patches().scene = [](auto&&...) { throw FormatError("bad patch"); };
    const MenuSet set(disc.reader(), "test", "US");
    // The second round asks for both pages again. Since each warning appears once in the log,
    // neither the good scene nor the failed one is loaded anew.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(set.page("top").layout());
        EXPECT_FALSE(set.page("lost").layout());
    }
    menu_patches() = {};
    EXPECT_EQ(log.warnings(),
              "menu: menu/US/test1.pmb: bad patch\nmenu: cannot load [menu/US/test7.pmb]\n");
    // A missing scene is tolerated, but a set that is missing altogether throws.
    EXPECT_THROW(MenuSet(disc.reader(), "other", "US"), FormatError);
}

TEST(GameOptions, ReadLenientlyAndWriteExactly) {
    IniDocument config = IniDocument::parse(
        "[options]\nmenu_bgm = OFF\nsplit_boost = maybe\nsplit_laps = 12abc\nsplit_handicap = "
        "-148");
    EXPECT_FALSE(option_on(&config, "menu_bgm"));
    // An unknown word falls back to the option's default, and a number is read up to its first
    // other character, so "12abc" gives 12. Without any config the laps are 2.
    EXPECT_EQ(option_value(&config, "split_boost"), "low");
    EXPECT_EQ(option_laps(&config), 12);
    EXPECT_EQ(option_laps(nullptr), 2);
    EXPECT_EQ(option_handicap(&config), -145);

    // One menu item stands for two stored switches. Index -1 is clamped to 0, with both on, and 7
    // to 2, with both off; index 1 turns off just the first. Reading the index back must give the
    // clamped value.
    const GameOption& assist = *find_game_option_by_item("race/race", "multi_assist");
    for (const auto& [index, aids] : {std::pair{-1, "onon"}, {1, "offon"}, {7, "offoff"}}) {
        set_option(config, assist, index);
        EXPECT_EQ(option_value(&config, "assist_asm") + option_value(&config, "assist_tcs"), aids);
        EXPECT_EQ(option_index(&config, assist), std::clamp(index, 0, 2));
    }
}

TEST(GameOptions, ASwitchOfTheConfigTableReadsOneAndZeroAsEveryReaderDoes) {
    IniDocument config = IniDocument::parse(
        "[options]\nassist_asm = 0\nassist_tcs = 1\nghost = 0\nmenu_bgm = 0\ngear_auto = maybe");
    // The config table's switches take 0 and 1 as off and on. The combined "assist" value follows
    // from the pair: the first off and the second on is index 1.
    EXPECT_EQ(option_value(&config, "assist_asm"), "off");
    EXPECT_EQ(option_value(&config, "assist_tcs"), "on");
    EXPECT_EQ(option_value(&config, "assist"), "1") << "the TCS alone";
    EXPECT_FALSE(option_on(&config, "ghost"));
    EXPECT_EQ(option_value(&config, "gear_auto"), "on");
    // The disc's other options are its menus' own words, and "0" is none of them.
    EXPECT_TRUE(option_on(&config, "menu_bgm"));
}

TEST(GameOptions, PreviewPicturesFollowTheirNames) {
    const IniDocument config = IniDocument::parse("[options]\nassist_2p = type3");
    // A name without an on or off ending, or one that matches no option, is visible. The others
    // follow the value in force, default included: boost is low, so the "high_off" picture shows.
    // The ending 1p or 2p picks the player, and only the second has type3 here.
    for (const char* name : {"wide_mode", "nokey_on", "wide_mode_off", "force_feedback_on_1p",
                             "split_boost_high_off", "assist_type3_on_2p"}) {
        EXPECT_TRUE(option_preview_visible(&config, name)) << name;
    }
    for (const char* name : {"wide_mode_on", "split_boost_high_on", "assist_type3_on_1p"}) {
        EXPECT_FALSE(option_preview_visible(&config, name)) << name;
    }
}

TEST(GameResult, MailboxKeepsOnlyTheNewest) {
    post_game_result({.code = "old"});
    post_game_result({.code = "new"});
    // The second post replaced the first, and taking a result empties the mailbox, so the next
    // take finds nothing.
    EXPECT_EQ(take_game_result().value().code, "new");
    EXPECT_FALSE(take_game_result());
}

TEST(TextBox, EditsWithinItsLimit) {
    TextBox box;
    // The limit applies to the starting text too: "ABCD" becomes "ABC", which is full and refuses
    // the X.
    box.reset("ABCD", 3);
    EXPECT_FALSE(box.insert("X"));
    // From the end the cursor steps back to between B and C, B is erased, and the empty string
    // types a blank, giving "A C". The && keeps that order and stops at the first step that fails.
    EXPECT_TRUE(box.move(-1) && box.back_space() && box.insert(""));
    EXPECT_EQ(box.text, "A C");
    box.cursor = 0;
    // With nothing before the cursor, the character after it is erased instead.
    EXPECT_TRUE(box.back_space());
    EXPECT_EQ(box.text, " C");
}

TEST(TextBox, TypesWhatThePagesKeysType) {
    std::string keys;
    for (const char* text : {"A", "b", "7", " ", "END", "", "A"}) {
        add_key(keys, text);
    }
    EXPECT_EQ(keys, "Ab7 ") << "keys of one character, once each";
    struct Case {
        char typed;
        std::optional<char> key;
    };
    // Either case finds a key, and the key's own spelling is the result: 'a' gives 'A', 'B' gives
    // 'b'. "END" is not a one-character key, so 'E' finds none, and the byte outside ASCII must be
    // turned down as well.
    const Case cases[] = {{'A', 'A'}, {'a', 'A'}, {'b', 'b'}, {'B', 'b'}, {'7', '7'},
                          {' ', ' '}, {'c', {}},  {'E', {}},  {'!', {}},  {'\xe9', {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(key_for(c.typed, keys), c.key) << c.typed;
    }

    TextBox box;
    box.reset("7", 4);
    box.cursor = 0;
    EXPECT_TRUE(box.type("a!B", keys));
    EXPECT_EQ(box.text, "Ab7") << "at the cursor, the key that has none skipped";
    // Only one place is left of the four, so a single A goes in, at the cursor behind the b, and
    // the rest is dropped.
    EXPECT_TRUE(box.type("aaa", keys));
    EXPECT_EQ(box.text, "AbA7") << "up to the limit";
    EXPECT_FALSE(box.type("a", keys));
    // False means that nothing was typed: none of these characters has a key.
    EXPECT_FALSE(box.type("xyz", "Ab"));
}

TEST(ScreenTransition, BarsCloseInAndTheIndicatorComesLate) {
    const sdl::SoftwareCanvas canvas(640, 448);
    // The canvas starts white, so a pixel that is not black has either not been covered yet or
    // been drawn on afterwards.
    SDL_SetRenderDrawColor(canvas.renderer(), 255, 255, 255, 255);
    SDL_RenderClear(canvas.renderer());
    ScreenTransition transition;
    transition.start(TransitionType::bars);
    // Draws until the transition has reached the given frame. It cannot go back, so the calls
    // below must come in rising frame order.
    const auto lit_after = [&](int frames, int x) {
        while (transition.frames < frames) {
            transition.draw_frame(canvas.renderer(), {0, 0, 640, 448});
        }
        return canvas.pixels()[25 * 640 + x] != pack_rgba(0, 0, 0);
    };
    EXPECT_TRUE(lit_after(1, 0));
    // After two frames each bar is 15 pixels wide: columns 0 to 14 on the left and 625 to 639 on
    // the right.
    for (const auto& [x, lit] : {std::pair{14, false}, {15, true}, {16, true}, {625, false}}) {
        EXPECT_EQ(lit_after(2, x), lit) << x;
    }
    // The sampled point is black under the bars through frame 180 and lights up at 181, when the
    // indicator appears.
    EXPECT_FALSE(lit_after(180, 25));
    EXPECT_TRUE(lit_after(181, 25));
}

TEST(ScreenTransition, DelayCoverDarkensFromTheEleventhFrame) {
    // From frame 11 on, each frame halves what still shows through: 1/2, 1/4 and so on to 1/128 at
    // frame 17. These are exact in binary, so comparing the floats for equality works.
    const std::pair<int, float> alphas[] = {
        {0, 0}, {10, 0}, {11, 0.5f}, {12, 0.75f}, {17, 1 - 1 / 128.0f}};
    for (const auto& [frame, alpha] : alphas) {
        const SDL_FColor cover = ScreenTransition::delay_fadeout_cover(frame);
        EXPECT_EQ(std::tie(cover.r, cover.a), std::tuple(12.8f / 255, alpha)) << frame;
    }
    // Frame 18 ends the halving with an opaque cover, and the colour changes to pure black too.
    const SDL_FColor black = ScreenTransition::delay_fadeout_cover(18);
    EXPECT_EQ(std::tie(black.r, black.g, black.b, black.a), std::tuple(0, 0, 0, 1));
}

TEST(LoadingPicture, CountsWholeFramesFromOneToSixHundred) {
    // At 60 frames a second, 10 ms is under one frame and is raised to 1, 33.4 ms is just over
    // two, and 20 s would be 1200 but is held to 600.
    const std::pair<std::uint64_t, int> cases[] = {
        {0, 1}, {10'000'000, 1}, {33'400'000, 2}, {1'000'000'000, 60}, {20'000'000'000, 600}};
    for (const auto& [nanoseconds, frames] : cases) {
        EXPECT_EQ(LoadingPicture::frames_for(nanoseconds), frames) << nanoseconds;
    }
}

TEST(PadWord, EveryButtonAndTheStickEdges) {
    struct Case {
        PadButton button;
        std::uint16_t bits;
    };
    // Cross and Circle both confirm, Triangle and Square both cancel, and the stick buttons L3 and
    // R3 give no menu key.
    const Case cases[] = {
        {PadButton::Up, pad::kUp},
        {PadButton::Down, pad::kDown},
        {PadButton::Left, pad::kLeft},
        {PadButton::Right, pad::kRight},
        {PadButton::Cross, pad::kConfirm},
        {PadButton::Circle, pad::kConfirm},
        {PadButton::Triangle, pad::kCancel},
        {PadButton::Square, pad::kCancel},
        {PadButton::Start, pad::kStart},
        {PadButton::Select, pad::kSelect},
        {PadButton::L1, pad::kL1},
        {PadButton::R1, pad::kR1},
        {PadButton::L2, pad::kL2},
        {PadButton::R2, pad::kR2},
        {PadButton::L3, 0},
        {PadButton::R3, 0},
    };
    for (const Case& c : cases) {
        PadState state;
        state.buttons = pad_bit(c.button);
        EXPECT_EQ(pad::menu_keys(state), c.bits) << static_cast<int>(c.button);
    }

    PadState stick;
    // The first two axes are the ones that count, horizontal then vertical, with 128 as the middle
    // and larger values meaning right and down. 63 and 193 are the first values that register; 64
    // and 192 do not, and neither do the other two axes at their extremes.
    stick.axes = {63, 193, 128, 128};
    EXPECT_EQ(pad::menu_keys(stick), pad::kLeft | pad::kDown);
    stick.axes = {64, 192, 0, 255};
    EXPECT_EQ(pad::menu_keys(stick), 0);
    stick.axes = {193, 63, 128, 128};
    EXPECT_EQ(pad::menu_keys(stick), pad::kRight | pad::kUp);
}

}  // namespace
}  // namespace trov::menu::flow
