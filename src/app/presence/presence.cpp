/*
 * Turns the state of the app into the activity shown to friends, and a friend's join request into
 * a launch of the online screen. Startup and the on/off setting meet in `apply`, which starts or
 * stops the client. From then on `frame` does the work: it takes a waiting join request, and at
 * most once a second gathers the screen's text, the time since the disc was opened and the online
 * session into one activity. The client ignores an activity equal to the last.
 */
#include "app/presence/presence.h"

#include <SDL3/SDL_timer.h>

#include <ctime>

#include "app/app.h"
#include "core/config/game_keys.h"
#include "core/log/log.h"
#include "disc/disc.h"
#include "net/launch/launch_session.h"
#include "net/relay/session_codes.h"
#include "net/session/links/link_keys.h"
#include "net/session/session.h"
#include "net/wire/game_version.h"

namespace trov {
namespace {

constexpr const char* kSeparator = " \u00B7 ";

constexpr int kPartyMax = 16;

std::string open_disc_key(const App& app) {
    return app.disc ? app.disc->info().key : std::string();
}

/// A session's party, which friends can join; a screen's own party numbers stay.
void add_session(platform::DiscordActivity& activity, const net::Session& session,
                 const std::string& code) {
    // A maximum below 1 means the screen gave none: a roster of 3 then shows as 3 of 16, while a
    // screen's own 2 of 4 stays.
    if (activity.party_max < 1) {
        activity.party_size = static_cast<int>(session.roster().size());
        activity.party_max = kPartyMax;
    }
    activity.party_id = "trov-" + code;
    const std::optional<net::PublicKey> key = session.host_key();
    // Carries relay, code and, if there is one, the host's key; `take_join` takes the same three
    // apart again.
    activity.join_secret =
        net::join_secret(session.relay().relay_text(), code, key ? net::key_text(*key) : "");
    activity.public_party = true;
}

/// The code of the session hosted or joined; empty without one.
std::string session_code(const net::Session& session) {
    if (!session.is_open()) {
        return {};
    }
    if (session.hosting()) {
        return session.relay().code();
    }
    // A joined session counts once this player has an id; until then the code is left empty.
    return session.self_id() >= 0 ? session.relay().joined_code() : std::string();
}

}  // namespace

Presence& discord_status() {
    static Presence presence;
    return presence;
}

bool Presence::enabled(const App& app) const {
    return app.config.is_on(config::discord::status);
}

void Presence::set_enabled(App& app, bool on) {
    app.config.set_on(config::discord::status, on);
    app.save_config();
    apply(app);
}

bool Presence::show_join_code(const App& app) const {
    return app.config.is_on(config::discord::join_code);
}

void Presence::set_show_join_code(App& app, bool on) {
    app.config.set_on(config::discord::join_code, on);
    app.save_config();
    // Makes the next frame rebuild the activity, so the code appears or goes without the
    // one-second delay.
    next_send_ = 0;
}

std::string Presence::app_id(const App& app) const {
    return app.config.get_or(config::discord::app_id);
}

void Presence::startup(App& app, bool allowed) {
    available_ = allowed && platform::DiscordPresence::supported();
    apply(app);
}

void Presence::apply(App& app) {
    const std::string id = app_id(app);
    missing_id_ = available_ && enabled(app) && id.empty();
    if (!available_ || !enabled(app) || id.empty()) {
        client_.stop();
        if (missing_id_ && !std::exchange(missing_id_logged_, true)) {
            log_message(LogLevel::info,
                        "Rich presence: no application id is set ([discord] app_id); it stays off");
        }
        return;
    }
    // The shown time starts anew only if the client was stopped; an id changed while it runs keeps
    // the time.
    if (!client_.running()) {
        start_time_ = std::time(nullptr);
        shown_disc_key_ = open_disc_key(app);
    }
    client_.start(id);
    next_send_ = 0;
}

void Presence::frame(App& app, bool at_rest) {
    if (!client_.running()) {
        return;
    }
    // Stands before the throttle below, so a join is not held back by it. Until the screen is at
    // rest and a disc is open, the request stays with the client.
    if (at_rest && app.disc && client_.join_waiting()) {
        take_join(app);
    }
    const double t = static_cast<double>(SDL_GetTicks()) / 1000;
    if (t < next_send_) {
        return;
    }
    next_send_ = t + 1;

    PresenceText text;
    if (!app.screen_presence(text) || text.details.empty()) {
        // Replaces the whole text, so nothing that a declining screen filled in remains.
        text = {.details = "In the menus"};
    }
    // Restarting the time only on a change of disc keeps `start` constant in between, so it does
    // not by itself make each activity a new one.
    if (const std::string key = open_disc_key(app); key != shown_disc_key_) {
        shown_disc_key_ = key;
        start_time_ = std::time(nullptr);
    }
    const net::Session& session = net::online();
    const std::string code = session_code(session);
    if (!code.empty() && show_join_code(app)) {
        add_join_code(text, code);
    }
    platform::DiscordActivity activity = activity_of(text);
    if (!code.empty()) {
        add_session(activity, session, code);
    }
    client_.set(activity);
}

void Presence::take_join(App& app) {
    // Takes the secret out before parsing, so a malformed one is dropped rather than tried again
    // each frame.
    const std::optional<std::string> secret = client_.take_join();
    std::string relay;
    std::string code;
    std::string host_key;
    if (!secret || !net::parse_join_secret(*secret, relay, code, &host_key)) {
        log_message(LogLevel::info,
                    "Rich presence: a join request without a valid code is dropped");
        return;
    }
    request_launch_session({.kind = LaunchSession::Kind::join,
                            .code = code,
                            .extra = relay,
                            .host_key = host_key,
                            .ask = true});
    app.push_screen("online");
}

platform::DiscordActivity Presence::activity_of(const PresenceText& text) const {
    return {.details = text.details,
            .state = text.state,
            .start = start_time_,
            .large_image = "logo",
            .large_text = "Trovale " + net::this_game_version().to_string(),
            .party_size = text.party_size,
            .party_max = text.party_max};
}

void Presence::shutdown() {
    // Waits for the worker, which clears the shown activity first if it is connected.
    client_.stop();
}

std::string Presence::status_text() const {
    if (!platform::DiscordPresence::supported()) {
        return "Not on this device";
    }
    if (missing_id_) {
        return "Off: no application id is set";
    }
    return client_.status();
}

void add_join_code(PresenceText& text, const std::string& code) {
    if (code.empty()) {
        return;
    }
    // `Lobby` becomes `Lobby`, the separator and then the code, while an empty state gets no
    // leading separator.
    if (!text.state.empty()) {
        text.state += kSeparator;
    }
    text.state += "Code " + net::format_code(code);
}

}  // namespace trov
