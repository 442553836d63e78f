#include "net/session/session.h"

#include "core/log.h"

// Starting and ending a race on the host: through the relay server the load waits for the link
// slots the race needs, and the slots go back with the return to the lobby.

namespace trov::net {

void Session::lobby() {
    if (!role_.hosting) {
        return;
    }
    relay_client_.release_held();
    race_.back_to_lobby();
}

}  // namespace trov::net
