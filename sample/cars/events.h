#pragma once

#include <array>
#include <string>
#include <vector>

#include "sample/cars/database_writer.h"

namespace trov::sample {

/// How a licence test ends.
enum class LicenceFinish { none = 0, stop_box = 1, split_line = 2, laps = 3 };

struct EventDescription {
    std::string label;
    std::string course = "crestpark";
    std::string race_mode = "RACE_MODE_SINGLE";
    /// In a machine test 1 is 400 m, 2 is 1000 m and 3 is top speed.
    int laps = 3;
    int cars = 6;
    /// Labels of variants: the opponents, or the one car that a test is driven in.
    std::vector<std::string> entries;
    std::string regulation = "-";
    /// Credits, a multiple of 100; the other places get a share of it.
    int first_prize = 0;
    int champion_bonus = 0;  ///< credits for winning the championship, a multiple of 100
    int licence = 0;         ///< the licence needed: 0 none, 1 to 6 for B to R
    int tuning_rule = 0;     ///< 0 any car, 1 race cars, 2 tuned cars, 3 stock cars only
    bool dirt = false;       ///< a dirt race, for which dirt tyres are needed
    int grade = 0;           ///< 5 to 8 earn trophies with their prize money
    std::array<double, 3> medal_seconds{};  ///< gold, silver, bronze
    LicenceFinish finish = LicenceFinish::none;
    bool tyre_wear = false;
    bool catch_up = false;
    bool rolling = false;  ///< the field starts on the move, the player's car too
    /// The computer drivers' throttle, brake and corner speed in per cent; 0 leaves them alone.
    std::array<int, 3> drivers{};
};

/// The variant in which the computer drives a car, and the car's entry in the arcade's list.
std::string opponent_label(const std::string& car);
std::string arcade_label(const std::string& car);
/// `count` opponents: the sample cars in turn, starting after the default one.
std::vector<std::string> field_of(std::size_t count);

const std::vector<EventDescription>& sample_events();

/// The licence tests that an edition's menus offer, in order: the career's tests, or the Vexlin
/// edition's exams.
std::vector<const EventDescription*> licence_tests(bool vexlin);

/// The arcade races at every difficulty that the quick race runs and lends its drivers from.
void add_arcade_levels(std::vector<EventDescription>& events);

void add_event(DatabaseWriter& db, const EventDescription& event);

}  // namespace trov::sample
