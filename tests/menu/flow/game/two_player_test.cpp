/*
 * Tests the page where two players choose at once, each with a pad and one half of the screen.
 * SplitFlow walks there from the title, and both() gives the two pads one frame together. Each
 * player goes through class, car, transmission and tyres on their own, and the battle is staged
 * when both are done.
 */
#include <gmock/gmock.h>

#include "tests/menu/flow/game/sample_flow.h"

namespace trov::menu::flow {
namespace {

/// The sample arcade's split-screen page on the first course.
class SplitFlow : public SampleFlow {
public:
    // Three steps down on the arcade page reach the split-screen item. The last two confirms open
    // the course page and take its first course.
    SplitFlow() {
        started();
        press(pad::kConfirm);
        for (int i = 0; i < 3; ++i) {
            press(pad::kDown);
        }
        press(pad::kConfirm);
        press(pad::kConfirm);
    }

    /// Both pads for one frame, then both let go.
    void both(std::uint16_t first, std::uint16_t second) {
        flow.tick(first, second);
        // The empty frame releases the buttons, so that the next call counts as a new press and
        // not as a held one.
        flow.tick(0, 0);
    }
};

TEST(TwoPlayerSetup, BothPlayersChooseAndTheBattleStarts) {
    SplitFlow fixture;
    ASSERT_EQ(fixture.page(), "arcade:ar/select_car_2p");
    // A confirm ends a step and a right moves within it. The first player takes class_c, one car
    // further, transmission 0 and tyres 1; the second moves on to class_b first and so runs a step
    // behind.
    fixture.both(pad::kConfirm, pad::kRight);
    fixture.both(pad::kRight, pad::kConfirm);
    fixture.both(pad::kConfirm, pad::kRight);
    fixture.both(pad::kConfirm, pad::kConfirm);
    fixture.both(pad::kRight, pad::kConfirm);
    fixture.both(pad::kConfirm, 0);
    // The first player has confirmed all four steps, but the second still has the tyres to
    // confirm.
    EXPECT_FALSE(fixture.flow.staged_request());
    fixture.both(0, pad::kConfirm);
    fixture.settle();
    const std::optional<GameRequest> request = fixture.flow.outputs.take_request();
    ASSERT_TRUE(request);
    EXPECT_EQ(std::tie(request->action, request->code, request->course),
              std::tuple("two_player_battle", "A2P0001", "crestpark"));
    EXPECT_EQ(std::tie(request->car, request->car_class, request->transmission, request->tyres),
              std::tuple("arden_wren_01_arc", "class_c", 0, 1));
    EXPECT_EQ(
        std::tie(request->second.car, request->second.car_class, request->second.transmission),
        std::tuple("arden_wren_01_arc", "class_b", 0));
}

TEST(TwoPlayerSetup, BackReturnsStepByStepThenLeavesThePage) {
    SplitFlow fixture;
    fixture.both(pad::kConfirm, 0);
    fixture.both(pad::kConfirm, 0);
    fixture.flow.outputs.take_sounds();
    // Two confirms were made, so two cancels undo them and the page stays. The third finds no step
    // to undo and goes back to the courses.
    fixture.both(pad::kCancel, 0);
    fixture.both(pad::kCancel, 0);
    // The page's own "return" follows the setup's sounds.
    EXPECT_THAT(fixture.flow.outputs.take_sounds(),
                ::testing::ElementsAre("cancel", "cancel", "return", "return"));
    EXPECT_EQ(fixture.page(), "arcade:ar/select_car_2p");
    fixture.both(pad::kCancel, 0);
    fixture.settle();
    EXPECT_EQ(fixture.page(), "arcade:ar/select_course");
}

TEST(TwoPlayerSetup, HeldDirectionsRepeatOnTheThirtyFirstFrameAndEveryThird) {
    SplitFlow fixture;
    std::vector<int> moved;
    for (int frame = 1; frame <= 40; ++frame) {
        // Held without a release. Sounds are taken in every frame, so a "select" belongs to the
        // frame that made it: the first repeat comes 30 frames after the press, the later ones 3
        // apart.
        fixture.flow.tick(pad::kRight);
        // The page has seven classes, so the index goes round.
        const std::vector<std::string> sounds = fixture.flow.outputs.take_sounds();
        if (std::ranges::count(sounds, "select") > 0) {
            moved.push_back(frame);
        }
    }
    EXPECT_THAT(moved, ::testing::ElementsAre(1, 31, 34, 37, 40));
}

TEST(TwoPlayerSetup, DrawsEachHalfWithItsOwnTemplates) {
    SplitFlow fixture;
    // Only the first player moves on to the cars. The second is still on the classes, so
    // "handling" is drawn and "handling_2p" is not.
    fixture.both(pad::kConfirm, 0);
    const std::vector<ElementDraw> list = fixture.flow.draw_list();
    const auto drawn = [&](std::string_view name) {
        return std::ranges::count_if(list, [name](const ElementDraw& draw) {
            return draw.element && draw.element->name == name;
        });
    };
    EXPECT_EQ(drawn("class_c_logo"), 1);
    EXPECT_EQ(drawn("car"), 1);
    EXPECT_GE(drawn("arden_coupe_99_arc_mini"), 1);
    EXPECT_EQ(drawn("handling"), 1);
    EXPECT_EQ(drawn("handling_2p"), 0);
}

TEST(TwoPlayerSetup, EachPlayersStripAndColoursStayInTheirOwnHalf) {
    SplitFlow fixture;
    std::vector<float> lefts;
    std::vector<float> rights;
    for (const ElementDraw& draw : fixture.flow.draw_list()) {
        // Additive draws are left out so that an icon is not counted twice.
        if (draw.element && draw.element->name.ends_with("_mini") && !draw.additive) {
            lefts.push_back(draw.box.x);
            rights.push_back(draw.box.x + draw.box.w);
        }
    }
    // Both players start on the classes: seven icons each, the first player's on the left.
    ASSERT_EQ(lefts.size(), 14u);
    // With both lists in order, rights[6] is the furthest edge of the left seven icons and
    // lefts[7] the nearest edge of the right seven. Neither may cross the middle at 320.
    std::ranges::sort(lefts);
    std::ranges::sort(rights);
    EXPECT_LE(rights[6], 320);
    EXPECT_GE(lefts[7], 320);
    EXPECT_LE(rights.back(), 640);

    const Page* layout = fixture.flow.controller()->page().layout();
    ASSERT_TRUE(layout);
    const Layer* hidden = find_layer(layout->layers, kHiddenLayer);
    ASSERT_TRUE(hidden);
    // The colour chips are checked in the layout's hidden layer: each must fit in the 320 units
    // from the left edge of its player's half.
    for (const auto& [name, from] : {std::pair("color_chip", 0.0f), {"color_chip_2p", 320.0f}}) {
        const Element* chip = find_element(*hidden, name);
        ASSERT_TRUE(chip) << name;
        EXPECT_GE(chip->x, from) << name;
        EXPECT_LE(chip->x + chip->w, from + 320) << name;
    }
}

}  // namespace
}  // namespace trov::menu::flow
