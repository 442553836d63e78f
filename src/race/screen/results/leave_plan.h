#pragma once

namespace trov::race_screen {

/// How the race screen stands when the player leaves it.
struct LeaveFacts {
    bool free_session = false;
    bool online = false;
    bool finished = false;
    bool from_menu = false;
    bool from_theater = false;
    bool replay_playing = false;
    bool result_latched = false;
    bool licence = false;
};

/// What leaving does, in this order.
struct LeavePlan {
    bool end_free_run = false;  ///< The free session's end does all of it.
    bool retire = false;        ///< An online race left before the finish.
    bool silence = true;        ///< Sounds, music and reverb stop.
    bool log_perf = false;
    bool latch = false;           ///< `latch_result` before posting.
    bool post = false;            ///< The result goes to the menus' mailbox.
    bool no_result_note = false;  ///< "Race: no result posted (left from a replay)".
    bool to_select = false;       ///< Back to the screen's own selection page instead of popping.
    bool pop = false;
};

LeavePlan plan_leave(const LeaveFacts& facts);

/// Whether a run's result may be latched now: never while something only plays back.
constexpr bool may_latch(bool replay_playing, bool demo_playing, bool preview_running,
                         bool already_latched) {
    return !replay_playing && !demo_playing && !preview_running && !already_latched;
}

}  // namespace trov::race_screen
