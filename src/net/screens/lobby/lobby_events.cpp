/*
 * Applies what the network session reports to the lobby and keeps ready marks honest. Events are
 * taken in order until the queue is empty or a race load arrives; the others are turned into
 * status texts or a return to the start page and then passed to the hooks. Separate steps reset
 * readiness after a race and withdraw it when a car problem appears.
 */
#include "net/screens/lobby/online_lobby.h"
#include "net/screens/lobby/parts/self_ready.h"

namespace trov {

void OnlineLobby::poll_session() {
    session_.poll();
    while (std::optional<net::Event> event = session_.next_event()) {
        if (!session_event(*event)) {
            // Events behind a load stay queued for a later poll, so they are not handled in the
            // middle of the change to the race.
            break;
        }
    }
}

/// Hands a relay server's update notice on, but only one from the server the player set: a server
/// named by an invitation must not decide what version this game thinks it needs.
bool OnlineLobby::note_notice() {
    const auto& notice = session_.relay().update_notice();
    // Editing the server field after the session was opened also makes the two differ, and the
    // notice is then ignored. The result tells the caller whether to show the update text or the
    // event's own.
    if (!notice || opened_server_.empty() || opened_server_ != fields.server) {
        return false;
    }
    host_.note_update_required(*notice);
    host_.open_update_dialog();
    return true;
}

bool OnlineLobby::session_event(const net::Event& event) {
    switch (event.kind) {
    case net::Event::joined:
        set_status("Joined the session", false);
        break;
    case net::Event::refused:
        status = note_notice() ? host_.update_text() : "The host refused: " + event.text;
        back_to_start();
        break;
    case net::Event::settings_arrived:
        race.course = race.find_course(event.detail, race.course);
        break;
    case net::Event::link_changed:
        if (const net::Player* player = session_.player(event.player)) {
            const net::Link link = session_.link(event.player);
            const char* how = link.direct      ? ": direct connection"
                              : link.via_relay ? ": through the relay server"
                                               : ": relayed through the host";
            set_status(player->name + how, false);
        }
        break;
    case net::Event::load:
        if (hooks_.start_race(event)) {
            begin_race();
        }
        // Returned even when start_race declines, and before on_session_event, so the hooks see a
        // load through start_race alone.
        return false;
    case net::Event::player_left:
        // The player may already be gone from the roster, in which case there is no name to show.
        if (const net::Player* player = session_.player(event.player)) {
            set_status(player->name + " left", false);
        } else {
            set_status("A player left", false);
        }
        break;
    case net::Event::relay_notice:
        note_notice();
        set_status("Relay server: " + event.text, true);
        break;
    case net::Event::disconnected:
        status = note_notice() ? host_.update_text() : "Disconnected: " + event.text;
        back_to_start();
        break;
    default:
        break;
    }
    hooks_.on_session_event(event);
    return true;
}

void OnlineLobby::back_from_race() {
    // The host returns the session to its lobby phase first; then host and client alike drop their
    // own ready mark, so the next race needs a fresh one.
    if (session_.hosting() && session_.phase() != 0) {
        session_.lobby();
    }
    if (session_.is_open()) {
        session_.set_ready(false);
    }
}

void OnlineLobby::readiness_checks() {
    if (session_.is_open() && !session_.hosting() && session_.phase() == 0 &&
        lobby::self_ready(session_)) {
        // A mark given earlier can become wrong when a car or rule changes, so it is checked again
        // while in the lobby. With problems on both sides the remote one is shown, the reverse of
        // start_press.
        std::string problem = view_.remote_problem();
        if (problem.empty()) {
            const std::string own = view_.ready_problem();
            if (!own.empty()) {
                problem = "Your car: " + own;
            }
        }
        if (!problem.empty()) {
            session_.set_ready(false);
            set_status(std::move(problem), true);
        }
    }
    // A start waiting for the relay server holds only while everyone stays ready: if one of three
    // players withdraws, it is cancelled and the host must press start again.
    if (session_.hosting() && session_.relay().wait().waiting && !session_.all_ready()) {
        session_.cancel_start();
        set_status("Start cancelled: not everyone is ready", true);
    }
}

}  // namespace trov
