#pragma once

#include <memory>
#include <string>

#include "data/car_database.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "sim/race/exact_race.h"

namespace trov::test {

struct PinnedScenario;

/// What races run on, read from a sample disc as the game reads it: the program, the cars and the
/// courses. Races set up from it point into it, so it must outlive them.
class DiscRaceData {
public:
    explicit DiscRaceData(const std::string& disc_path);

    const sim::exact::ProgramData& program() const { return *program_; }
    const data::CarDatabase& cars() const { return cars_; }
    std::shared_ptr<const sim::exact::RaceCourse> course(const std::string& name) const;
    /// Of the cars and the course that a race was set up with, as replays know their data by.
    std::uint64_t data_fingerprint(const sim::exact::RaceTerms& terms,
                                   const std::string& course) const;

    /// The race of a scenario, before its countdown: its event and course, and as many cars as it
    /// asks for, in the disc's cars in turn, the first one a player's when it drives.
    sim::exact::RaceSetup setup(const PinnedScenario& scenario) const;

private:
    Bytes course_file(const std::string& name) const;

    std::shared_ptr<Disc> disc_;
    Vfs vfs_;
    data::CarDatabase cars_;
    std::shared_ptr<const sim::exact::ProgramData> program_;
};

}  // namespace trov::test
