#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/maths/random.h"
#include "game/paints/assign_paints.h"

namespace trov::data {
class CarDatabase;
struct Event;
}  // namespace trov::data

namespace trov::race {
struct CarColors;
class CustomPaints;
}  // namespace trov::race

namespace trov::race_screen {

/// Which cars a race paints and what each wishes for, the player first.
struct PaintWishes {
    std::vector<race::PaintEntry> entries;
    /// A custom paint that the car must keep whatever the draw gives it; -1 for none.
    std::vector<std::int32_t> forced;
};

/// What the wishes are made of. The pointers are not owned; `event` may be null.
struct PaintFacts {
    const data::CarDatabase* database = nullptr;
    const race::CarColors* colors = nullptr;
    const race::CustomPaints* paints = nullptr;
    std::string player_label;
    std::string player_model;
    std::int32_t player_paint = 0;  ///< The preset's paint index.
    bool demo_own_car = false;      ///< The player's car is painted like an opponent.
    std::vector<std::string> opponent_labels;
    std::vector<std::string> opponent_models;
    const data::Event* event = nullptr;
    std::vector<std::string> launch_opponents;
    std::vector<std::uint32_t> launch_colors;  ///< Colour ids by opponent.
    std::vector<std::int32_t> launch_paints;   ///< Paint indexes by opponent; -1 for none.
    std::vector<std::int32_t> seat_paints;     ///< An online race's paint indexes by opponent.
};

PaintWishes paint_wishes(const PaintFacts& facts);

/// The colour id that an event's pool gives each of these opponents: that of the first slot of
/// the car that no earlier opponent took, else of its first slot; -1 (none) for a car the pool
/// lacks. A replay keeps the cars of a drawn field, not the slots they were drawn from.
std::vector<std::uint32_t> pool_colours(const data::Event& event,
                                        const std::vector<std::string>& opponents);

/// The paints of a race's cars, drawn once and cached for the life of the race screen, so that a
/// restart of the same field gets the same paints and a replay repeats its own. Main thread only.
class PaintDraw {
public:
    enum class Source : std::uint8_t { kept, replay, drawn };

    /// One paint a car, the player first. `shared` is drawn from unless the cached draw or a
    /// replay's decides.
    std::vector<std::int32_t> draw(const race::CarColors& colors, const PaintWishes& wishes,
                                   GameRandom& shared);

    /// The next draw repeats the one that began from `seed`.
    void repeat_replay(std::uint32_t seed);
    /// The next draw is the race's own again, whatever replay asked to be repeated.
    void forget_replay() { replay_paint_draw_ = false; }
    /// Whether the next draw repeats a replay's, and the seed it began from.
    bool replay_paint_draw() const { return replay_paint_draw_; }
    std::uint32_t replay_paint_seed() const { return replay_paint_seed_; }

    /// The generator's state at the start of the paints in use, which a recording keeps.
    std::uint32_t paint_seed = 0;
    Source last_source = Source::drawn;

    std::vector<race::PaintEntry> kept_paint_entries;
    std::vector<std::int32_t> kept_paints;
    std::uint32_t kept_paint_seed = GameRandom().state;

private:
    std::uint32_t replay_paint_seed_ = 0;
    bool replay_paint_draw_ = false;
};

/// "kept for this race", "the replay's draw" or "drawn".
const char* paint_source_text(PaintDraw::Source source);

}  // namespace trov::race_screen
