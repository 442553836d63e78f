#include <gmock/gmock.h>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

/// From the title page to the memory card's page, with its side panel's "Import a save" focused.
constexpr const char* kToTheCard =
    "wait:60,down,wait:2,down,wait:2,down,wait:2,down,wait:2,down,"
    "wait:2,ok,wait:60";

/// What the file window answers.
enum class Answer { no_window, not_a_card, cancel };

class MemoryCard : public testing::Test {
protected:
    /// Each run starts on an empty data folder: the first run's new career leaves a save, and
    /// with a save on the card the page opens on it rather than on "Import a save".
    static Shot shot(const std::string& script, Answer answer = Answer::no_window) {
        const Game game = Game::without_display();
        Game::Variables variables = {
            {"TROV_SHOT_FRAME", "170"}, {"TROV_SKIP_MOVIES", "1"}, {"TROV_ZV3MENU_SCRIPT", script}};
        if (answer == Answer::not_a_card) {
            variables.emplace("TROV_FILE_DIALOG", game.data.write("card.ps2", "not a card"));
        } else if (answer == Answer::cancel) {
            variables.emplace("TROV_FILE_DIALOG", "-");
        }
        return game.shot({sample_disc_path(), "--no-gpu"}, variables);
    }
};

TEST_F(MemoryCard, AnImportGoesThroughTheFileWindow) {
    const Shot page = shot(kToTheCard);
    // The file is no card, so a message answers the import whatever back end takes it.
    const Shot failed = shot(std::string(kToTheCard) + ",ok,wait:10", Answer::not_a_card);
    const Shot cancelled = shot(std::string(kToTheCard) + ",ok,wait:10", Answer::cancel);
    // The message and its button in the middle; a cancelled window shows none.
    for (const auto& [x, y] : {std::pair{320.0f, 180.0f}, std::pair{320.0f, 225.0f}}) {
        EXPECT_NE(failed.at(x, y), page.at(x, y));
        EXPECT_EQ(cancelled.at(x, y), page.at(x, y));
    }
}

TEST(SaveNaming, ANameTypedOnTheKeyboardNamesTheSave) {
    // From the title's "Save" to the name entry of a new save, which proposes a name of its own.
    const char* to_the_name =
        "wait:60,down,wait:2,down,wait:2,down,wait:2,down,wait:2,ok,wait:60,ok,wait:60";
    // Backspace erases the proposal; the letters type, also those bound to menu buttons (W to
    // confirm, Q to move the cursor), and Enter then ends the name.
    std::string keys = "wait:220";
    for (const char* key : {"Backspace", "Backspace", "Backspace", "Backspace", "B", "O", "Space",
                            "7", "W", "Q", "Return"}) {
        keys += std::string("; tap:") + key + "; wait:3";
    }
    const Game game = Game::without_display();
    game.shot({sample_disc_path(), "--no-gpu"}, {{"TROV_SHOT_FRAME", "330"},
                                                 {"TROV_SKIP_MOVIES", "1"},
                                                 {"TROV_ZV3MENU_SCRIPT", to_the_name},
                                                 {"TROV_KEY_SCRIPT", keys}});
    EXPECT_THAT(game.log(),
                testing::HasSubstr("vi vedu: saved " + game.data.path("saves/bo 7wq.sav")));
    EXPECT_NO_THROW(game.data.read("saves/bo 7wq.sav"));
}

}  // namespace
}  // namespace trov::test
