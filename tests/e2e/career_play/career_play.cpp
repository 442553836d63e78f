/*
 * Plays a career by running the real program with scripted input, then reads back what happened
 * from the run's log and from the save on disk. Menu-only runs and runs with a driven race share
 * one data folder, so each run goes on from the career the previous one saved. The log readers
 * pick out started games and a finishing place by matching the program's own log wording, so a
 * change to that wording must be matched here.
 */
#include "tests/e2e/career_play/career_play.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "game/folders/save_files.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

/// The menus' runs end long after any script of a page or two has run.
constexpr int kMenuFrames = 60;

}  // namespace

// The trailing comma lets a caller append its next step directly: "down" twice gives
// "down,wait:10,down,wait:10,", and a count of 0 gives an empty string.
std::string presses(const char* key, int count) {
    std::string script;
    for (int i = 0; i < count; ++i) {
        script += std::string(key) + ",wait:10,";
    }
    return script;
}

int reported_place(const std::string& log) {
    // Only a race both started and finished matches; "position 2/6" yields 2.
    static const std::regex kResult(
        "result to the menus: go_race started 1 finished 1 position ([0-9]+)/");
    std::smatch match;
    return std::regex_search(log, match, kResult) ? std::stoi(match[1]) : 0;
}

void CareerPlay::menus(const std::string& page, const std::string& script) const {
    game.shot({sample_disc_path(image), "--screen", "zv3menu", "--no-gpu"},
              {{"SDL_VIDEO_DRIVER", "dummy"},
               {"TROV_ZVMODE_FAKE_RACE", "1"},
               {"TROV_ZV3MENU_OPEN", page},
               {"TROV_ZV3MENU_SCRIPT", script},
               {"TROV_SHOT_FRAME", std::to_string(kMenuFrames)}});
}

Shot CareerPlay::race(const std::string& page, const std::string& script, const std::string& race,
                      int frames, const std::string& shows, const std::string& keys) const {
    Game::Variables variables = {{"TROV_ZV3MENU_OPEN", page},
                                 {"TROV_ZV3MENU_SCRIPT", script},
                                 {"TROV_RACE", race},
                                 {"TROV_SHOT_FRAME", std::to_string(frames)}};
    // The optional scripts are left out of the environment when empty, rather than set to an empty
    // value.
    if (!shows.empty()) {
        variables["TROV_ZVSETTING_SCRIPT"] = shows;
    }
    if (!keys.empty()) {
        variables["TROV_KEY_SCRIPT"] = keys;
    }
    return game.shot(
        {sample_disc_path(image), "--screen", "zv3menu", "--msaa", "1", "--render-scale", "0.5"},
        variables);
}

std::vector<StartedGame> CareerPlay::started() const {
    static const std::regex kStart("zv3menu: start race: (\\S+) code=(\\S*) course=(\\S*) car=");
    // The match iterators point into this string, so it has to outlive the loop.
    const std::string log = game.log();
    std::vector<StartedGame> games;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), kStart);
         it != std::sregex_iterator(); ++it) {
        games.push_back({(*it)[1], (*it)[2], (*it)[3]});
    }
    return games;
}

std::string CareerPlay::save_path() const {
    // The library of the disc's key keeps "current.txt" beside the save it names; a library
    // that has not named one yet holds the save under its first name.
    std::string first_save;
    // The walk's order is unspecified, so finding a zvmode.sav does not end it: a current.txt met
    // later still decides.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game.data.path())) {
        if (entry.path().filename() == "current.txt") {
            const std::string name = game.data.read_text(
                std::filesystem::relative(entry.path(), game.data.path()).string());
            // Without a newline, find gives npos and the whole text is the name.
            return (entry.path().parent_path() / name.substr(0, name.find('\n'))).string();
        }
        if (entry.path().filename() == "zvmode.sav" && first_save.empty()) {
            first_save = entry.path().string();
        }
    }
    return first_save.empty() ? game.data.path("saves/zvmode.sav") : first_save;
}

game::GameState CareerPlay::save() const {
    std::string error;
    std::optional<game::GameState> state = game::read_save(save_path(), &error);
    // A failed read is recorded without stopping the test, and the caller gets a default state to
    // compare.
    EXPECT_TRUE(state) << error;
    return state ? std::move(*state) : game::GameState{};
}

}  // namespace trov::test
