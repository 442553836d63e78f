#pragma once

#include <string>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {

/// A small picture, for runs that only read the log.
inline const Game::Arguments kLight = {"--msaa", "1", "--render-scale", "0.5"};

/// One race of the developer preset on the sample disc, for `quit` seconds of frames.
inline ProcessResult race(const Game& game, const std::string& preset,
                          const Game::Arguments& options = {}) {
    Game::Arguments args = {sample_disc_path(), "--screen", "race"};
    args.insert(args.end(), options.begin(), options.end());
    return game.run(args, {{"TROV_RACE", preset}});
}

}  // namespace trov::test
