#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace trov {
class Ui;
class Vfs;
}  // namespace trov

namespace trov::data {
class CarDatabase;
}

namespace trov::race {
struct HudData;
}

namespace trov::text {
class GameFonts;
}

namespace trov::test {
struct PodRaceStage;
}

namespace trov::race_screen {

class LapEvents;
class Launch;
class Run;
class RunMode;

/// What a pod race reads of the race screen, with the run whose field hands it its notes.
struct PodRun {
    const Run& run;
    const Launch& launch;
    const RunMode& mode;
    const data::CarDatabase& database;
    const Vfs* vfs = nullptr;
    /// The race's own text of that name in the disc's language, else the fallback.
    std::function<std::string(const char* name, const char* fallback)> text;
};

/// The Vexlin edition's pod races: every car must stop in a zone once a lap and sit down, and a
/// player who misses it is disqualified. Owns the intro's messages, each player's disqualification
/// timer and the notice drawn over their view. Owned by the race screen; main thread only.
class PodRace {
public:
    /// The run's event is a pod race of the Vexlin edition.
    static bool is_pod_race(const PodRun& pods);
    /// The zone's prompt for that player (0 first, 1 second): stop and sit, go back, or none.
    static std::int32_t prompt(const PodRun& pods, int player);
    /// Puts that prompt's text on the player's HUD.
    static void show_prompt(race::HudData& data, const PodRun& pods, int player);

    /// The first live frames of a pod race tell the player what to do in the zone; none while
    /// the quick menu is up (`menu_up`).
    void show_intro(const PodRun& pods, LapEvents& lap_events, bool menu_up);
    /// Takes the field's pod notes after a tick and counts the disqualified players' time;
    /// returns the messages for the next tick's event display.
    std::vector<std::string> take_notes(const PodRun& pods, double t);
    /// True, once logged, when the disqualified players' notices have run out and the run ends.
    bool run_over(const PodRun& pods, bool confirm, bool exiting) const;
    /// The notice over each disqualified player's view until it has faded.
    void draw_notices(Ui& ui, const PodRun& pods, text::GameFonts& fonts, bool split,
                      bool horizontal) const;

    /// Seconds since that player's disqualification; -1 while none.
    double sit_timer(int player) const { return sit_timers_[static_cast<std::size_t>(player)]; }
    /// A new run: nobody is disqualified.
    void reset_timers() { sit_timers_ = {-1, -1}; }
    /// A new run tells its intro again.
    void begin_run() { intro_shown_ = false; }

private:
    /// Tests tell the intro without a Vexlin disc's pod race to tell it in.
    friend struct trov::test::PodRaceStage;

    bool disqualified(const Run& run, bool confirm) const;

    bool intro_shown_ = false;
    std::array<double, 2> sit_timers_{-1, -1};
};

}  // namespace trov::race_screen
