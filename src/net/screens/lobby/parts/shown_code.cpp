#include "net/screens/lobby/parts/shown_code.h"

#include "net/relay/session_codes.h"
#include "net/session/session.h"

namespace trov::lobby {

std::string shown_code(const net::Session& session, const std::string& typed) {
    if (session.hosting()) {
        return session.relay().code();
    }
    // A join from outside keeps the player's own code in the field; the session knows which
    // code it was reached by.
    if (session.is_open() && !session.relay().joined_code().empty()) {
        return net::normalize_code(session.relay().joined_code());
    }
    return net::normalize_code(typed);
}

}  // namespace trov::lobby
