#include "net/session/session.h"

#include "core/log.h"

// Starting and ending a race on the host: through the relay server the load waits for the link
// slots the race needs, and the slots go back with the return to the lobby.

namespace trov::net {

void Session::load() {
    if (!role_.hosting) {
        return;
    }
    if (!relay_.set() || !registered_ || relay_links_needed() <= 0) {
        race_.start_load();
        return;
    }
    if (wait_.waiting) {
        return;
    }
    wait_ = {true, 0, -1};
    wait_start_ = now();
    links_requested_ = 0;
    last_slot_request_ = 0;
    last_slot_answer_ = 0;
    lobby_.changed();
    log_message(LogLevel::info, "Online: asking the relay server for %d link slots",
                relay_links_needed());
}

void Session::cancel_start() {
    if (!role_.hosting || !wait_.waiting) {
        return;
    }
    end_wait();
    release_slots();
}

void Session::lobby() {
    if (!role_.hosting) {
        return;
    }
    if (slots_held_) {
        release_slots();
        slots_held_ = false;
    }
    race_.back_to_lobby();
}

}  // namespace trov::net
