#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SDL3/SDL_rect.h>

#include "race/menus/analyzer/analyzer.h"
#include "race/screen/analyzer/logger_runs.h"
#include "race/screen/results/records/records.h"

struct SDL_Renderer;

namespace trov {
class Vfs;
}

namespace trov::race {
class RaceTrack;
}

namespace trov::text {
class GameFonts;
}

namespace trov::race_screen {

/// What the data logger keeps of one tick of the run.
struct LoggerTick {
    bool lap_started = false;    ///< The player's first lap has just started.
    bool lap_completed = false;  ///< A lap has just been completed, in `lap_time`.
    double lap_time = 0;
    bool live = false;  ///< The player drives: no replay, demonstration or race behind the menus.
    float lap_distance = 0;  ///< Metres into the lap.
    float speed_kmh = 0;
    float throttle = 0;
    float brake = 0;
    float x = 0;
    float z = 0;
};

/// What the analyzer page is loaded with: the disc's page and the course it maps.
struct AnalyzerCourse {
    const Vfs* vfs = nullptr;
    SDL_Renderer* renderer = nullptr;
    text::GameFonts* fonts = nullptr;
    std::string region;       ///< The menu folder's key.
    std::string course_name;  ///< Of the logger's map file.
    const race::RaceTrack* track = nullptr;
    bool speed_mph = false;
    /// The lap of the exact race that a replay plays, which replaces the track's and the map's.
    std::optional<ExactLap> exact_lap;
};

/// The race screen's data logger: the laps it keeps while the player drives, and the analyzer
/// page that compares two of them after the run, opened from the quick menu. The screen hands it
/// what it reads and steps it from its sequences. Main thread only.
class AnalyzerSession {
public:
    /// After each tick: the current lap's samples, and each completed lap.
    void after_tick(const LoggerTick& tick);

    /// Loads the page once, and gives it the course's map, sectors and lap length each time.
    void load(const AnalyzerCourse& course);
    /// The page over the run just driven: its last lap as track A, its best as track B.
    void open_session(const AnalyzerCourse& course, double tick_length,
                      const std::string& car_name);
    /// The page's 1/60 s steps in `dt` with the race menus' keys; the sounds it asks for go to
    /// `sounds`. False when the page is left.
    bool step(std::uint16_t keys, double dt, std::vector<std::string>& sounds);
    void draw(SDL_Renderer* renderer, const SDL_FRect& rect);

    race::Analyzer page;
    LapLogger laps;

private:
    bool loaded_ = false;
    double clock_ = 0;  ///< Time not yet stepped.
};

/// The sector starts of the course's logger map, the marks whose distances the track gives.
std::vector<float> map_sectors(const race::LoggerMap& map, const race::RaceTrack& track);

}  // namespace trov::race_screen
