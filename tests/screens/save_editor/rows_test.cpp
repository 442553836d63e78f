/*
 * Checks the parts from which the save editor's pages are built, without opening the editor
 * screen. A row works out a new value from a step, a drag, a tap or the number pad, and only a
 * value that differs goes to the page's callback and marks the open save. The pad keeps typed
 * digits as text and calls back once, when the entry is confirmed. The rows refer to a save, a pad
 * and a question owned by the fixture, so the effects are read from those objects.
 */
#include <gmock/gmock.h>

#include <SDL3/SDL_events.h>

#include "app/ui/input/menu_input.h"
#include "app/ui/question.h"
#include "screens/save_editor/pages/career_page.h"
#include "screens/save_editor/pages/prize_row.h"
#include "screens/save_editor/pages/result_pages.h"
#include "screens/save_editor/rows/editor_rows.h"
#include "screens/save_editor/rows/number_pad.h"
#include "screens/save_editor/rows/open_save.h"
#include "tests/support/menu_presses.h"

namespace trov::save_editor {
namespace {

using testing::ElementsAre;

/// What the pad's entry field shows: the value, and the cursor once typing began.
std::string shown(const NumberPad& pad) {
    // Empty digits are tested first, because the pad's number for them would hide that the field
    // is blank.
    std::string text = pad.digits.empty() ? "" : std::to_string(pad.entered());
    return pad.fresh ? text : text + "_";
}

// The callback keeps the pointer, so the target must outlive the pad. A null pointer means that
// the test does not look at the entered value.
NumberPad pad_over(std::int64_t value, std::int64_t max, std::int64_t* entered = nullptr) {
    NumberPad pad;
    pad.start("Credits", value, 0, max, [entered](std::int64_t v) {
        if (entered) {
            *entered = v;
        }
    });
    return pad;
}

TEST(SaveEditorPad, DigitsReplaceTheStartingValueAndOkEntersTheMinimumWhenEmpty) {
    // The value -1 lies below the pad's minimum of 0, so it can only mean that nothing was entered
    // yet.
    std::int64_t entered = -1;
    NumberPad pad = pad_over(1234, 999999999, &entered);
    EXPECT_EQ(shown(pad), "1234");
    // Keys 0 to 8 type the digits 1 to 9, one more than the key's index, and zero has a key of its
    // own. The first digit replaces the starting 1234 because the pad is still fresh.
    pad.press(4);  // "5"
    EXPECT_EQ(shown(pad), "5_");
    pad.press(NumberPad::kZero);
    EXPECT_EQ(shown(pad), "50_");
    pad.press(NumberPad::kDelete);
    pad.press(NumberPad::kDelete);
    EXPECT_EQ(shown(pad), "_");
    // A zero typed into an empty field is dropped, so the 7 after it gives "7" and not "07".
    pad.press(NumberPad::kZero);
    pad.press(6);  // "7"
    EXPECT_EQ(pad.digits, "7");
    pad.press(NumberPad::kDelete);
    pad.press(NumberPad::kOk);
    EXPECT_FALSE(pad.open);
    EXPECT_EQ(entered, 0);
}

TEST(SaveEditorPad, DigitsStopAtTheLengthOfTheMaximumAndMaxReplacesThem) {
    NumberPad pad = pad_over(0, 99999);
    // The maximum 99999 has five digits, so the sixth key is ignored.
    for (int key : {0, 1, 2, 3, 4, 5}) {
        pad.press(key);
    }
    EXPECT_EQ(pad.digits, "12345");
    pad.press(NumberPad::kMax);
    EXPECT_EQ(pad.digits, "99999");
    EXPECT_TRUE(pad.fresh);
    pad.press(2);
    EXPECT_EQ(pad.digits, "3");

    NumberPad capped = pad_over(0, 500);
    // 999 is as long as 500 and passes the length rule, so the value itself must be capped as
    // well.
    for (int key : {8, 8, 8}) {
        capped.press(key);
    }
    EXPECT_EQ(capped.entered(), 500);  // read digit by digit, capped as it goes
    EXPECT_EQ(pad_over(-20, 100).digits, "0");
}

TEST(SaveEditorPad, CancelAndBackingOutEnterNothing) {
    std::int64_t entered = -1;
    NumberPad pad = pad_over(10, 100, &entered);
    pad.press(NumberPad::kCancel);
    EXPECT_FALSE(pad.open);
    pad = pad_over(10, 100, &entered);
    MenuInput input = test::pressing(pad_bit(PadButton::Circle));
    pad.update(input);
    EXPECT_FALSE(pad.open);
    EXPECT_EQ(entered, -1);
    pad = pad_over(10, 100, &entered);
    // Start confirms the entry whichever key is highlighted, and the untouched starting value 10
    // is entered.
    input = test::pressing(pad_bit(PadButton::Start));
    pad.update(input);
    EXPECT_EQ(entered, 10);
}

TEST(SaveEditorPad, NavigationCrossesBetweenTheGridAndTheWideKeys) {
    // Each case is the key left, the step in x, the step in y and the key reached. Moves off the
    // edge stay put, as from key 2 to the right. Down and up need not be opposites: zero leads
    // down to Cancel, but Cancel leads up to Delete.
    const std::tuple<int, int, int, int> cases[] = {
        {NumberPad::kMax, 0, 1, NumberPad::kOk},
        {NumberPad::kZero, 0, 1, NumberPad::kCancel},
        {NumberPad::kOk, 0, -1, NumberPad::kMax},
        {NumberPad::kCancel, 0, -1, NumberPad::kDelete},
        {NumberPad::kCancel, 1, 0, NumberPad::kOk},
        {NumberPad::kOk, 1, 0, NumberPad::kOk},
        {0, -1, 0, 0},
        {0, 0, -1, 0},
        {2, 1, 0, 2},
        {4, 0, 1, 7},
    };
    for (const auto& [from, dx, dy, to] : cases) {
        EXPECT_EQ(NumberPad::moved(from, dx, dy), to) << from << " " << dx << " " << dy;
    }
}

TEST(SaveEditorPad, KeyboardTypesAndEntersAndSwallowsTheHeldButtons) {
    std::int64_t entered = -1;
    NumberPad pad = pad_over(0, 999999999, &entered);
    MenuInput input;
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    for (SDL_Keycode key : {SDLK_2, SDLK_KP_5, SDLK_0}) {
        event.key.key = key;
        pad.on_event(input, event);
    }
    // Typed digits leave the menu input alone. Return swallows the held buttons, so the press that
    // confirms cannot also act on the page behind the pad.
    EXPECT_FALSE(input.swallowing());
    event.key.key = SDLK_RETURN;
    pad.on_event(input, event);
    EXPECT_EQ(entered, 250);
    EXPECT_TRUE(input.swallowing());
}

class SaveEditorRows : public testing::Test {
protected:
    OpenSave save;
    NumberPad pad;
    Question question;
    // The rows keep references to the three members above, which must therefore be declared first.
    EditorRows rows{save, pad, question};
};

TEST_F(SaveEditorRows, OnlyARealChangeReachesThePageAndMarksTheSave) {
    std::vector<std::int64_t> numbers;
    const auto set = [&](std::int64_t v) { numbers.push_back(v); };
    rows.number("Day", "", 1, 1, 99999, 1, "1", set).change(-1);
    EXPECT_FALSE(save.dirty);
    // A full step would reach 1,000,000,000, so it is cut to 999,999,999 and still counts as a
    // change. The next row already stands at the maximum, so its callback is not called.
    rows.number("Credits", "", 999990000, 0, 999999999, 10000, "", set).change(1);
    rows.number("Credits", "", 999999999, 0, 999999999, 10000, "", set).change(1);
    EXPECT_THAT(numbers, ElementsAre(999999999));
    EXPECT_TRUE(save.dirty);
    EXPECT_EQ(save.revision, 1u);

    std::vector<int> indexes;
    // The returned reference is used before another row is added, since adding one may move the
    // stored rows.
    Row& last = rows.choice("Paint", "", {"a", "b"}, 1, [&](int i) { indexes.push_back(i); });
    last.change(1);
    last.change(-1);
    EXPECT_EQ(rows.choice("Odd", "", {"a"}, 3, {}).value, "?");
    std::vector<bool> states;
    rows.either("Seen", "", "No", "Yes", false, [&](bool on) { states.push_back(on); }).change(1);
    EXPECT_THAT(indexes, ElementsAre(0));
    EXPECT_THAT(states, ElementsAre(true));

    // Sliders step by 0.05 and stop at 1: 0.95 becomes 1.0, and 1.0 reports nothing. A drag snaps
    // to the same steps, so 0.26 gives 0.25.
    std::vector<float> fractions;
    const auto keep = [&](float f) { fractions.push_back(f); };
    rows.slider("Dirt", "", 0.95f, "", keep).change(1);
    rows.slider("Dirt", "", 1.0f, "", keep).change(1);
    rows.slider("Dirt", "", 0.5f, "", keep).change(1);
    rows.slider("Dirt", "", 0.0f, "", keep).drag(0.26f);
    EXPECT_THAT(fractions, ElementsAre(1.0f, 0.55f, 0.25f));
    // One number, one choice, one either and three slider changes add up to 6.
    EXPECT_EQ(save.revision, 6u);
}

TEST_F(SaveEditorRows, ANumberRowOpensThePadAndItsAnswerMarksOnlyANewValue) {
    std::vector<std::int64_t> numbers;
    Row& row = rows.number("Credits", "", 1234, 0, 999999999, 10000, "",
                           [&](std::int64_t v) { numbers.push_back(v); });
    row.activate();
    EXPECT_TRUE(pad.open);
    EXPECT_EQ(pad.title, "Credits");
    EXPECT_EQ(pad.digits, "1234");
    EXPECT_EQ(pad.key, NumberPad::kOk);
    // The pad opens with OK highlighted, and confirming the same 1234 is not a change.
    pad.press(NumberPad::kOk);
    EXPECT_FALSE(save.dirty);
    row.activate();
    pad.press(1);
    pad.press(NumberPad::kOk);
    EXPECT_THAT(numbers, ElementsAre(2));
    EXPECT_TRUE(save.dirty);
}

TEST_F(SaveEditorRows, TheSelectionSkipsHeadingsAndInfoRowsAndStaysAtTheEnds) {
    rows.heading("A");
    rows.info("i", "", "");
    rows.action("x", "", "", {});
    rows.info("j", "", "");
    rows.choice("y", "", {"a"}, 0, {}).enabled = false;
    // Row 1 is an info row, so fixing moves on to row 2. An index past the end, such as 9 below,
    // falls back to the last selectable row.
    rows.selected = 1;
    rows.fix_selection();
    EXPECT_EQ(rows.selected, 2);
    EXPECT_TRUE(rows.move(1));
    EXPECT_EQ(rows.selected, 4);  // a disabled row can still hold the selection
    EXPECT_FALSE(rows.move(1));
    EXPECT_EQ(rows.selected, 4);
    rows.selected = 9;
    rows.fix_selection();
    EXPECT_EQ(rows.selected, 4);

    EditorLayout layout;
    layout.list_rect = {0, 40, 640, 100};
    layout.heading_height = 26;
    layout.row_height = 32;
    EXPECT_EQ(rows.row_top(layout, 0), 0);
    EXPECT_EQ(rows.row_top(layout, 3), 26 + 32 + 32);
    // Less the list's top of 40, the point is at 57, the last unit of row 1, which spans 26 to 58.
    EXPECT_EQ(rows.row_at(layout, 40 + 26 + 31), 1);
    rows.scroll = 26;
    EXPECT_EQ(rows.row_at(layout, 40), 1);
    EXPECT_EQ(rows.row_at(layout, 39), -1);
}

TEST_F(SaveEditorRows, TapsOnANumberRowStepAtItsEndsAndOpenThePadBetween) {
    EditorLayout layout;
    layout.value_x = 320;
    layout.value_width = 300;
    std::vector<std::int64_t> numbers;
    rows.number("Day", "", 5, 1, 99, 1, "", [&](std::int64_t v) { numbers.push_back(v); });
    // The value area runs from 320 to 620, with stepping ends and a middle that opens the pad. The
    // row is not rebuilt between the taps, so both step from 5 and give 4 and 6.
    rows.tap_row(layout, 0, 330);
    rows.tap_row(layout, 0, 615);
    EXPECT_THAT(numbers, ElementsAre(4, 6));
    EXPECT_FALSE(pad.open);
    rows.tap_row(layout, 0, 470);
    EXPECT_TRUE(pad.open);
    pad = {};
    rows.tap_row(layout, 0, 100);  // the label side
    EXPECT_TRUE(pad.open);
}

TEST(SaveEditorTexts, OrdinalsCreditsAndPrizeMessages) {
    // Places count from 0 here, so 10 reads "11th".
    const std::pair<int, const char*> ordinals[] = {
        {0, "1st"},   {1, "2nd"},   {2, "3rd"},   {3, "4th"},     {10, "11th"},
        {11, "12th"}, {12, "13th"}, {20, "21st"}, {110, "111th"}, {121, "122nd"},
    };
    for (const auto& [place, text] : ordinals) {
        EXPECT_EQ(ordinal(place), text);
    }
    EXPECT_EQ(credits(1234567), "1,234,567 Cr.");
    EXPECT_EQ(credits(0), "0 Cr.");
    EXPECT_EQ(prize_message({"Arden Coupe"}, 0), "Received the Arden Coupe.");
    EXPECT_EQ(prize_message({"a", "b"}, 1),
              "Received 2 prize cars. The garage is full: 1 not received.");
}

TEST(SaveEditorTexts, APlaceBeyondTheOfferedOnesShowsFirst) {
    // Place 6 lies beyond the six offered, so its own text takes the front entry. Otherwise that
    // entry is "Not raced", which is why place 2 has index 3.
    const PlaceChoice seventh = place_choice(6, 6);
    EXPECT_THAT(seventh.texts, ElementsAre("7th", "1st", "2nd", "3rd", "4th", "5th", "6th"));
    EXPECT_EQ(seventh.index, 0);
    const PlaceChoice none = place_choice(7, 8);
    EXPECT_EQ(none.texts.front(), "Not raced");
    EXPECT_EQ(none.texts.size(), 8u);
    EXPECT_EQ(place_choice(6, 2).index, 3);
}

}  // namespace
}  // namespace trov::save_editor
