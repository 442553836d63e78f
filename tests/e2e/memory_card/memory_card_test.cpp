#include <gmock/gmock.h>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

/// From the title page to the memory card's page, with its side panel's "Import a save" focused.
constexpr const char* kToTheCard =
    "wait:60,down,wait:2,down,wait:2,down,wait:2,down,wait:2,down,"
    "wait:2,ok,wait:60";

class MemoryCard : public testing::Test {
protected:
    Shot shot(const std::string& script, Game::Variables variables = {}) const {
        variables.emplace("TROV_SHOT_FRAME", "170");
        variables.emplace("TROV_SKIP_MOVIES", "1");
        variables.emplace("TROV_ZV3MENU_SCRIPT", script);
        return game.shot({sample_disc_path(), "--no-gpu"}, variables);
    }

    const Game game = Game::without_display();
};

TEST_F(MemoryCard, AnImportGoesThroughTheFileWindow) {
    const std::string file = game.data.write("card.ps2", "not a card");
    const Shot page = shot(kToTheCard);
    // The file is no card, so a message answers the import whatever back end takes it.
    const Shot failed = shot(std::string(kToTheCard) + ",ok,wait:10", {{"TROV_FILE_DIALOG", file}});
    const Shot cancelled =
        shot(std::string(kToTheCard) + ",ok,wait:10", {{"TROV_FILE_DIALOG", "-"}});
    // The message and its button in the middle; a cancelled window shows none.
    for (const auto& [x, y] : {std::pair{320.0f, 180.0f}, std::pair{320.0f, 225.0f}}) {
        EXPECT_NE(failed.at(x, y), page.at(x, y));
        EXPECT_EQ(cancelled.at(x, y), page.at(x, y));
    }
}

}  // namespace
}  // namespace trov::test
