/*
 * Prints and logs one line telling others how to reach a hosted session. Once armed, frame checks
 * the session on each call; printing the line disarms it, as does finding the session closed or
 * not hosting. Waiting for a relay code leaves it armed, so a later call tries again.
 */
#include "net/screens/lobby/parts/host_announcement.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/log/log.h"
#include "net/relay/session_codes.h"
#include "net/session/session.h"
#include "net/socket/address.h"

namespace trov::lobby {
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

void HostAnnouncement::frame(const net::Session& session, bool through_relay) {
    if (!armed_) {
        return;
    }
    if (!session.is_open() || !session.hosting()) {
        armed_ = false;
        return;
    }
    std::string line;
    if (!session.relay().code().empty()) {
        line = "Session code: " + net::format_code(session.relay().code());
    } else if (through_relay) {
        return;
    } else {
        line = "Hosting on port " + std::to_string(session.local_port()) + lan_suffix();
    }
    std::printf("%s\n", line.c_str());
    // Standard output may be buffered when it is piped, so the flush sends the line out at once.
    std::fflush(stdout);
    log_message(LogLevel::info, "Online: %s", line.c_str());
    armed_ = false;
}

}  // namespace trov::lobby
