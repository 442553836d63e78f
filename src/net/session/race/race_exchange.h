#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/session/events.h"
#include "net/session/links/links.h"
#include "net/session/links/receiver.h"
#include "net/session/links/role.h"
#include "net/session/lobby/lobby.h"
#include "net/session/race/contact_judge.h"
#include "net/session/race/rate_allowance.h"
#include "net/wire/car_snapshot.h"
#include "net/wire/reader.h"

namespace trov::net {

/// A race between the session's players: the grid the host loads, the common start, car states
/// every step (the host's CPU cars too), finishes, retirements, contacts, reports of suspicious
/// driving, and the way back to the lobby. Car states travel unreliably, over peer links where
/// there are some; the host passes on what a pair of clients cannot send each other.
///
/// What a peer says of the race is taken only as far as it can be true: a state as far ahead as
/// the race has run, as many states a second as a race makes, and a contact that this machine's
/// own view of both cars allows (`ContactJudge`). A peer whose contacts its own states keep
/// giving the lie is reported, as the sender, and heard no more on contacts; a contact that this
/// machine only cannot confirm blames nobody.
///
/// Owned by the session, which hands it the links, the lobby (roster, settings and phase), the
/// pairs of clients that reported a link, the event queue, the clock and how it reaches each
/// player. Threads: the owner's only.
class RaceExchange {
public:
    /// How this machine reaches the machine that drives a car.
    using LinkOf = std::function<Link(std::uint8_t id)>;

    /// The latest car state of one player, and when it arrived.
    struct Remote {
        CarSnapshot snapshot;
        double time = 0;
        std::uint32_t count = 0;
    };
    /// A report of suspicious driving, remembered once per player, kind and reporter.
    struct FlagRecord {
        std::uint8_t player = 0;
        std::uint8_t reporter = 0;
        std::uint8_t flag = 0;
        float value = 0;
        std::string player_name;
        std::string reporter_name;
    };

    RaceExchange(Links& links, const Role& role, Lobby& lobby, const LinkPairs& linked_pairs,
                 Events& events, const Clock& clock, LinkOf link_of);

    /// Host: the grid (CPU cars ahead, then the players, then the other CPU cars) goes out.
    void start_load();
    void loaded();
    bool all_loaded() const;
    /// Host: the race starts `delay_ms` from now on every clock.
    void go(std::uint32_t delay_ms);
    /// Host: everyone back to the lobby, nobody ready.
    void back_to_lobby();
    void send_state(const CarSnapshot& snapshot);
    void send_cpu_state(const CarSnapshot& snapshot);
    void send_finish(double total, double best_lap);
    void send_cpu_finish(std::uint8_t id, double total, double best_lap);
    void retire();
    /// `cpu`: the host's CPU car that hit, else this player's car.
    void send_contact(std::uint8_t other, const Event::Hit& hit, int cpu);
    void report_flag(std::uint8_t player, FlagKind kind, float value);
    /// The body of a car of the race, which bounds what its contacts can give; the race tells it
    /// once it has built the car.
    void describe_car(std::uint8_t id, const CarBody& body) { judge_.describe(id, body); }
    /// Contacts of other machines that this one refused, in this race.
    std::uint32_t contacts_refused() const { return contacts_refused_; }

    const Remote* remote(std::uint8_t id) const;
    const std::vector<FlagRecord>& flags() const { return flags_; }
    const Bytes& grid() const { return grid_; }
    /// The start on this machine's clock; 0 before the go.
    double race_start_ms() const;

    void handle_load(Reader& reader);
    void handle_go(Reader& reader);
    void handle_back_to_lobby();
    void handle_state(const Conn& conn, Reader& reader, double time);
    void handle_finish(const Conn& conn, Reader& reader);
    void handle_player_gone(const Conn& conn, Reader& reader);
    void handle_contact(const Conn& conn, Reader& reader);
    void handle_flag_report(const Conn& conn, Reader& reader);
    void forget(std::uint8_t id) { remotes_.erase(id); }
    void clear();

private:
    /// Loading or the lobby: no car states, no start time, nobody loaded.
    void enter_phase(int phase);
    /// A new race, or none: no states, contacts or allowances of the last one.
    void forget_race();
    void back_to_lobby_state();
    void store_state(const CarSnapshot& snapshot, double time);
    /// Whether the sender can have made a state of that step by now: a forged one far ahead
    /// would hold every true one after it back as late.
    bool step_possible(std::uint32_t sequence) const;
    /// Host: whether a client's state comes within what a race makes a second.
    bool state_allowed(std::uint8_t sender);
    /// Whether the contact happened as far as this machine saw; a refusal is counted, and one
    /// that the hitter's own states give the lie logged and, once a sender has lied often
    /// enough, reported.
    bool contact_taken(std::uint8_t hit_car, std::uint8_t hitter, const Event::Hit& hit);
    void refuse_contact(std::uint8_t hit_car, std::uint8_t hitter, const Event::Hit& hit,
                        ContactRefusal why);
    /// Steps that a car's states take to reach this machine: none for its own cars.
    std::uint32_t state_delay(std::uint8_t id) const;
    /// Whether the car is this machine's own: its player's, or on the host a CPU car.
    bool drives(std::uint8_t id) const;
    /// A player's roster name, or what it is when it has none (it left, or is a CPU car).
    std::string name_of(std::uint8_t id) const;
    void send_finish_of(std::uint8_t id, double total, double best_lap, const Conn* except);
    void log_flag(const Event& event);
    bool sending() const;

    Links& links_;
    const Role& role_;
    Lobby& lobby_;
    const LinkPairs& linked_pairs_;
    Events& events_;
    const Clock& clock_;
    LinkOf link_of_;
    Bytes grid_;
    /// Room for the car state messages, written anew for each one sent or passed on.
    Writer state_;
    std::map<std::uint8_t, Remote> remotes_;
    /// The last reports, for the lobby to show.
    std::vector<FlagRecord> flags_;
    /// Every report logged, so that none is logged twice: `flags_` keeps only the last ones, and a
    /// client can send more different reports than that, each logged again once it has left.
    std::set<std::uint32_t> flags_logged_;
    /// The hitters and cars hit (hitter << 8 | car) whose contacts were dropped, logged once.
    std::set<std::uint16_t> contacts_cut_;
    ContactJudge judge_;
    /// By hitter: contacts refused as this machine's states of the hitter give them the lie. A
    /// hitter at the limit is heard no more.
    std::map<std::uint8_t, std::uint32_t> false_contacts_;
    std::uint32_t contacts_refused_ = 0;
    /// Host: by client, the car states it may still send on, and whether it was told so.
    std::map<std::uint8_t, RateAllowance> state_allowances_;
    std::set<std::uint8_t> states_cut_;
    /// The host's clock at the start; 0 when none.
    double race_start_ = 0;
};

}  // namespace trov::net
