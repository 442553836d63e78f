#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "race/field/field_display.h"
#include "race/screen/analyzer/logger_session.h"

struct SDL_FRect;

namespace trov {
class App;
class Ui;
struct PadState;
}  // namespace trov

namespace trov::race {
class Hud;
}

namespace trov::race_screen {

class AnalyzerSession;
class Cameras;
class HudLayer;
class Launch;
class Playback;
class RaceAudio;
class Run;
class World;
struct HudFrame;
struct RaceSetup;
struct RunMode;

/// What the logger replay reads and moves of the race, and the two things only the screen can
/// do: play a replay again from its start, and run one tick with a given pad.
struct LoggerParts {
    const Launch& launch;
    const RaceSetup& setup;
    const RunMode& mode;
    Run& run;
    Cameras& cameras;
    const World& world;
    RaceAudio& audio;
    HudLayer& hud;
    AnalyzerSession& analyzer;
    Playback& playback;
    /// How the run races its exact race now, which the re-runs start from.
    std::function<race::ExactFieldOptions(App&)> exact_options;
    std::function<bool(App&, const race::Replay&)> restart_replay;
    std::function<void(App&, const PadState&)> tick;
};

/// The race mode "logger" of a menu request: the analyzer page over the replay it plays. Once
/// the replay plays, `begin` builds the page's two tracks; every frame `update` steps the page
/// and moves the replay through track A's lap, seeking and jumping where the page asks; `draw`
/// lays the page and the cars' gauges over the race's picture. Owned by the race screen; main
/// thread only.
class LoggerReplay {
public:
    explicit LoggerReplay(const LoggerParts& parts) : parts_(parts) {}

    /// The launch asks for the logger.
    bool asked() const;
    /// The logger runs: it was asked for and its page has been set up.
    bool running() const { return started_; }

    /// Sets the page up over the replay that has started to play; nothing unless one plays.
    void begin(App& app);
    /// One frame, with the race menus' keys; the page's sounds go to `sounds`. False when the
    /// page is left, and with it the race.
    bool update(App& app, std::uint16_t keys, double dt, std::vector<std::string>& sounds);
    /// The page over the frame, and the gauges of the cars over the race's picture above it.
    void draw(Ui& ui, HudFrame& frame, const SDL_FRect& rect);

    /// Hands the analysis race's record and tables to the fields built while the replay plays.
    void hand_to(race::ExactFieldOptions& options) const;

    LoggerSession session;

private:
    void load_page(const App& app);
    LoggerRequest request(const race::Replay& first) const;
    void carry_out(App& app, const LoggerSeek& seek);
    void seek(App& app, float distance);
    void play_ticks(App& app, double dt);
    void follow_drawn_car(double dt);
    std::uint32_t frame_now() const;
    void settle_camera();
    void draw_gauges(Ui& ui, HudFrame& frame, const SDL_FRect& rect);

    LoggerParts parts_;
    bool started_ = false;
    bool one_gauge_set_ = false;  ///< The disc's edition shows only the player's gauges.
    /// What each car's gauges showed in the last frame, for the pedals' smear.
    std::array<race::CarDisplay, 2> last_shown_{};
};

}  // namespace trov::race_screen
