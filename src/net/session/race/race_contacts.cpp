#include <algorithm>
#include <cmath>
#include <string>

#include "core/log/log.h"
#include "net/session/links/messages.h"
#include "net/session/race/race_exchange.h"

// Contacts between cars of different machines, and reports of suspicious driving.

namespace trov::net {
namespace {

constexpr float kMaxImpulse = 60000;
constexpr double kStepsPerSecond = 60;
/// The longest a car's states may be carried forward to a contact's step, however slow its link:
/// beyond a quarter of a second, where it was is no longer known well enough to move a car.
constexpr std::uint32_t kLongestDelaySteps = 15;
constexpr std::size_t kMaxFlagRecords = 50;
/// Contacts of one hitter that its own states give the lie, before it is reported and heard no
/// more on contacts: one could be an odd moment of a real crash, a few in a row are not.
constexpr std::uint32_t kFalseContactsReported = 3;
/// Refusals of a hitter that are logged one by one; the rest are counted.
constexpr std::uint32_t kRefusalsLogged = 3;

Writer contact_msg(std::uint8_t hit_car, std::uint8_t hitter, const Event::Hit& hit) {
    Writer w = begin_message(Msg::contact);
    w.u8_(hit_car);
    w.u8_(hitter);
    w.u32_(hit.step);
    w.f32_(hit.point_x);
    w.f32_(hit.point_z);
    w.f32_(hit.impulse_x);
    w.f32_(hit.impulse_z);
    return w;
}

/// An impulse no crash gives is cut to the longest one that may.
void bound_impulse(Event::Hit& hit) {
    const float length = std::sqrt(hit.impulse_x * hit.impulse_x + hit.impulse_z * hit.impulse_z);
    if (length > kMaxImpulse) {
        const float scale = kMaxImpulse / length;
        hit.impulse_x *= scale;
        hit.impulse_z *= scale;
    }
}

/// A player's id or a CPU car's: a report about any other names no car a race can have.
bool names_a_car(std::uint8_t id) {
    return id < kMaxPlayers || is_cpu_id(id);
}

/// One report's key: the player reported, its kind and who reported it.
std::uint32_t flag_key(const Event& event) {
    return std::uint32_t{event.player} << 16 | std::uint32_t{event.flag} << 8 | event.reporter;
}

}  // namespace

void RaceExchange::send_contact(std::uint8_t other, const Event::Hit& hit, int cpu) {
    if (!sending() || other == role_.self_id) {
        return;
    }
    const int hitter = role_.hosting && is_cpu_id(cpu) ? cpu : role_.self_id;
    Conn* target = nullptr;
    if (role_.hosting) {
        target = links_.client_conn(other);
    } else {
        target = links_.peer_conn(other);
        if (!target) {
            target = links_.host_conn();
        }
    }
    if (target) {
        links_.send_reliable(*target, contact_msg(other, static_cast<std::uint8_t>(hitter), hit));
    }
}

void RaceExchange::handle_contact(const Conn& conn, Reader& reader) {
    const std::uint8_t hit_car = reader.u8_();
    std::uint8_t hitter = reader.u8_();
    Event::Hit hit;
    hit.step = reader.u32_();
    hit.point_x = reader.f32_();
    hit.point_z = reader.f32_();
    hit.impulse_x = reader.f32_();
    hit.impulse_z = reader.f32_();
    if (!reader.ok) {
        return;
    }
    if (role_.hosting && conn.player < 0) {
        return;
    }
    if ((conn.peer || role_.hosting) && conn.player >= 0) {
        hitter = static_cast<std::uint8_t>(conn.player);
    }
    if (!contact_taken(hit_car, hitter, hit)) {
        return;
    }
    if (drives(hit_car)) {
        bound_impulse(hit);
        Event event = event_of(Event::contact, hitter);
        event.other = hit_car;
        event.hit = hit;
        events_.push_back(std::move(event));
        return;
    }
    if (!role_.hosting) {
        return;
    }
    Conn* target = links_.client_conn(hit_car);
    if (target == nullptr || links_.send_unless_waiting(*target, contact_msg(hit_car, hitter, hit),
                                                        kContactKeySize, kMostWaitingContacts)) {
        return;
    }
    if (contacts_cut_.insert(static_cast<std::uint16_t>(hitter << 8 | hit_car)).second) {
        log_message(LogLevel::warning,
                    "Online: player %u's contacts on car %u wait unsent beyond %zu; more are "
                    "dropped",
                    unsigned{hitter}, unsigned{hit_car}, kMostWaitingContacts);
    }
}

bool RaceExchange::contact_taken(std::uint8_t hit_car, std::uint8_t hitter, const Event::Hit& hit) {
    const auto lies = false_contacts_.find(hitter);
    if (lies != false_contacts_.end() && lies->second >= kFalseContactsReported) {
        ++contacts_refused_;
        return false;
    }
    const StateDelays delays{.hitter = state_delay(hitter), .hit_car = state_delay(hit_car)};
    const ContactRefusal why = judge_.judge(hit_car, hitter, hit, delays, clock_());
    if (why == ContactRefusal::none) {
        return true;
    }
    refuse_contact(hit_car, hitter, hit, why);
    return false;
}

void RaceExchange::refuse_contact(std::uint8_t hit_car, std::uint8_t hitter, const Event::Hit& hit,
                                  ContactRefusal why) {
    ++contacts_refused_;
    // A contact that this machine only cannot confirm blames nobody: its states of the hitter
    // lost, the hitter's view of the car hit wrong, or, between two cars of others, states that
    // may be either one's lie. A point off the hitter's own car, where its own states put it,
    // is the hitter's word against itself, whoever drives the car hit.
    if (!proves_false(why)) {
        return;
    }
    const std::uint32_t lies = ++false_contacts_[hitter];
    if (lies <= kRefusalsLogged) {
        const float impulse =
            std::sqrt(hit.impulse_x * hit.impulse_x + hit.impulse_z * hit.impulse_z);
        log_message(LogLevel::warning, "Online: refused %s's contact on %s (%.0f N s): %s",
                    name_of(hitter).c_str(), name_of(hit_car).c_str(), static_cast<double>(impulse),
                    refusal_text(why));
    }
    if (lies == kFalseContactsReported) {
        log_message(LogLevel::warning, "Online: %s's contacts are refused from now on",
                    name_of(hitter).c_str());
        report_flag(hitter, FlagKind::false_contacts, static_cast<float>(lies));
    }
}

std::uint32_t RaceExchange::state_delay(std::uint8_t id) const {
    if (drives(id)) {
        return 0;
    }
    const double one_way_ms = std::max(0.0, link_of_(id).rtt / 2);
    const double steps = std::ceil(one_way_ms / 1000 * kStepsPerSecond);
    return static_cast<std::uint32_t>(std::min<double>(steps, kLongestDelaySteps));
}

bool RaceExchange::drives(std::uint8_t id) const {
    return id == role_.self_id || (role_.hosting && is_cpu_id(id));
}

std::string RaceExchange::name_of(std::uint8_t id) const {
    if (const Player* p = lobby_.player(id)) {
        return p->name;
    }
    const unsigned number = is_cpu_id(id) ? id - kFirstCpuId + 1U : id;
    return (is_cpu_id(id) ? "CPU car " : "player ") + std::to_string(number);
}

void RaceExchange::report_flag(std::uint8_t player_id, FlagKind kind, float value) {
    if (!links_.open()) {
        return;
    }
    if (role_.hosting) {
        if (player_id == kHostId) {
            return;
        }
        Event event = event_of(Event::flag_report, player_id);
        event.flag = static_cast<std::uint8_t>(kind);
        event.value = value;
        event.reporter = kHostId;
        log_flag(event);
        events_.push_back(std::move(event));
        return;
    }
    Conn* host = links_.host_conn();
    if (role_.self_id < 0 || player_id == role_.self_id || !host) {
        return;
    }
    Writer w = begin_message(Msg::flag_report);
    w.u8_(player_id);
    w.u8_(static_cast<std::uint8_t>(kind));
    w.f32_(value);
    links_.send_reliable(*host, w);
}

void RaceExchange::handle_flag_report(const Conn& conn, Reader& reader) {
    const std::uint8_t accused = reader.u8_();
    const std::uint8_t kind = reader.u8_();
    const float value = reader.f32_();
    if (!reader.ok || kind < 1 || kind > kLastFlagKind || accused == conn.player ||
        !names_a_car(accused)) {
        return;
    }
    Event event = event_of(Event::flag_report, accused);
    event.flag = kind;
    event.value = value;
    event.reporter = static_cast<std::uint8_t>(conn.player);
    log_flag(event);
    events_.push_back(std::move(event));
}

void RaceExchange::log_flag(const Event& event) {
    if (!flags_logged_.insert(flag_key(event)).second) {
        return;
    }
    FlagRecord record{event.player, event.reporter,        event.flag,
                      event.value,  name_of(event.player), name_of(event.reporter)};
    log_message(LogLevel::warning, "Online: %s flagged by %s: %s (%.1f)",
                record.player_name.c_str(), record.reporter_name.c_str(),
                std::string(flag_text(static_cast<FlagKind>(event.flag))).c_str(),
                static_cast<double>(event.value));
    flags_.push_back(std::move(record));
    if (flags_.size() > kMaxFlagRecords) {
        flags_.erase(flags_.begin());
    }
}

}  // namespace trov::net
