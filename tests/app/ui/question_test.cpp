/*
 * Puts questions to the player and answers them by pad and by pointer. An answer arrives as its
 * index in a callback and closes the question, so the tests ask again before each new answer. For
 * the pointer the tests draw first, then probe clickable() point by point to find the answers, so
 * they need no fixed positions.
 */
#include <SDL3/SDL_events.h>
#include <gmock/gmock.h>

#include "app/ui/input/menu_input.h"
#include "app/ui/question.h"
#include "tests/app/ui/canvas.h"
#include "tests/support/menu_presses.h"

namespace trov {
namespace {

using testing::ElementsAre;

MenuInput press(PadButton button) {
    return test::pressing(pad_bit(button));
}

SDL_Event mouse(bool down, float x, float y) {
    const auto type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
    return {.button = {.type = type, .button = 1, .x = x, .y = y}};
}

void tap(Question& question, float x, float y) {
    // Both halves are sent, as a click is a press and a release.
    question.on_event(mouse(true, x, y));
    question.on_event(mouse(false, x, y));
}

/// The middle of each stretch of the canvas's middle row that a tap would hit, left to right.
std::vector<float> answer_middles(const Question& question, float y) {
    std::vector<float> middles;
    float start = -1;
    // Runs one step past the last column, where nothing counts as hit, so that a stretch touching
    // the right edge is closed too. Hits from 100 to 149 end at x = 150 and give (100 + 149) / 2 =
    // 124.5.
    for (float x = 0; x <= 640; x += 1) {
        const bool hit = x < 640 && question.clickable(x, y);
        if (hit && start < 0) {
            start = x;
        } else if (!hit && start >= 0) {
            middles.push_back((start + x - 1) / 2);
            start = -1;
        }
    }
    return middles;
}

float answers_row(const Question& question) {
    for (float y = 0; y < 360; y += 1) {
        if (!answer_middles(question, y).empty()) {
            // The first row that can be hit, plus 4 units to be well inside the answers. It is -1
            // when no answer is found.
            return y + 4;
        }
    }
    return -1;
}

TEST(Question, BackingOutAnswersTheFirstAndCrossTheHighlightedOne) {
    Question question;
    std::vector<int> answers;
    const auto ask = [&] {
        question.ask("Save?", {"Cancel", "Discard", "Save"}, 2,
                     [&](int answer) { answers.push_back(answer); });
    };
    ask();
    // Circle and Triangle give answer 0 although the highlight starts on 2.
    question.update(press(PadButton::Circle));
    ask();
    question.update(press(PadButton::Triangle));
    ask();
    // Left moves the highlight from 2 to 1, and Cross then takes it.
    question.update(press(PadButton::Left));
    question.update(press(PadButton::Cross));
    ask();
    question.update(press(PadButton::Right));  // already on the last
    question.update(press(PadButton::Cross));
    EXPECT_THAT(answers, ElementsAre(0, 0, 1, 2));
    EXPECT_FALSE(question.is_open());
}

TEST(Question, AConfirmationOpensOnCancelAndActsOnlyOnItsOwnButton) {
    Question question;
    int acted = 0;
    const auto ask = [&] { question.confirm("Delete it?", "Delete", [&acted] { ++acted; }); };
    ask();
    // The highlight starts on Cancel, so a hasty Cross deletes nothing.
    EXPECT_THAT(question.answers(), ElementsAre("Cancel", "Delete"));
    question.update(press(PadButton::Cross));
    EXPECT_EQ(acted, 0);
    ask();
    question.update(press(PadButton::Right));
    question.update(press(PadButton::Circle));
    EXPECT_EQ(acted, 0) << "backing out from the lit Delete";
    ask();
    question.update(press(PadButton::Right));
    question.update(press(PadButton::Cross));
    EXPECT_EQ(acted, 1);
}

TEST(Question, AnAnswerMayAskTheNextQuestion) {
    Question question;
    // The callback asks again on the very question that is being answered. The first one must
    // therefore be closed before the callback runs; closing afterwards would shut the second.
    question.ask("First?", {"No", "Yes"}, 1,
                 [&question](int) { question.confirm("Second?", "Go", [] {}); });
    question.update(press(PadButton::Cross));
    ASSERT_TRUE(question.is_open());
    EXPECT_EQ(question.text(), "Second?");
    EXPECT_EQ(question.highlighted(), 0);
}

TEST(Question, EachAnswerDrawnIsTappedWhereItStandsLeftToRight) {
    const std::vector<std::string> paragraphs = {
        "A first paragraph that says what the answers do, long enough to take two lines of the "
        "panel at its width.",
        "And a second."};
    for (const bool touch : {false, true}) {
        for (const bool explained : {false, true}) {
            SCOPED_TRACE(std::string(touch ? "touch" : "mouse") + (explained ? ", explained" : ""));
            test::Canvas canvas;
            canvas.ui().touch = touch;
            Question question;
            std::vector<int> answers;
            const auto ask = [&] {
                question.ask("Save the changes?", {"Cancel", "Discard", "Save"}, 0,
                             [&answers](int answer) { answers.push_back(answer); });
                // Comes after ask(), because a new question starts without paragraphs, and before
                // the draw, because they change where the answers stand.
                question.explain(explained ? paragraphs : std::vector<std::string>{});
                question.draw(canvas.ui());
            };
            ask();
            // Measured anew for each of the four cases, as both touch and paragraphs may move the
            // row.
            const float y = answers_row(question);
            const std::vector<float> middles = answer_middles(question, y);
            ASSERT_EQ(middles.size(), 3u);
            EXPECT_FALSE(question.clickable(320, 10));
            tap(question, 320, 10);
            EXPECT_TRUE(question.is_open()) << "a tap beside the answers";

            // The answers come back as 0, 1, 2 only if the areas found from left to right belong
            // to them in that order.
            for (int i = 0; i < 3; ++i) {
                ask();
                tap(question, middles[i], y);
            }
            EXPECT_THAT(answers, ElementsAre(0, 1, 2));
        }
    }
}

TEST(Question, ParagraphsLengthenThePanelBetweenTheQuestionAndItsAnswers) {
    test::Canvas plain;
    test::Canvas explained;
    Question question;
    question.confirm("Remove it?", "Remove", [] {});
    question.draw(plain.ui());
    // Taken before explain(), since the next draw moves the answers of this same question.
    const float plain_row = answers_row(question);
    question.explain({"Its folder is deleted, with everything in it.", "It cannot come back."});
    question.draw(explained.ui());
    const float explained_row = answers_row(question);
    // Two lines of paragraphs, centred with the rest: the answers stand half their height lower.
    EXPECT_GE(explained_row, plain_row + 10);
    EXPECT_NE(explained.pixels(), plain.pixels());
    // Replaces a question that is still open; the old paragraphs must not show under the new text.
    question.confirm("Another?", "Yes", [] {});
    EXPECT_TRUE(question.paragraphs().empty()) << "a new question starts without them";
}

}  // namespace
}  // namespace trov
