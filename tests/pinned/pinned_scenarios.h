#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "sim/build/mode_rules.h"
#include "sim/race/flow/race_flow.h"
#include "tests/pinned/race_sightings.h"

namespace trov::test {

/// One pinned race: where and how it runs. Its record, trace and summary live under
/// tests/pinned/races/ by its name.
struct PinnedScenario {
    std::string name;
    std::string disc;  ///< "sample.iso" or "sample-pal.iso", in the build's discs folder
    std::string event;
    std::string course;
    int cars = 6;
    int seconds = 40;
    /// The first car is a player's, driven by a steady script along the racing line at this
    /// speed in m/s; 0 leaves every car to the program's drivers.
    float driven = 0;
    sim::exact::Conductor mode = sim::exact::Conductor::single_player;
    std::int32_t start = sim::exact::kStartAfterFourSeconds;
    /// A split screen's second player, the second car, is driven by the script at this speed.
    float second_driven = 0;
    /// A time trial races the ghost of an earlier run of the same race, driven at this speed.
    float ghost_driven = 0;
    /// The first car starts from the back of the grid.
    bool from_the_back = false;
    /// The first car's script steers for the car ahead of it, when one is near.
    bool rams = false;
    /// The first car's script aims this many metres to the side of the racing line, to the left of
    /// its way in the course's plane (x turned toward y), to the right when negative; far enough
    /// out, the car scrapes along the barrier.
    float beside_line = 0;
    /// Who drives the player's car, a `PlayerDrive`: the computer's driving it spreads the field's
    /// computer drivers at the start.
    std::uint8_t player_driver = sim::exact::kPlayerDrives;
    /// Tyres wear this many times faster than the event has them; 0 leaves them as they are.
    int wear_x = 0;
    /// The first car is the disc's car of this number, and the field takes the others in turn.
    int first_car = 0;
    /// A running start at this speed in km/h instead of the event's start, from `start_metres`
    /// before the line; 0 keeps the event's own. The Vexlin edition's programs start such a race
    /// flying, each car at a speed and distance of its own; the main game's run up to the line.
    int run_up_kmh = 0;
    int start_metres = 0;
    /// What the race must be seen to do, so that it still pins what it is named for.
    RaceSightings shows;
};

/// Every course, a six-car race and a full field, a licence test and a machine test, an endurance
/// race with tyre wear, the PAL disc's rules, a split screen, a time trial against a ghost, pit
/// stops, heavy contact and a rolling start, each with a scripted drive, and the Vexlin edition's
/// rules, whose tyres throw up the park's fallen leaves. Then what those meet too seldom: running
/// and flying starts at other speeds, a long slide along a barrier, contact that lasts, the
/// player in every sample car, a field that mixes the cars otherwise, and pit stops of the whole
/// field, every car at its own box.
const std::vector<PinnedScenario>& pinned_scenarios();

/// Test output names a scenario by its name.
inline void PrintTo(const PinnedScenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

}  // namespace trov::test
