#include "tests/e2e/support/game.h"

#include <bit>
#include <stdexcept>

#include "tests/support/project_paths.h"

namespace trov::test {

Color Shot::at(float x, float y) const {
    const auto column = static_cast<std::size_t>(x * width / 640);
    const auto row = static_cast<std::size_t>(y * height / 360);
    return std::bit_cast<Color>(pixels.at(row * width + column));
}

std::pair<Game::Arguments, Game::Variables> Game::command(Arguments args, Variables variables,
                                                          const char* limit) const {
    // A script that misses its button would otherwise leave the game running for ever.
    args.insert(args.begin(), {"timeout", "--signal=KILL", limit, program_path("trov")});
    variables.insert(variables_.begin(), variables_.end());
    variables.emplace("TROV_DATA_DIR", data.path());
    return {std::move(args), std::move(variables)};
}

ProcessResult Game::run(Arguments args, Variables variables) const {
    // A long scripted race took two minutes on a machine that was busy, not hung; the limit is
    // far beyond that, and inside the test runner's own.
    const auto [command_line, environment] = command(std::move(args), std::move(variables), "600");
    return test::run(command_line, environment);
}

std::unique_ptr<Process> Game::start(Arguments args, Variables variables) const {
    // Several games that meet online share the machine, so each may take longer.
    const auto [command_line, environment] = command(std::move(args), std::move(variables), "900");
    return std::make_unique<Process>(command_line, environment);
}

Shot Game::shot(Arguments args, Variables variables, int status) const {
    args.insert(args.end(), {"--pace", "off", "--shot", data.path("shot.png")});
    if (const ProcessResult result = run(args, std::move(variables)); result.status != status) {
        throw std::runtime_error("trov ended with " + std::to_string(result.status) + "\n" + log());
    }
    return {video::decode_png(data.read("shot.png"), 16384)};
}

}  // namespace trov::test
