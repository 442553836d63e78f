/*
 * Reads host and join arguments into a caller's request, and keeps one waiting request in a
 * function-local static. Storing replaces it; taking it leaves Kind::none behind.
 */
#include "net/launch/launch_session.h"

#include <utility>

namespace trov {
namespace {

LaunchSession& pending() {
    static LaunchSession request;
    return request;
}

}  // namespace

bool read_launch_session(const std::vector<std::string>& args, std::size_t& index,
                         LaunchSession& request) {
    if (args[index] == "--host") {
        request = {LaunchSession::Kind::host};
        return true;
    }
    // A "--join" with no argument after it returns false and leaves index and request alone.
    if (args[index] == "--join" && index + 1 < args.size()) {
        request = {LaunchSession::Kind::join, args[++index]};
        return true;
    }
    return false;
}

void request_launch_session(LaunchSession request) {
    pending() = std::move(request);
}

bool launch_session_requested() {
    return pending().kind != LaunchSession::Kind::none;
}

LaunchSession take_launch_session() {
    return std::exchange(pending(), {});
}

}  // namespace trov
