/*
 * Measures how far the road reaches to both sides of a place by stepping sideways and asking the
 * ground at every step. `road_across` finds the place from a distance along the racing line,
 * settles the material, walks outwards until road or a wall ends the way, and then trims the side
 * that faces the pit lane. `older_road_span` takes a finished placement and uses the same walk
 * with the ground test alone. Both leave a section of zero width when the place itself is off the
 * road.
 */
#include "sim/race/start/road_across.h"

#include "sim/car/arithmetic.h"
#include "sim/race/start/walls.h"

namespace trov::sim::exact {
namespace {

constexpr F kStep = kHalf;
constexpr F kReach{25};
constexpr F kMaterialSearch{6};
constexpr F kPitLineApart{2};

/// Walks to both sides from `base` for as long as `usable` says that an offset is.
template <typename Usable>
void measure(Across& across, F base, Usable usable) {
    // Gives the last offset that passed, so a side whose first step fails stays at `base`, which
    // is not tested itself. From base 0 with ground usable up to 3.2, the steps 0.5 to 3.0 pass,
    // 3.5 fails, and the result is 3.0.
    const auto walk = [&](bool leftward) {
        F last = base;
        for (F away = kStep; away <= kReach; away += kStep) {
            const F offset = base + negated_if(leftward, away);
            if (!usable(offset)) {
                break;
            }
            last = offset;
        }
        return last;
    };
    across.left = walk(true);
    across.right = walk(false);
}

Across section_at(const StartRace& race, const Placement& place, PlanePoint middle) {
    const Ground ground = ground_near(race, place, middle);
    return {place, kZero, kZero, ground.material, ground.miss != 0};
}

/// The racing line may touch a kerb. Gives the nearest offset with the wanted material, or 0.
F find_material(const StartRace& race, Across& across, std::uint8_t material) {
    const PlaneFrame frame(across);
    // The material is compared before any ground is asked for, so a section that already has the
    // wanted one gives 0 at once. At equal distance the positive side wins. When nothing is found,
    // the section keeps its own material.
    for (F away = kStep; across.material != material && away <= kMaterialSearch; away += kStep) {
        for (const F offset : {away, -away}) {
            if (is_road_of(ground_near(race, across, frame.beside(offset)), material)) {
                across.material = material;
                return offset;
            }
        }
    }
    return kZero;
}

/// Where the pit lane's line runs apart, the road ends half way to it.
void keep_off_pit_lane(const StartRace& race, F distance, Across& across) {
    Placement pits;
    if (race.ai_course->resolve(line::pit_lane) != line::pit_lane ||
        !line_position(race, line::pit_lane, distance, pits)) {
        return;
    }
    // The limit applies to the halved offset, so the pit line must lie more than 4 away to count.
    // At +10 the edge is 5 and cuts a right side of 8 down to 5; at +3 the edge is 1.5 and changes
    // nothing.
    const F edge = PlaneFrame(across).side_of({pits.x, pits.y}) * kHalf;
    if (edge > kPitLineApart && edge < across.right) {
        across.right = edge;
    } else if (edge < -kPitLineApart && edge > across.left) {
        across.left = edge;
    }
}

}  // namespace

F Across::fraction_at(F offset) const {
    // A section no wider than 1 counts as its own middle, which also keeps a zero width out of the
    // division. From -4 to 6, offset 3.5 gives 7.5 / 10 = 0.75.
    return width() > kOne ? clamp_unit((offset - left) / width()) : kHalf;
}

bool road_across(const StartRace& race, F distance, std::uint8_t material, Across& across) {
    Placement place;
    if (!line_position(race, line::racing, distance, place)) {
        return false;
    }
    const PlaneFrame frame(place);
    // `across` is written only once the line is found, so it stays untouched when the result is
    // false. A true result can still be off the road, which callers must read from `off_road`.
    across = section_at(race, place, frame.beside(kZero));
    if (across.off_road) {
        return true;
    }
    const F base = find_material(race, across, material);
    const Walls walls(race, place.x, place.y, kReach, place.segment);
    measure(across, base, [&](F offset) {
        const PlanePoint point = frame.beside(offset);
        // The way is checked from the racing line, not from `base`, so a wall between the two ends
        // the walk as well.
        return is_road_of(ground_near(race, place, point), across.material) &&
               !walls.between(frame.origin(), point);
    });
    keep_off_pit_lane(race, distance, across);
    return true;
}

Across older_road_span(const StartRace& race, const Placement& place) {
    const PlaneFrame frame(place);
    Across across = section_at(race, place, frame.origin());
    if (!across.off_road) {
        measure(across, kZero, [&](F offset) {
            const PlanePoint point{frame.x + frame.cos * offset, frame.y + frame.sin * offset};
            return is_road_of(ground_near(race, place, point), across.material);
        });
    }
    return across;
}

}  // namespace trov::sim::exact
