#pragma once

#include <string>

#include "race/hud/data/hud_clocks.h"
#include "race/menus/common/run_kind.h"

namespace trov::race {
struct HudData;
}

namespace trov::race_screen {

class RunMode;

/// What the course title's timing reads of the run that begins.
struct TitleFacts {
    const std::string& course_label;
    float start_speed = 0;  ///< m/s at the start; a rolling start has the short title.
    race::RunKind run_kind = race::RunKind::plain_race;
    bool has_field = false;
    bool has_event = false;  ///< The launch names an event.
};

/// The HUD's two clocks beside the race's own: the course title that fades in at the start of a
/// run and of its replay, and the replay mark. Owned by the race screen; stepped with each tick
/// and read each frame on the main thread.
class HudClocks {
public:
    /// A run or its replay begins, of that kind; a time trial shows no title.
    void start(race::RunKind kind, const TitleFacts& facts);
    /// One tick of both clocks.
    void step();
    /// The title on the HUD while it shows; the countdown and the finish stop its clock in a run
    /// that is driven.
    void show_title(race::HudData& data, const RunMode& mode, bool split_screen,
                    const std::string& course_label);
    /// A replay that has begun drops the run's title.
    void drop_title() { title_ = {}; }
    float replay_mark_alpha() const { return replay_mark_.alpha; }

private:
    static bool long_title(const TitleFacts& facts);

    race::TitleClock title_;
    race::ReplayMarkTimer replay_mark_;
};

}  // namespace trov::race_screen
