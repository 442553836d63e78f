#pragma once

#include <string>
#include <vector>

namespace trov {

/// A request from outside the lobby to host or join an online session. One may wait at a time,
/// until the lobby takes it. Main thread only.
struct LaunchSession {
    enum class Kind { none, host, join };

    Kind kind = Kind::none;
    std::string code;   ///< the session to join, as typed
    std::string extra;  ///< the relay server to join through; empty for the configured one
    /// The host's public key that an invitation named, as 64 hexadecimal digits; empty for none.
    std::string host_key;
    /// Not the player's own doing (an invitation through rich presence): the lobby asks first.
    bool ask = false;
};

/// Reads "--host" or "--join <code>" at `index`, which is left on the last argument used.
bool read_launch_session(const std::vector<std::string>& args, std::size_t& index,
                         LaunchSession& request);

/// Replaces the waiting request.
void request_launch_session(LaunchSession request);
bool launch_session_requested();
LaunchSession take_launch_session();

}  // namespace trov
