#pragma once

#include <cstdint>
#include <string>

namespace trov {

namespace net {
struct Event;
}

namespace lobby {

/// What the screen over the lobby does as the session goes: when it opens, each frame's script,
/// each of its events, the race the load event starts, and the lobby rows that are the screen's
/// own. The defaults do nothing; only the screen's rows have none. The screen supplies one that
/// outlives the lobby. Main thread only.
class SessionHooks {
public:
    virtual ~SessionHooks() = default;

    /// A session was created, hosted or joined.
    virtual void session_opened(bool /*hosting*/) {}
    /// Once a frame, before the lobby reads its input.
    virtual void run_script() {}
    /// After the lobby has turned the event into its own state.
    virtual void on_session_event(const net::Event&) {}
    /// Starts the race screen for a load event; false when none started.
    virtual bool start_race(const net::Event&) { return false; }

    /// A row of the screen's own on the lobby page pressed (`press`) or stepped (-1, +1).
    virtual void row_action(std::int32_t value, int step, bool press) = 0;
    /// The host pressed the course row.
    virtual void open_course_page() {}
    /// The host changed the course, the laps or the ghost time.
    virtual void settings_changed() {}
    /// Why the host may not start yet; empty when it may.
    virtual std::string start_problem() { return {}; }
};

}  // namespace lobby
}  // namespace trov
