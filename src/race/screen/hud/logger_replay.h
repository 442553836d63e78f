#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "race/field/field_display.h"
#include "race/screen/analyzer/analyzer_session.h"
#include "race/screen/analyzer/logger_session.h"

struct SDL_FRect;
struct SDL_Renderer;

namespace trov {
class App;
class Ui;
}  // namespace trov

namespace trov::race {
class Hud;
}

namespace trov::test {
struct LoggerStage;
}

namespace trov::race_screen {

class HudLayer;
class Launch;
class RaceAudio;
class Run;
class World;
struct Cameras;
struct HudFrame;
struct RaceSetup;
class RunMode;

/// What the logger reads and moves of the race.
struct LoggerParts {
    const Launch& launch;
    const RaceSetup& setup;
    /// The run's mode, whose recording the page moves through as it seeks.
    RunMode& mode;
    Run& run;
    Cameras& cameras;
    const World& world;
    RaceAudio& audio;
    HudLayer& hud;
};

/// What the logger asks of the race screen, which alone can play a replay again and run a tick:
/// the screen carries out `action` and asks `LoggerReplay::next` what follows, until the frame is
/// `done`. Only `update` hands back `leave`.
struct LoggerStep {
    enum class Action : std::uint8_t {
        done,     ///< Nothing more this frame.
        restart,  ///< The replay that plays starts again from its first tick.
        tick,     ///< One tick of the race with nobody at the pad.
        leave,    ///< The page is left, and with it the race.
    };
    Action action = Action::done;
};

/// The race screen's data logger: the laps it keeps while the player drives, the analyzer page
/// that the quick menu opens over them, and the race mode "logger" of a menu request, the page
/// over the replay it plays. Once that replay plays, `begin` builds the page's two tracks; every
/// frame `update` steps the page and hands back what moves the replay through track A's lap,
/// seeking and jumping where the page asks; `draw` lays the page and the cars' gauges over the
/// race's picture. Owned by the race screen; main thread only.
class LoggerReplay {
public:
    explicit LoggerReplay(const LoggerParts& parts) : parts_(parts) {}

    /// The launch asks for the logger.
    bool asked() const;
    /// The logger runs: it was asked for and its page has been set up.
    bool running() const { return started_; }

    /// Sets the page up over the replay that has started to play, whose re-runs start from
    /// `options`, the exact race that the run races now, and hands back the first step of its
    /// first seek; nothing unless a replay plays.
    LoggerStep begin(App& app, const race::ExactFieldOptions& options);
    /// One frame, with the race menus' keys; the page's sounds go to `sounds`. The first step of
    /// the frame, `leave` when the page is left.
    LoggerStep update(App& app, std::uint16_t keys, double dt, std::vector<std::string>& sounds);
    /// What follows once the screen has carried out the last step.
    LoggerStep next(App& app);
    /// The page over the frame, and the gauges of the cars over the race's picture above it.
    void draw(Ui& ui, HudFrame& frame, const SDL_FRect& rect);

    /// Hands the analysis race's record and tables to the fields built while the replay plays.
    void hand_to(race::ExactFieldOptions& options) const;

    /// After each tick the player drives: the lap's samples, and each completed lap.
    void after_tick(const LoggerTick& tick) { analyzer_.after_tick(tick); }
    /// The page over the run just driven, as the quick menu opens it.
    void open_run_page(const App& app);
    /// A frame of the page over the run just driven; false when it is left.
    bool step_run_page(std::uint16_t keys, double dt, std::vector<std::string>& sounds) {
        return analyzer_.step(keys, dt, sounds);
    }
    void draw_run_page(SDL_Renderer* renderer, const SDL_FRect& rect) {
        analyzer_.draw(renderer, rect);
    }

    /// The analyzer page that the logger shows.
    const race::Analyzer& page() const { return analyzer_.page; }
    /// The lap that the logger replays, and its analysis race.
    const LoggerSession& session() const { return session_; }

private:
    friend struct trov::test::LoggerStage;

    /// What is left of the frame's work while the screen carries out its steps.
    struct Frame {
        /// The seek under way, its restart still due while `restart` holds.
        std::optional<LoggerSeek> seek;
        bool presses_due = false;  ///< The page's camera presses, then the play ticks.
        int ticks_left = 0;        ///< Play ticks still to run.
        bool end_due = false;      ///< The drawn car, the camera and the cursor follow.
        double dt = 0;
    };

    void load_page(const App& app);
    LoggerRequest request(const race::Replay& first) const;
    void begin_seek(float distance);
    /// The seek's next step; none once it is over.
    std::optional<LoggerStep> seek_step(App& app);
    /// The page's camera presses, and the ticks that play the frame.
    void start_play();
    void end_frame(App& app);
    void follow_drawn_car(double dt);
    std::uint32_t frame_now() const;
    void settle_camera();
    void draw_gauges(Ui& ui, HudFrame& frame, const SDL_FRect& rect);

    LoggerParts parts_;
    AnalyzerSession analyzer_;
    LoggerSession session_;
    Frame frame_;
    bool started_ = false;
    bool one_gauge_set_ = false;  ///< The disc's edition shows only the player's gauges.
    /// What each car's gauges showed in the last frame, for the pedals' smear.
    std::array<race::CarDisplay, 2> last_shown_{};
};

}  // namespace trov::race_screen
