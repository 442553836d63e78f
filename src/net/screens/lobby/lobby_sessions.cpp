/*
 * Opens, joins and leaves sessions for the lobby, whether the request comes from the start page,
 * the launch command or a Discord invitation. The four ways in share one shape: ask `session_` to
 * open, show the error and stay put if it refuses, otherwise record the relay server and finish in
 * `opened`. Requests that bring their own server pass through `join_through`, which lends their
 * values to `fields` for one `join_code` call.
 */
#include <SDL3/SDL_clipboard.h>

#include <utility>

#include "net/launch/launch_session.h"
#include "net/relay/session_codes.h"
#include "net/screens/lobby/online_lobby.h"
#include "net/screens/lobby/parts/shown_code.h"
#include "net/session/links/link_keys.h"
#include "net/socket/address.h"

namespace trov {
namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view between) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += between;
        }
        text += part;
    }
    return text;
}

}  // namespace

// Common end of every successful open. The hook runs before `to_lobby`, which asks the view for
// its layout, so anything the screen prepares in the hook is in place by then.
void OnlineLobby::opened(bool hosting, int row, std::string text) {
    hooks_.session_opened(hosting);
    to_lobby(row, hosting);
    set_status(std::move(text), false);
    remember();
}

void OnlineLobby::create() {
    std::string error;
    const auto paint = static_cast<std::uint8_t>(view_.roster_paint());
    if (!session_.host_via(fields.server, fields.name, view_.roster_label(), paint, &error)) {
        set_status("Cannot create a session: " + error, true);
        return;
    }
    // Set only once the session is open; a refused attempt leaves the earlier value alone.
    opened_server_ = fields.server;
    opened(true, lobby::start_create, {});
}

void OnlineLobby::host() {
    std::string error;
    const auto paint = static_cast<std::uint8_t>(view_.roster_paint());
    if (!session_.host(port, fields.name, view_.roster_label(), paint, &error)) {
        set_status("Cannot host: " + error, true);
        return;
    }
    // Hosting by address uses no relay server, so a name left from an earlier session must not
    // stay here.
    opened_server_.clear();
    std::string text = "Hosting on port " + std::to_string(session_.local_port());
    const std::vector<std::string> lan = net::local_addresses();
    if (!lan.empty()) {
        text += " - LAN address " + joined(lan, ", ");
    }
    opened(true, lobby::start_host, std::move(text));
}

void OnlineLobby::join_code(const std::string& host_key) {
    std::string error;
    const auto paint = static_cast<std::uint8_t>(view_.roster_paint());
    if (!session_.join_code(fields.server, fields.code, fields.name, view_.roster_label(), paint,
                            &error, net::key_from_text(host_key))) {
        set_status("Cannot join: " + error, true);
        return;
    }
    opened_server_ = fields.server;
    // Only the status text gets the tidied form; `fields.code` keeps what was typed.
    const std::string shown = net::format_code(net::normalize_code(fields.code));
    opened(false, lobby::start_join_code, "Looking for session " + shown + "...");
}

void OnlineLobby::join() {
    std::string error;
    const auto paint = static_cast<std::uint8_t>(view_.roster_paint());
    if (!session_.join(fields.address, fields.name, view_.roster_label(), paint, &error)) {
        set_status("Cannot join: " + error, true);
        return;
    }
    opened_server_.clear();
    opened(false, lobby::start_join_address, "Connecting to " + fields.address + "...");
}

void OnlineLobby::join_through(const std::string& through, const std::string& joined_code,
                               const std::string& host_key) {
    // `join_code` opens the same `session_`, so the current one has to end first.
    if (session_.is_open()) {
        session_.close();
    }
    // The player's own server and code are set aside while `join_code` reads the borrowed ones
    // from `fields`. `opened_server_` is copied in that time, so it goes on naming the borrowed
    // server afterwards.
    std::string own_server = std::exchange(fields.server, through);
    std::string own_code = std::exchange(fields.code, joined_code);
    join_code(host_key);
    fields.server = std::move(own_server);
    fields.code = std::move(own_code);
    // `opened` has already saved the borrowed values. With own server A and an invitation to B,
    // the configuration holds B after `join_code` and A again after this second save.
    remember();
}

void OnlineLobby::leave() {
    session_.close();
    to_start();
    set_status("Left the session", false);
}

void OnlineLobby::copy_code() {
    const std::string text = net::format_code(lobby::shown_code(session_, fields.code));
    // With no code to show, the clipboard and the status stay as they were.
    if (text.empty()) {
        return;
    }
    SDL_SetClipboardText(text.c_str());
    set_status("Session code " + text + " copied", false);
}

void OnlineLobby::open_launch_session() {
    // All tests come before `take_launch_session`, so a request is left where it is while the
    // player is typing, on another page or in a session.
    if (page != 0 || editor.editing() || session_.is_open() || !launch_session_requested()) {
        return;
    }
    const LaunchSession request = take_launch_session();
    const bool joining = request.kind == LaunchSession::Kind::join;
    // Asking takes precedence over joining at once, even when the request names a server. The flag
    // is false because the guard above has ruled out an open session.
    if (joining && request.ask) {
        invitation.ask({.server = request.extra,
                        .code = net::normalize_code(request.code),
                        .host_key = request.host_key},
                       false);
    } else if (joining && !request.extra.empty()) {
        join_through(request.extra, net::normalize_code(request.code), request.host_key);
    } else if (joining) {
        // Without a server of its own the request uses the saved one, and its code replaces the
        // saved code. The row is selected first, so after a failed join the player stands on the
        // row that tries again.
        fields.code = request.code;
        selected = lobby::start_join_code;
        join_code();
    } else if (request.kind == LaunchSession::Kind::host) {
        announcement.arm();
        selected = fields.server.empty() ? lobby::start_host : lobby::start_create;
        if (fields.server.empty()) {
            host();
        } else {
            create();
        }
    }
}

void OnlineLobby::discord_frame() {
    // The secret is not taken while a prompt waits or a field is being edited, so it neither
    // replaces the question nor interrupts typing.
    if (invitation.waiting() || editor.editing()) {
        return;
    }
    const std::optional<std::string> secret = host_.take_discord_join();
    if (!secret || secret->empty()) {
        return;
    }
    const lobby::Invitation::Offer offer = invitation.consider(*secret, session_);
    using Kind = lobby::Invitation::Offer::Kind;
    // `asking` needs no branch: `consider` has already stored the invitation, and the prompt is
    // waiting.
    if (offer.kind == Kind::not_ours) {
        set_status("Discord: that invitation is not for this game", true);
    } else if (offer.kind == Kind::already_there) {
        set_status("You're already in that session", false);
    }
}

void OnlineLobby::update_discord_prompt(MenuInput& input) {
    const std::optional<bool> accept = invitation.answer(input, pointer, hits);
    if (!accept) {
        return;
    }
    // Taken for either answer, since this is also what ends the prompt; a refusal simply drops the
    // result.
    const lobby::Invitation::Join join = invitation.take();
    if (*accept) {
        join_through(join.server, join.code, join.host_key);
    } else {
        set_status("Stayed in this session", false);
    }
}

}  // namespace trov
