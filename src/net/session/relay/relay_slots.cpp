/*
 * load either starts the race at once or opens a wait, which host_tick then drives through
 * slot_wait_tick while handle_slot_answer updates or ends it. wait_.waiting decides whether an
 * answer still matters, and slots_held_ records a grant so that release_held gives it back once.
 */
#include <algorithm>

#include "core/log/log.h"
#include "net/session/relay/relay_client.h"

// The link slots of a race through the relay server: how many it needs, the wait for them with
// its answers, and giving them back.

namespace trov::net {
namespace {

constexpr double kSlotAnswerStale = 3000;
constexpr double kSlotRequestRepeat = 1000;
constexpr int kMaxLinkSlots = 120;

}  // namespace

int RelayClient::links_needed() const {
    if (!around_.role.hosting || !around_.relay.set()) {
        return 0;
    }
    int needed = 0;
    for (const auto& conn : around_.links.all()) {
        // A link key other than zero marks a player whose link to the host runs through the relay
        // server.
        if (!conn->peer && conn->player >= 0 && conn->close_at == 0 && conn->link_key != 0) {
            ++needed;
        }
    }
    const auto reported = [](const LinkPairs& pairs, std::uint8_t a, std::uint8_t b) {
        return pairs.contains({a, b}) || pairs.contains({b, a});
    };
    const std::vector<Player>& roster = around_.lobby.roster();
    for (std::size_t i = 0; i < roster.size(); ++i) {
        for (std::size_t j = 0; j < roster.size(); ++j) {
            const std::uint8_t a = roster[i].id;
            const std::uint8_t b = roster[j].id;
            // Takes each pair of clients in one order only and leaves out the host, whose links
            // are counted above.
            if (a >= b || a == kHostId) {
                continue;
            }
            // A pair needs a slot until it reports a direct link. For clients 5, 6 and 7, with 5
            // and 6 direct, 5 and 7 relayed and 6 and 7 unreported, this adds two.
            if (!reported(around_.linked_pairs, a, b) || reported(around_.relayed_pairs, a, b)) {
                ++needed;
            }
        }
    }
    // The cap also keeps the number within the single byte that slot_wait_tick sends.
    return std::min(needed, kMaxLinkSlots);
}

void RelayClient::load() {
    if (!around_.role.hosting) {
        return;
    }
    if (!around_.relay.set() || !registered_ || links_needed() <= 0) {
        around_.race.start_load();
        return;
    }
    if (wait_.waiting) {
        return;
    }
    wait_ = {true, 0, -1};
    wait_start_ = around_.clock();
    // Zero differs from any count that gets this far, so the first slot_wait_tick sends its
    // request at once.
    links_requested_ = 0;
    last_slot_request_ = 0;
    last_slot_answer_ = 0;
    around_.lobby.changed();
    log_message(LogLevel::info, "Online: asking the relay server for %d link slots",
                links_needed());
}

void RelayClient::cancel_wait() {
    if (!around_.role.hosting || !wait_.waiting) {
        return;
    }
    end_wait();
    release_slots();
}

void RelayClient::release_held() {
    if (slots_held_) {
        release_slots();
        slots_held_ = false;
    }
}

void RelayClient::release_slots() {
    if (!around_.relay.set() || !registered_) {
        return;
    }
    send_server(hosted_request(Rv::release_slots));
}

void RelayClient::end_wait() {
    wait_ = {};
    around_.lobby.changed();
}

void RelayClient::handle_slot_answer(Reader& reader) {
    const std::uint8_t status = reader.u8_();
    reader.u8_();
    const std::uint16_t position = reader.u16_();
    const std::uint16_t seconds = reader.u16_();
    if (!reader.ok || !around_.role.hosting) {
        return;
    }
    // Any readable answer, whatever its status, stops slot_wait_tick from starting the race for
    // want of one.
    last_slot_answer_ = around_.clock();
    switch (status) {
    case 0:
        if (wait_.waiting) {
            log_message(LogLevel::info, "Online: the relay server granted the race's link slots");
            end_wait();
            slots_held_ = true;
            around_.race.start_load();
        } else if (!slots_held_) {
            release_slots();
        }
        break;
    case 1:
        if (wait_.waiting) {
            // 0xFFFF on the wire stands for an unknown time, kept as -1.
            const int secs = seconds == 0xFFFF ? -1 : seconds;
            if (wait_.position != position || wait_.seconds != secs) {
                wait_.position = position;
                wait_.seconds = secs;
                around_.lobby.changed();
            }
        }
        break;
    case 2:
        if (wait_.waiting) {
            last_slot_request_ = 0;
        }
        break;
    case 3:
        if (wait_.waiting) {
            const std::string text = reader.str();
            log_message(LogLevel::warning, "Online: relay server: %s", text.c_str());
            end_wait();
            const std::string shown = text.empty() ? "the relay server refused the race" : text;
            around_.events.push_back(text_event(Event::relay_notice, shown));
        }
        break;
    default:
        break;
    }
}

void RelayClient::slot_wait_tick(double t) {
    const int needed = links_needed();
    // Players may leave or link directly during the wait; when no slot is needed any more, the
    // race starts without a grant.
    if (needed == 0) {
        end_wait();
        release_slots();
        around_.race.start_load();
        return;
    }
    if (last_slot_answer_ == 0 && t - wait_start_ > kNoAnswer) {
        log_message(LogLevel::warning,
                    "Online: the relay server does not answer the reservation; starting anyway");
        end_wait();
        around_.race.start_load();
        return;
    }
    // With an answer at 20000 and no change in the count, the request is repeated just after
    // 23000, then about once a second until the server answers.
    const bool stale =
        t - last_slot_answer_ > kSlotAnswerStale && t - last_slot_request_ > kSlotRequestRepeat;
    if (needed != links_requested_ || stale) {
        Writer request = hosted_request(Rv::slot_request);
        request.u8_(static_cast<std::uint8_t>(needed));
        send_server(std::move(request));
        links_requested_ = needed;
        last_slot_request_ = t;
    }
}

}  // namespace trov::net
