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

ProcessResult Game::run(Arguments args, Variables variables) const {
    // A script that misses its button would otherwise leave the game running for ever.
    args.insert(args.begin(), {"timeout", "--signal=KILL", "240", program_path("trov")});
    variables.insert(variables_.begin(), variables_.end());
    variables.emplace("TROV_DATA_DIR", data.path());
    return test::run(args, variables);
}

Shot Game::shot(Arguments args, Variables variables) const {
    args.insert(args.end(), {"--pace", "off", "--shot", data.path("shot.png")});
    if (const ProcessResult result = run(args, std::move(variables)); result.status != 0) {
        throw std::runtime_error("trov ended with " + std::to_string(result.status) + "\n" + log());
    }
    return {video::decode_png(data.read("shot.png"), 16384)};
}

}  // namespace trov::test
