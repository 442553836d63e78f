#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/career/zv_mode.h"
#include "tests/e2e/support/game.h"
#include "tests/game/sample_career_data.h"

// A career played through the sample discs' own menus by the real program, and what the career's
// rules say it must come to, computed from the disc's data as the game reads it.

namespace trov::test {

/// The seconds that a race answered at once takes.
constexpr double kFakeRaceSeconds = 60.0;

/// The menu script that presses `key` `count` times, each followed by a short wait.
std::string presses(const char* key, int count);

/// A series page opens on the rules of its races; its championship, or else its first race,
/// stands one row down, and race n of a series without a championship n rows down.
constexpr int kFirstRaceRow = 1;

/// The place that a career race driven for real reported to the menus, 0 when none.
int reported_place(const std::string& log);

/// A game the menus asked for, as the run's log names it.
struct StartedGame {
    std::string action;
    std::string code;
    std::string course;

    bool operator==(const StartedGame&) const = default;
};

/// A career in a data folder of its own, played by runs of the disc's menus with scripted pad
/// presses on the fixed clock. Each run ends a number of frames after its start; the script runs
/// through the menus' own ticks, waiting while a game runs. The menus save the career as they
/// change it.
class CareerPlay {
public:
    explicit CareerPlay(std::string image) : image(std::move(image)) {}

    /// Opens the menus at `page` ("control:page") and presses `script`, with no display and every
    /// race answered at once with a win.
    void menus(const std::string& page, const std::string& script) const;
    /// The same with a real race on the display, `race` being its `TROV_RACE` preset, `shows`
    /// the presses for the prize pages that the race screen shows after the run, and `keys` the
    /// player's keys (`TROV_KEY_SCRIPT`, counted in the program's frames from its start). Gives
    /// the run's last frame.
    Shot race(const std::string& page, const std::string& script, const std::string& race,
              int frames, const std::string& shows = "", const std::string& keys = "") const;

    /// The games that the last run asked for, in order.
    std::vector<StartedGame> started() const;
    /// Where the career is saved: the save that the disc's save library plays.
    std::string save_path() const;
    /// The career as its save holds it; fails the test when there is none.
    game::GameState save() const;

    const std::string image;
    Game game;
};

}  // namespace trov::test
