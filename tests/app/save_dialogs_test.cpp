/*
 * Checks how the answer of a file window reaches the code that asked for it. DialogAnswer is
 * driven directly with the numbers that open() hands out, while the fixture runs the real
 * FileDialogs with its answer scripted through an environment variable, so show() can be followed
 * by take() at once. The folder a save window remembers outlives a single answer, which is why the
 * order of the scripted answers matters.
 */
#include <gtest/gtest.h>

#include "app/save_dialogs.h"
#include "core/process/environment.h"

namespace trov {
namespace {

using Kind = menu::flow::FileDialogs::Kind;

TEST(DialogAnswer, OnlyTheAnswerOfTheWindowOpenedLastIsTakenAndOnlyOnce) {
    DialogAnswer answer;
    const std::uint64_t first = answer.open(false);
    const std::uint64_t second = answer.open(true);
    answer.deliver(first, "/old.psu");
    EXPECT_EQ(answer.take(), std::nullopt);
    answer.deliver(second, "/new.psu");
    EXPECT_EQ(answer.take(), "/new.psu");
    EXPECT_EQ(answer.take(), std::nullopt);
    EXPECT_TRUE(answer.save_kind());

    const std::uint64_t cancelled = answer.open(false);
    // Cancelling makes the number stale, so the delivery that follows is dropped just like one for
    // an older window.
    answer.cancel();
    answer.deliver(cancelled, "/late.psu");
    EXPECT_EQ(answer.take(), std::nullopt);
}

class ScriptedDialogs : public testing::Test {
protected:
    void TearDown() override { unset_env("TROV_FILE_DIALOG"); }

    std::optional<std::string> answer_to(Kind kind, const std::string& scripted) {
        set_env("TROV_FILE_DIALOG", scripted);
        dialogs_.show(kind, "GAME 1.psu");
        return dialogs_.take();
    }

    menu::flow::FileDialogs dialogs_ = make_save_dialogs(nullptr, nullptr);
};

TEST_F(ScriptedDialogs, AnswerAtOnceAndASaveWindowRemembersItsFolder) {
    // "-" scripts a window closed without a choice: take() gives an empty string, while nullopt
    // means that no answer is waiting.
    EXPECT_EQ(answer_to(Kind::open_save, "-"), "");
    EXPECT_EQ(dialogs_.take(), std::nullopt);
    EXPECT_EQ(answer_to(Kind::open_save, "/cards/in/card.ps2"), "/cards/in/card.ps2");
    EXPECT_EQ(save_dialog_folder(), "");  // Only save windows remember where they were.

    EXPECT_EQ(answer_to(Kind::export_save, "/cards/out/GAME 1.psu"), "/cards/out/GAME 1.psu");
    EXPECT_EQ(save_dialog_folder(), "/cards/out/");
    // Neither a bare name nor a content URI changes the folder, although the URI has slashes in
    // it.
    EXPECT_EQ(answer_to(Kind::export_save, "GAME 1.psu"), "GAME 1.psu");
    EXPECT_EQ(answer_to(Kind::export_save, "content://documents/7"), "content://documents/7");
    EXPECT_EQ(save_dialog_folder(), "/cards/out/");
    EXPECT_EQ(answer_to(Kind::export_save, "C:\\Saves\\game.psu"), "C:\\Saves\\game.psu");
    EXPECT_EQ(save_dialog_folder(), "C:\\Saves\\");
    EXPECT_EQ(dialogs_.display_name("/cards/out/GAME 1.psu"), "GAME 1.psu");
}

TEST_F(ScriptedDialogs, ACancelDropsAnAnswerNotYetTaken) {
    set_env("TROV_FILE_DIALOG", "/cards/card.ps2");
    dialogs_.show(Kind::open_save, "");
    dialogs_.cancel();
    EXPECT_EQ(dialogs_.take(), std::nullopt);
}

}  // namespace
}  // namespace trov
