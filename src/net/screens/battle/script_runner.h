#pragma once

#include <string>

namespace trov {

class Downloads;
struct OnlineScript;

namespace lobby {
class GameView;
struct Fields;
}  // namespace lobby
namespace net {
class Session;
}

/// The steps of the `TROV_ONLINE` script, once a frame: it opens its session (hosting, through
/// a relay server, by address or by a code, also one read from a code file), writes the host's
/// code to the code file, readies a client once its car has no problem and nothing downloads,
/// loads the race once the host has enough ready players and can race all their cars, or opens
/// the page it names. It does on the session what it may itself; opening a session or a page it
/// hands back. Each step is taken once, except a start that the lobby cancelled before the race
/// loaded, which is made again once everyone is ready. A session that ends before its race loads
/// leaves the script nothing to do: it gives up, so that the run can end as failed. Main thread
/// only.
class ScriptRunner {
public:
    /// What the frame asks of the screen.
    enum class Command { none, create, host, join, join_code, open_page, give_up };

    /// The script is the screen's and outlives the runner.
    explicit ScriptRunner(const OnlineScript& script) : script_(script) {}

    /// One frame: `fields` takes the relay server, address or code the script gives before a
    /// session opens; `page` is the lobby's page.
    Command frame(net::Session& session, lobby::Fields& fields, int page,
                  const Downloads& downloads, lobby::GameView& view);
    /// The screen has started a race of the session: a session that ends after it has raced.
    void race_started() { raced_ = true; }

private:
    Command open_session(lobby::Fields& fields);
    Command in_session(net::Session& session, int page, const Downloads& downloads,
                       lobby::GameView& view);
    /// Notes a race that loaded, and takes back a start that was cancelled before it did.
    void follow_start(const net::Session& session);
    /// Logs, once for each, why a start that everyone is ready for waits.
    void note_hold(const std::string& problem);

    const OnlineScript& script_;
    bool started_ = false;       ///< the script has hosted or joined
    bool opened_ = false;        ///< the session it started has been open
    bool loaded_ = false;        ///< the host has asked the session to load the race
    bool raced_ = false;         ///< a race of the session has loaded
    bool code_written_ = false;  ///< the code file holds the host's code
    bool page_opened_ = false;
    bool given_up_ = false;
    std::string held_by_;  ///< the last reason logged for holding the start
};

}  // namespace trov
