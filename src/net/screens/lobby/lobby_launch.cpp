/*
 * Starts or joins sessions on request from outside the menu: launch requests and Discord
 * invitations. lobby_update calls open_launch_session, announce_session and discord_frame each
 * frame, so a request waits until the lobby can take it and a session code can be announced when
 * it arrives. An invitation that arrives during another session is parked in discord_join until
 * update_discord_prompt gets an answer.
 */
#include <cstdio>
#include <utility>

#include "core/log.h"
#include "net/launch/launch_session.h"
#include "net/relay/session_codes.h"
#include "net/screens/lobby/online_lobby.h"
#include "net/session/session.h"
#include "net/socket/address.h"

namespace trov {
namespace {

std::string lan_suffix() {
    const std::vector<std::string> lan = net::local_addresses();
    if (lan.empty()) {
        return {};
    }
    std::string text = " (LAN address ";
    for (std::size_t i = 0; i < lan.size(); ++i) {
        text += (i == 0 ? "" : ", ") + lan[i];
    }
    return text + ")";
}

}  // namespace

void OnlineLobby::open_launch_session() {
    // These checks come before take_launch_session, so a request stays pending while the lobby is
    // busy.
    if (page != 0 || editing || session_.is_open() || !launch_session_requested()) {
        return;
    }
    const LaunchSession request = take_launch_session();
    // The request has already been taken and is not retried. A join code is kept in its field so
    // the player need not enter it again.
    if (update_required() && !server.empty()) {
        open_update_dialog();
        if (request.kind == LaunchSession::Kind::join) {
            code = request.code;
            selected = start_join_code;
        }
        return;
    }
    if (request.kind == LaunchSession::Kind::join) {
        if (!request.extra.empty()) {
            join_through(request.extra, net::normalize_code(request.code));
        } else {
            code = request.code;
            selected = start_join_code;
            join_code();
        }
        return;
    }
    if (request.kind != LaunchSession::Kind::host) {
        return;
    }
    // Set before the session exists; announce_session clears it once the line is printed or the
    // session turns out not to be hosted here.
    announce = true;
    if (!server.empty()) {
        selected = start_create;
        create();
    } else {
        selected = start_host;
        host();
    }
}

void OnlineLobby::announce_session() {
    if (!announce) {
        return;
    }
    if (!session_.is_open() || !session_.hosting()) {
        announce = false;
        return;
    }
    std::string line;
    if (!session_.code().empty()) {
        line = "Session code: " + net::format_code(session_.code());
    } else if (!server.empty()) {
        return;
    } else {
        line = "Hosting on port " + std::to_string(session_.local_port()) + lan_suffix();
    }
    std::printf("%s\n", line.c_str());
    // Output to a pipe is buffered, so without the flush a program reading it might not see the
    // line until much later.
    std::fflush(stdout);
    log_message(LogLevel::info, "Online: %s", line.c_str());
    announce = false;
}

void OnlineLobby::discord_frame() {
    if (discord_join || editing) {
        return;
    }
    const std::optional<std::string> secret = take_discord_join();
    if (!secret || secret->empty()) {
        return;
    }
    DiscordJoin invitation;
    if (!net::parse_join_secret(*secret, invitation.server, invitation.code)) {
        set_status("Discord: that invitation is not for this game", true);
        return;
    }
    if (!session_.is_open()) {
        join_through(invitation.server, invitation.code);
        return;
    }
    // Both codes are normalized, so a difference in formatting alone does not raise the prompt.
    const std::string& current = session_.hosting() ? session_.code() : session_.joined_code();
    if (net::normalize_code(current) == net::normalize_code(invitation.code)) {
        set_status("You're already in that session", false);
        return;
    }
    discord_join = std::move(invitation);
}

void OnlineLobby::update_discord_prompt(MenuInput& input) {
    bool accept = input.was_pressed(PadButton::Cross);
    bool decline = input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle);
    for (const PointerInput::Action& action : std::exchange(pointer.actions, {})) {
        if (action.kind != PointerInput::Action::Kind::tap) {
            continue;
        }
        const HitList::Hit* hit = hits.at(action.x, action.y);
        accept = accept || (hit != nullptr && hit->id == hit_join);
        decline = decline || (hit != nullptr && hit->id == hit_stay);
    }
    if (!accept && !decline) {
        return;
    }
    // Taken out and reset before join_through, so the prompt is gone whatever the join does. If
    // both answers arrive in one frame, accepting wins.
    const DiscordJoin invitation = std::move(*discord_join);
    discord_join.reset();
    input.swallow = true;
    if (accept) {
        join_through(invitation.server, invitation.code);
    } else {
        set_status("Stayed in this session", false);
    }
}

}  // namespace trov
