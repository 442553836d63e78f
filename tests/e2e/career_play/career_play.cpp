#include "tests/e2e/career_play/career_play.h"

#include <gtest/gtest.h>

#include "disc/disc.h"
#include "disc/vfs.h"
#include "game/folders/save_files.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

Game::Variables run_variables(bool display, bool real_races) {
    Game::Variables variables;
    if (!display) {
        variables["SDL_VIDEO_DRIVER"] = "dummy";
    }
    if (!real_races) {
        variables["TROV_ZVMODE_FAKE_RACE"] = "1";
    }
    return variables;
}

}  // namespace

std::shared_ptr<const game::ZvData> career_data(const std::string& image) {
    const std::unique_ptr<Disc> disc = Disc::open(sample_disc_path(image));
    const Vfs files(&disc->volume());
    auto data = std::make_shared<game::ZvData>();
    EXPECT_TRUE(data->load(files.reader())) << image << ": " << data->error;
    return data;
}

CareerPlay::CareerPlay(std::string image, bool display, bool real_races)
    : image(std::move(image)), game(run_variables(display, real_races)), display_(display) {}

std::vector<std::string> CareerPlay::arguments() const {
    std::vector<std::string> args = {sample_disc_path(image), "--screen", "zv3menu"};
    if (display_) {
        args.insert(args.end(), {"--msaa", "1", "--render-scale", "0.5"});
    } else {
        args.emplace_back("--no-gpu");
    }
    return args;
}

void CareerPlay::menus(const std::string& page, const std::string& script, int frames) const {
    game.shot(arguments(), {{"TROV_ZV3MENU_OPEN", page},
                            {"TROV_ZV3MENU_SCRIPT", script},
                            {"TROV_SHOT_FRAME", std::to_string(frames)}});
}

void CareerPlay::race(const std::string& page, const std::string& script, const std::string& race,
                      int frames) const {
    game.shot(arguments(), {{"TROV_ZV3MENU_OPEN", page},
                            {"TROV_ZV3MENU_SCRIPT", script},
                            {"TROV_RACE", race},
                            {"TROV_SHOT_FRAME", std::to_string(frames)}});
}

std::string CareerPlay::save_path() const {
    return game.data.path("saves/zvmode.sav");
}

game::GameState CareerPlay::save() const {
    std::string error;
    std::optional<game::GameState> state = game::read_save(save_path(), &error);
    EXPECT_TRUE(state) << error;
    return state ? std::move(*state) : game::GameState{};
}

}  // namespace trov::test
