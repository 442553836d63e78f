#pragma once

#include "race/screen/launch/run.h"

namespace trov {
class App;
}

namespace trov::race_screen {

class CarCondition;
class CarUpkeep;
class Drivers;
class Ghosts;
class Launch;
class LoggerReplay;
class OnlineRace;
class World;
class DemoDrive;
struct RaceSetup;
class RunMode;

/// The parts of the race that a run's field is built from: the launch and what is raced, the
/// player's controls and car, what plays back or drives beside the player, and the online layer
/// that seats an online race.
struct FieldSources {
    Launch& launch;
    const RunMode& mode;
    RaceSetup& setup;
    const Drivers& drivers;
    const CarCondition& condition;
    const CarUpkeep& upkeep;
    const DemoDrive& demo;
    const Ghosts& ghosts;
    Run& run;
    World& world;
    OnlineRace& online;
    /// The data logger, whose analysis race every field of its replay joins; may be null.
    const LoggerReplay* logger = nullptr;
};

/// What the next field of the run is built with, now. The request's callbacks read `race` and
/// `app`, which outlive the build. Main thread only.
FieldRequest field_request(App& app, const FieldSources& race);

}  // namespace trov::race_screen
