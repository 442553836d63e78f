// What the session reports during an online race: a lost connection, the others' contacts,
// warnings about suspicious driving, the start, finishes, players who leave, and the way back to
// the lobby.

#include <cmath>

#include "core/log/log.h"
#include "net/session/session.h"
#include "race/screen/online/online_race.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

/// A contact that this machine saw itself within this window is not applied a second time.
constexpr double kSameContactSeconds = 0.2;

// Size of the impulse in the x-z plane, used only for the log lines; the impulse itself is applied
// by components.
float impulse_of(const net::Event::Hit& hit) {
    return std::sqrt(hit.impulse_x * hit.impulse_x + hit.impulse_z * hit.impulse_z);
}

/// The hitter and the car hit are solid and present, so a contact between them can happen.
bool solid(const race::RaceField& field, int slot) {
    // Judges a single slot. The range test comes first, so the ghost and retired queries are never
    // made for a slot that the field lacks.
    return slot >= 0 && slot < field.opponents().count() && !field.online().ghost(slot) &&
           !field.online().retired(slot);
}

}  // namespace

// Sorts one session event to its handler. What the screen must show or do goes out through `news`,
// while lasting changes go into `state_` or the field. Kinds not listed are ignored.
void OnlineRace::handle(const OnlineRun& run, const net::Event& event, OnlineNews& news) {
    switch (event.kind) {
    case net::Event::refused:
    case net::Event::disconnected:
        lose_connection(run, event, news);
        return;
    case net::Event::contact:
        handle_contact(run, event);
        return;
    case net::Event::flag_report:
        news.toasts.push_back(flag_warning(event));
        return;
    case net::Event::go:
        // The start time is stored in any phase, but only a race still waiting or counting down
        // moves to phase 2. One already running at phase 0 is not sent back to the countdown.
        state_.go_ms = event.start;
        if (state_.sync_phase != 0) {
            state_.sync_phase = 2;
        }
        return;
    case net::Event::finished:
        handle_finish(run, event);
        return;
    case net::Event::player_left:
        // A negative index means that the player drives no slot here, so nothing is retired and no
        // toast appears.
        if (const int slot = net_index(event.player); slot >= 0) {
            retire(run.field, slot, news);
            news.toasts.push_back(state_.slot_names[static_cast<std::size_t>(slot)] +
                                  " left the race");
        }
        return;
    case net::Event::back_to_lobby:
        state_.leave_requested = true;
        news.leave = true;
        return;
    default:
        return;
    }
}

void OnlineRace::lose_connection(const OnlineRun& run, const net::Event& event, OnlineNews& news) {
    state_.solo = true;
    for (std::size_t slot = 0; slot < state_.net_ids.size(); ++slot) {
        // CPU cars simulated on this machine need no connection and race on; every other slot
        // would get no more updates and is retired.
        if (!state_.local_cpu[slot]) {
            retire(run.field, static_cast<int>(slot), news);
        }
    }
    // Nobody is left to wait for: the race starts at once on the frame clock.
    state_.sync_phase = 0;
    news.toasts.push_back("Connection lost: " + event.text);
}

std::string OnlineRace::flag_warning(const net::Event& event) const {
    const auto name = [this](std::uint8_t id) {
        // The id may no longer belong to a known player, so a null result becomes "?" and the
        // warning is still shown.
        const net::Player* player = session_->player(id);
        return player != nullptr ? player->name : std::string("?");
    };
    const std::string_view text = net::flag_text(static_cast<net::FlagKind>(event.flag));
    return "Warning: " + name(event.player) + " " + std::string(text) + " (seen by " +
           name(event.reporter) + ")";
}

void OnlineRace::handle_finish(const OnlineRun& run, const net::Event& event) {
    const int slot = net_index(event.player);
    if (slot < 0 || run.field == nullptr) {
        return;
    }
    const std::string& name = state_.slot_names[static_cast<std::size_t>(slot)];
    // `least_finish_time` gives 0 when the track, laps or top speed are unknown, which lets any
    // time from 0 up through. For 2 laps of 5000 m and a top speed of 60 m/s it is 0.75 * 10000 /
    // (60 * 1.15 + 4), about 102.7 s: a report of 95 s is refused and flagged, one of 110 s goes
    // on.
    if (const double least = least_finish_time(run, slot); event.total < least) {
        log_message(LogLevel::warning,
                    "Online: %s's finish in %.3f s refused: its car needs %.3f s for the race",
                    name.c_str(), event.total, least);
        report_flag(slot, static_cast<std::uint8_t>(net::FlagKind::finish_unseen),
                    static_cast<float>(event.total));
        return;
    }
    // It stands in the results once this machine has seen the car finish then.
    std::vector<double>& times = state_.finish_times;
    // The table may still be shorter than the slot list. New entries get -1, meaning no report,
    // because 0 or more counts as a finish waiting for its check.
    if (times.size() < state_.net_ids.size()) {
        times.resize(state_.net_ids.size(), -1);
    }
    // Only parked here: `check_finish` later either passes it to the field or drops it, and sets
    // the entry back to -1. Until then `watch_shadows` leaves the slot alone.
    times[static_cast<std::size_t>(slot)] = event.total;
    log_message(LogLevel::info, "Online: %s finished in %.3f s", name.c_str(), event.total);
}

void OnlineRace::handle_contact(const OnlineRun& run, const net::Event& event) {
    const int hitter = net_index(event.player);
    race::RaceField* field = run.field;
    if (field == nullptr || hitter < 0) {
        return;
    }
    const double now = field->race_time();
    // Noted before the checks below, so a report counts for this time even when its impulse is not
    // applied.
    state_.contact_report_time[static_cast<std::size_t>(hitter)] = now;
    const net::Event::Hit& hit = event.hit;
    if (!net::is_cpu_id(event.other)) {
        // The car hit is this machine's own.
        if (!solid(*field, hitter) ||
            field->online().last_contact_with(hitter) >= now - kSameContactSeconds) {
            return;
        }
        field->online().apply_player_impulse(hit.point_x, hit.point_z, hit.impulse_x,
                                             hit.impulse_z);
        ++state_.hits_applied;
        log_message(LogLevel::info,
                    "Online: %s's machine saw a hit ours missed (%.0f N s), applied",
                    state_.slot_names[static_cast<std::size_t>(hitter)].c_str(),
                    static_cast<double>(impulse_of(hit)));
        return;
    }
    const int hit_slot = net_index(event.other);
    // A hit on a CPU car is applied only where that car is simulated; elsewhere the report is
    // dropped. Both cars must be solid, and the time window is checked for this pair rather than
    // for the player's car.
    if (!local_cpu(hit_slot) || !solid(*field, hitter) || field->online().ghost(hit_slot) ||
        field->online().last_contact_between(hit_slot, hitter) >= now - kSameContactSeconds) {
        return;
    }
    field->online().apply_opponent_impulse(hit_slot, hit.point_x, hit.point_z, hit.impulse_x,
                                           hit.impulse_z);
    ++state_.hits_applied;
    log_message(LogLevel::info,
                "Online: %s's machine saw a hit on CPU car %d ours missed (%.0f N s), applied",
                state_.slot_names[static_cast<std::size_t>(hitter)].c_str(), event.other - 127,
                static_cast<double>(impulse_of(hit)));
}

}  // namespace trov::race_screen
