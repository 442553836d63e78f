#pragma once

#include <string>
#include <vector>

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
};

/// Every course, a six-car race and a full field, a licence test and a machine test, an endurance
/// race with tyre wear, and the PAL disc's rules, each with a scripted drive.
const std::vector<PinnedScenario>& pinned_scenarios();

}  // namespace trov::test
