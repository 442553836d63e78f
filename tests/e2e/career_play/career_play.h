#pragma once

#include <memory>
#include <string>

#include "game/career/zv_mode.h"
#include "tests/e2e/support/game.h"

// A career played through the sample discs' own menus by the real program, and what the career's
// rules say it must come to, computed from the disc's data as the game reads it.

namespace trov::test {

/// The career data of a built disc image, read through the disc's file system as the game does.
std::shared_ptr<const game::ZvData> career_data(const std::string& image);

/// A career in a data folder of its own, played by runs of the disc's menus with scripted pad
/// presses on the fixed clock. Each run ends once the frame after its script is drawn; the menus
/// save the career as they change it.
class CareerPlay {
public:
    /// Races are answered at once with a win unless `real_races`; without a display the menus
    /// draw in 2D and no real race can run.
    CareerPlay(std::string image, bool display, bool real_races = false);

    /// Opens the career's page `page` and presses `script`; `frames` frames are drawn after it.
    void menus(const std::string& page, const std::string& script, int frames = 60) const;
    /// The same with a real race: `race` is its `TROV_RACE` preset.
    void race(const std::string& page, const std::string& script, const std::string& race,
              int frames) const;
    /// The career as its save holds it; fails the test when there is none.
    game::GameState save() const;
    /// Where the career is saved.
    std::string save_path() const;

    const std::string image;
    Game game;

private:
    std::vector<std::string> arguments() const;

    bool display_;
};

}  // namespace trov::test
