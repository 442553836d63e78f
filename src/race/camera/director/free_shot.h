#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "race/camera/director/shot_moves.h"

namespace trov {
struct GameRandom;
}

namespace trov::race {

struct ZvrcRecord;
struct ZvrcScript;

/// A car that an avant-garde cut may turn to.
struct FieldCar {
    float distance = 0;  ///< Along the lap.
    std::int32_t lap = 0;
    float speed = 0;  ///< m/s
    std::int32_t mounts = 0;
};

/// The course shot that an avant-garde cut takes out of the script's order: one of any lap
/// variant that has the car in its range with time enough left, away from the last one, and how
/// the camera moves on it. Owned by the replay director. Main thread only.
class FreeShot {
public:
    /// A free shot of `car` with at least `min_time` seconds left: (shot, lap variant). The
    /// script has shots.
    std::optional<std::pair<int, int>> find(const ZvrcScript& script, const FieldCar& car,
                                            float min_time) const;
    /// The first car from `start` round the field with a free shot `length` seconds long, into
    /// `chosen`; `chosen` stays `start` when none has one.
    std::optional<std::pair<int, int>> find_from(const ZvrcScript& script,
                                                 const std::vector<FieldCar>& cars, int start,
                                                 float length, int& chosen) const;
    /// Takes the shot `found`, with its roll, shake, tilt and roll spring drawn from `rng`.
    void take(std::pair<int, int> found, GameRandom& rng);
    /// No tilt, shake or roll spring until the next free shot.
    void clear_moves() { moves_.clear(); }

    /// Where a car `distance` along its lap stands in `shot`'s terms, a lap on once it has gone
    /// round past the shot's start.
    float distance(const ZvrcScript& script, const ZvrcRecord& shot, float distance);
    /// The shot's roll in degrees after `dt` seconds of its spring.
    float step_roll(double dt, bool car_aimed);
    const ShotMoves& moves() const { return moves_; }

private:
    int shot_ = -1;
    int variant_ = 0;            ///< The lap variant of the shot.
    float distance_offset_ = 0;  ///< Laps gone round since the shot was taken.
    ShotMoves moves_;
};

}  // namespace trov::race
