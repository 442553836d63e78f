#pragma once

#include <string>
#include <string_view>

namespace trov {

/// Whether a release address from outside may be stored and opened: it begins with "https://" or
/// "http://" and holds no space, control byte or DEL, any of which could break a line of
/// config.ini or change what the browser is handed.
bool is_web_address(std::string_view address);

/// The host of a web address, in lower case and without its port; empty when the address names
/// none or names one behind a user part ("https://a.example@b.example/"), which a reader would
/// take for the first.
std::string web_host(std::string_view address);

/// The host of a relay server as the player typed it ("relay.example", "relay.example:47631",
/// "[2001:db8::1]:47631"), in lower case and without its port.
std::string server_host(std::string_view server);

/// Whether a release address may be shown and opened: a web address on `trusted_host`, the host
/// the player configured. Anything else the server (or a datagram spoofed from it) says is left
/// out, so that no one but that host can put a link in front of the player.
bool is_release_link(std::string_view address, std::string_view trusted_host);

}  // namespace trov
