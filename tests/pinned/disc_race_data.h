#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/database/car_database.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "sim/race/exact_race.h"

namespace trov::sim::exact {
struct RaceRecord;
}

namespace trov::test {

struct PinnedScenario;

/// What races run on, read from a sample disc as the game reads it: the program, the cars and the
/// courses. Races set up from it point into it, so it must outlive them. One thread uses it.
class DiscRaceData {
public:
    explicit DiscRaceData(const std::string& disc_path);

    const sim::exact::ProgramData& program() const { return *program_; }
    const data::CarDatabase& cars() const { return cars_; }
    std::shared_ptr<const sim::exact::RaceCourse> course(const std::string& name) const;
    /// Of the cars and the course that a race was set up with, as replays know their data by.
    std::uint64_t data_fingerprint(const sim::exact::RaceTerms& terms,
                                   const std::string& course) const;

    /// The race of a scenario, before its countdown: its event, course, mode and start, and as
    /// many cars as it asks for, in the disc's cars in turn, the first one or two players' when
    /// they drive. A time trial races against the first car of `ghost`, a recorded run.
    sim::exact::RaceSetup setup(const PinnedScenario& scenario,
                                const sim::exact::RaceRecord* ghost = nullptr);

private:
    Bytes course_file(const std::string& name) const;
    void add_players(const PinnedScenario& scenario, sim::exact::RaceSetup& setup) const;
    void add_ghost(const sim::exact::RaceRecord* ghost, sim::exact::RaceSetup& setup) const;
    /// The event's rules with the scenario's faster wear and running start.
    void change_rules(const PinnedScenario& scenario, sim::exact::RaceSetup& setup);

    std::shared_ptr<Disc> disc_;
    Vfs vfs_;
    data::CarDatabase cars_;
    std::shared_ptr<const sim::exact::ProgramData> program_;
    /// The race rules of the scenarios that change their event's, by name.
    std::map<std::string, sim::exact::RaceConfig> configs_;
};

}  // namespace trov::test
