/*
 * Checks how scripted key text becomes pad input for the menus, how held buttons turn into single
 * presses, and how on-screen log lines expire. A script string is parsed into a queue of steps,
 * each carrying the bits of two pads, and MenuPads hands them out one at a time until the queue
 * runs dry. Live input goes through read() instead, which compares each frame with the one before,
 * so the order of the calls matters.
 */
#include <gmock/gmock.h>

#include "menu/flow/pad_bits.h"
#include "menu/screens/menu_pads.h"
#include "menu/screens/picture/menu_messages.h"
#include "tests/support/log_capture.h"

namespace trov::menu::screens {
namespace {

namespace pad = menu::flow::pad;

std::deque<ScriptStep> empty_steps(int n) {
    return std::deque<ScriptStep>(static_cast<std::size_t>(n), ScriptStep{});
}

TEST(MenuScript, KeysWaitsAndTheSecondPad) {
    const test::LogCapture log;
    MenuPads pads;
    pads.load_script("wait:3,cross,p2:left,wiggle");
    std::deque<ScriptStep> played;
    while (pads.scripted()) {
        played.push_back(pads.next_step());
    }
    // The 33 are 30 idle steps that load_script puts ahead of the script, plus the three of
    // wait:3. Each key then takes two steps, the press and an empty release, and the unknown token
    // adds none.
    std::deque<ScriptStep> expected = empty_steps(33);
    expected.insert(expected.end(), {{pad::kConfirm, 0}, {}, {0, pad::kLeft}, {}});
    EXPECT_EQ(played, expected);
    EXPECT_EQ(log.warnings(), "zv3menu: unknown script token 'wiggle'\n");
}

TEST(MenuScript, TokensThatQueueNothing) {
    const test::LogCapture log;
    EXPECT_TRUE(parse_menu_script("").empty());
    EXPECT_TRUE(parse_menu_script(",,").empty());
    // A count that is zero, absent, negative or not a number queues nothing and logs nothing,
    // unlike an unknown token.
    EXPECT_TRUE(parse_menu_script("wait:0,wait:,wait:-4,wait:x").empty());
    EXPECT_EQ(log.warnings(), "");
    // Digits at the front are enough for a count: the trailing x is ignored and two steps result.
    EXPECT_EQ(parse_menu_script("wait:2x").size(), 2u);

    EXPECT_TRUE(parse_menu_script("p2:nothing,UP,p2:").empty());
    EXPECT_EQ(log.warnings(),
              "zv3menu: unknown script token 'p2:nothing'\n"
              "zv3menu: unknown script token 'UP'\n"
              "zv3menu: unknown script token 'p2:'\n");
}

TEST(MenuScript, EveryKeyName) {
    struct Case {
        const char* name;
        std::uint16_t bit;
    };
    const Case cases[] = {
        {"up", pad::kUp},
        {"down", pad::kDown},
        {"left", pad::kLeft},
        {"right", pad::kRight},
        {"cross", pad::kConfirm},
        {"circle", pad::kConfirm},
        {"x", pad::kConfirm},
        {"ok", pad::kConfirm},
        {"triangle", pad::kCancel},
        {"square", pad::kCancel},
        {"back", pad::kCancel},
        {"start", pad::kStart},
        {"select", pad::kSelect},
        {"l1", pad::kL1},
        {"r1", pad::kR1},
        {"l2", pad::kL2},
        {"r2", pad::kR2},
        {"Cross", 0},
        {"", 0},
        {"wait", 0},
    };
    // Names are matched with their case, so "Cross" gives 0, as do the empty name and "wait",
    // which is a token but no key.
    for (const Case& c : cases) {
        EXPECT_EQ(key_from_name(c.name), c.bit) << c.name;
    }
}

TEST(MenuScript, TheCareerPagesScriptIsPlainerAndSilent) {
    const test::LogCapture log;
    const std::deque<std::uint16_t> steps =
        parse_setting_script("wait:2,ok,start,x,p2:up,l2,circle,wait:0");
    // The parser itself adds the 30 idle steps here, so wait:2 makes 32. Of the keys, just ok and
    // l2 leave a press and a release; the others are dropped without a warning.
    std::deque<std::uint16_t> expected(32, 0);
    expected.insert(expected.end(), {pad::kConfirm, 0, pad::kL2, 0});
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(log.warnings(), "");
}

TEST(MenuPads, PressesCountOnceAndSuppressionLastsUntilLetGo) {
    MenuPads pads;
    MenuPads::Frame frame = pads.read(pad::kCancel, pad::kLeft);
    EXPECT_EQ(frame.first, pad::kCancel);
    EXPECT_EQ(frame.second, pad::kLeft);
    // Left on the second pad is missing from pressed, which reports new presses of the first pad.
    EXPECT_EQ(frame.pressed, pad::kCancel);
    EXPECT_EQ(pads.read(pad::kCancel, 0).pressed, 0);

    // A screen opened on top with Cross held: Cross stays released until it is let go.
    pads.read(pad::kConfirm, 0);
    pads.suppress_held();
    // Down is newly pressed, yet it is hidden too while the suppressed Cross stays held.
    frame = pads.read(pad::kConfirm | pad::kDown, 0);
    EXPECT_EQ(frame.first, 0);
    frame = pads.read(pad::kConfirm, 0);
    EXPECT_EQ(frame.first, 0);
    // A read with nothing held ends the suppression, so the next Cross counts as a new press.
    pads.read(0, 0);
    frame = pads.read(pad::kConfirm, 0);
    EXPECT_EQ(frame.first, pad::kConfirm);
    EXPECT_EQ(frame.pressed, pad::kConfirm);
}

TEST(MenuMessages, DropsOneOldLineAStepAndCountsDown) {
    MenuMessages messages;
    for (int i = 0; i < 6; ++i) {
        messages.add("line " + std::to_string(i), MenuMessages::kLogFrames);
    }
    messages.add("short", 2);
    messages.step();
    EXPECT_EQ(messages.messages().size(), 6u);
    EXPECT_EQ(messages.messages().front().text, "line 1");
    messages.step();
    // The short line ran out, and one more old line went.
    ASSERT_EQ(messages.messages().size(), 4u);
    EXPECT_EQ(messages.messages().front().text, "line 2");
    EXPECT_EQ(messages.messages().back().frames, MenuMessages::kLogFrames - 2);
    for (int i = 0; i < MenuMessages::kLogFrames; ++i) {
        messages.step();
    }
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
}  // namespace trov::menu::screens
