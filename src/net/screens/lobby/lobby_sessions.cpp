#include <SDL3/SDL_clipboard.h>

#include <utility>

#include "net/relay/session_codes.h"
#include "net/screens/lobby/online_lobby.h"
#include "net/session/session.h"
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

void OnlineLobby::open_failed(const std::string& prefix, const std::string& error) {
    set_status(prefix + error, true);
}

void OnlineLobby::opened(bool hosting, int row, std::string text) {
    session_opened(hosting);
    to_lobby(row, hosting);
    set_status(std::move(text), false);
    remember();
}

void OnlineLobby::create() {
    std::string error;
    const auto paint = static_cast<std::uint8_t>(roster_paint());
    if (!session_.host_via(server, name, roster_label(), paint, &error)) {
        open_failed("Cannot create a session: ", error);
        return;
    }
    opened_server_ = server;
    opened(true, start_create, {});
}

void OnlineLobby::host() {
    std::string error;
    if (!open_host(port, &error)) {
        open_failed("Cannot host: ", error);
        return;
    }
    opened_server_.clear();
    std::string text = "Hosting on port " + std::to_string(session_.local_port());
    const std::vector<std::string> lan = net::local_addresses();
    if (!lan.empty()) {
        text += " - LAN address " + joined(lan, ", ");
    }
    opened(true, start_host, std::move(text));
}

void OnlineLobby::join_code() {
    std::string error;
    const auto paint = static_cast<std::uint8_t>(roster_paint());
    if (!session_.join_code(server, code, name, roster_label(), paint, &error)) {
        open_failed("Cannot join: ", error);
        return;
    }
    opened_server_ = server;
    const std::string shown = net::format_code(net::normalize_code(code));
    opened(false, start_join_code, "Looking for session " + shown + "...");
}

void OnlineLobby::join() {
    std::string error;
    const auto paint = static_cast<std::uint8_t>(roster_paint());
    if (!session_.join(join_address(address), name, roster_label(), paint, &error)) {
        open_failed("Cannot join: ", error);
        return;
    }
    opened_server_.clear();
    opened(false, start_join_address, "Connecting to " + address + "...");
}

void OnlineLobby::join_through(const std::string& through, const std::string& joined_code) {
    if (update_required()) {
        set_status(update_text(), true);
        open_update_dialog();
        return;
    }
    if (session_.is_open()) {
        session_.close();
    }
    std::string own_server = std::exchange(server, through);
    std::string own_code = std::exchange(code, joined_code);
    join_code();
    server = std::move(own_server);
    code = std::move(own_code);
    remember();
}

void OnlineLobby::leave() {
    session_.close();
    to_start();
    set_status("Left the session", false);
}

std::string OnlineLobby::session_code() const {
    if (session_.hosting()) {
        return session_.code();
    }
    // A join from outside keeps the player's own code in the field; the session knows which
    // code it was reached by.
    if (session_.is_open() && !session_.joined_code().empty()) {
        return net::normalize_code(session_.joined_code());
    }
    return net::normalize_code(code);
}

void OnlineLobby::copy_code() {
    const std::string text = net::format_code(session_code());
    if (text.empty()) {
        return;
    }
    SDL_SetClipboardText(text.c_str());
    set_status("Session code " + text + " copied", false);
}

}  // namespace trov
