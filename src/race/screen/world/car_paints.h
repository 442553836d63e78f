#pragma once

#include <cstdint>
#include <vector>

#include "game/paints/car_colors.h"
#include "race/screen/cars/paint_draw.h"

namespace trov {
class Vfs;
}

namespace trov::data {
class CarDatabase;
}

namespace trov::race {
class RaceField;
}

namespace trov::race_screen {

/// The paints that the race's cars come in: the disc's colour table with the mod cars' own, and
/// how the last field's paints were drawn, which a replay's run repeats. Owned by the race screen;
/// main thread only.
class CarPaints {
public:
    /// The colour table, with the mod cars' when the database loaded.
    void load(const Vfs& vfs, const data::CarDatabase* database);
    const race::CarColors& colors() const { return colors_; }

    /// The paints of the player and the field's opponents, the player first, logged. `facts`
    /// names the player's car, the launch's wishes and an online race's seats; the field gives the
    /// opponents.
    std::vector<std::int32_t> draw(PaintFacts facts, const race::RaceField& field);
    /// How the last field's paints were drawn.
    const PaintDraw& last_draw() const { return draw_; }

    /// The next fields' paints are drawn again from a replay's `seed`, as its run drew them.
    void repeat_replay(std::uint32_t seed) { draw_.repeat_replay(seed); }
    /// The next fields' paints are drawn afresh, whatever a replay drew them from.
    void forget_replay() { draw_.forget_replay(); }

private:
    race::CarColors colors_;
    PaintDraw draw_;
};

}  // namespace trov::race_screen
