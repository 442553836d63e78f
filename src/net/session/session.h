#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/session/cars/car_records.h"
#include "net/session/cars/transfers.h"
#include "net/session/events.h"
#include "net/session/links/link_reports.h"
#include "net/session/links/links.h"
#include "net/session/links/lobby_types.h"
#include "net/session/links/messages.h"
#include "net/session/links/receiver.h"
#include "net/session/links/role.h"
#include "net/session/lobby/admission.h"
#include "net/session/lobby/lobby.h"
#include "net/session/race/race_exchange.h"
#include "net/session/relay/peer_paths.h"
#include "net/session/relay/relay_client.h"
#include "net/session/session_router.h"
#include "net/socket/address.h"
#include "net/socket/udp_socket.h"
#include "net/version/compat_texts.h"
#include "net/wire/reader.h"

namespace trov::net {

/// An online session: the players of one race meet here, keep a roster, settings and car records,
/// share packages and stream car states. The host (player 0) links to every client; clients link
/// to the host and, where a path opens, to each other.
///
/// The session is a thin sequence over parts that own their state: the receiver and the links
/// (transport), the lobby and the car records, admission (hello and welcome), the race's exchange,
/// the relay server's client, the paths between clients with the host's link reports, and the
/// package transfers. It opens and closes them together and runs the per-frame pump; its router
/// hands each datagram and message to the part it concerns.
///
/// A link is made only for a joiner that has proved its address, and every packet of it is sealed
/// under keys its two ends agreed (or, between two clients, that the host gave both), so no one on
/// the path reads or speaks for a link, and a packet sent again is taken once. What ends a session
/// or starts a race counts only in order on the reliable channel; the host checks what a client
/// says about itself only as far as the protocol allows (ids come from links, sizes are bounded),
/// and a sender decides the snapshots' `unchecked` flag.
///
/// Threads: everything runs on the owner's thread, but for the receiver's thread, which waits on
/// the socket and queues datagrams, and sends the links' keep-alives while the owner's thread is
/// held up between two polls. The clock is called from both.
class Session {
public:
    using Clock = net::Clock;

    /// With no clock, `now_ms`. Without a receive thread `poll` reads the socket itself, so that
    /// tests see every datagram that has arrived by then.
    explicit Session(Clock clock = {}, bool receive_thread = true);
    ~Session();

    // Opening and leaving. Each opening call closes what was open first.
    bool host(std::uint16_t port, const std::string& name, const std::string& car,
              std::uint8_t paint, std::string* error = nullptr);
    bool host_via(const std::string& server, const std::string& name, const std::string& car,
                  std::uint8_t paint, std::string* error = nullptr);
    bool join(const std::string& address, const std::string& name, const std::string& car,
              std::uint8_t paint, std::string* error = nullptr);
    /// With `host_key`, as an invitation names it, a challenge under any other key is no host's.
    bool join_code(const std::string& server, const std::string& code, const std::string& name,
                   const std::string& car, std::uint8_t paint, std::string* error = nullptr,
                   std::optional<PublicKey> host_key = std::nullopt);
    void close();

    /// The per-frame pump.
    void poll();
    std::optional<Event> next_event();
    double now() const;

    // The lobby.
    void set_car(const std::string& label, std::uint8_t paint) { lobby_.set_car(label, paint); }
    void set_ready(bool ready) { lobby_.set_ready(ready); }
    void set_settings(const Settings& settings) { lobby_.set_settings(settings); }
    bool all_ready() const { return lobby_.all_ready(); }
    void set_car_info(Bytes bytes);
    void set_car_extra(Bytes bytes);
    void set_cpu_car_info(int index, Bytes bytes) { records_.set_cpu_car_info(index, bytes); }
    const Bytes* car_info(std::uint8_t id) const { return records_.car_info(id); }
    const Bytes* car_extra(std::uint8_t id) const { return records_.car_extra(id); }
    /// Host: removes the player, and keeps players from its address out for a while.
    void kick(std::uint8_t id, const std::string& reason);
    void set_disc(OnlineDisc disc) { admission_.set_disc(std::move(disc)); }
    static void set_advertise_lan(bool on);

    /// The packages this machine shares, and those on their way here.
    Transfers& transfers() { return transfers_; }
    const Transfers& transfers() const { return transfers_; }

    // The race.
    using Remote = RaceExchange::Remote;
    using FlagRecord = RaceExchange::FlagRecord;
    /// Host: loads the race once the relay server holds the link slots it needs.
    void load() { relay_client_.load(); }
    /// Host: stops waiting for link slots.
    void cancel_start() { relay_client_.cancel_wait(); }
    /// Host: back to the lobby, giving held link slots back.
    void lobby();
    /// Car states, finishes, contacts and reports while a race runs.
    RaceExchange& race() { return race_; }
    const RaceExchange& race() const { return race_; }

    // What the screens read.
    bool is_open() const { return socket_.is_open(); }
    bool hosting() const { return role_.hosting; }
    int self_id() const { return role_.self_id; }
    int phase() const { return lobby_.phase(); }
    const std::vector<Player>& roster() const { return lobby_.roster(); }
    const Settings& settings() const { return lobby_.settings(); }
    const Player* player(std::uint8_t id) const { return lobby_.player(id); }
    /// The session code, the relay server, its wait for link slots and its update notice.
    const RelayClient& relay() const { return relay_client_; }
    std::uint16_t local_port() const { return socket_.local_port(); }
    Link link(std::uint8_t id) const;
    double rtt_ms() const { return links_.rtt_ms(); }
    /// The host's public key: this machine's own when hosting, else the one its link to the host
    /// was sealed under; none before that.
    std::optional<PublicKey> host_key() const;

    using Conn = net::Conn;

private:
    friend class SessionAccess;

    // Opening and closing (session.cpp).
    void start_rx();
    /// How the race reaches each player: through `link`.
    RaceExchange::LinkOf link_of();
    /// Closes everything, and reports why when there is a reason to.
    void end_session(std::optional<Event> report = std::nullopt);

    // The pump (session_poll.cpp).
    void take_received();
    void check_timeouts(double now);
    void ping_and_flush(double now);
    /// Hands the receive thread the links' keep-alives as they stand after this poll's flush.
    void hand_keep_alives(double now);
    void drop(Conn* conn, const std::string& reason);
    void drop_client(int id, const std::string& address, const std::string& reason);

    Clock clock_;
    std::uint64_t datagrams_ = 0;
    UdpSocket socket_;
    /// Speaks for `poll` while it is held up, so that the peers do not take this machine for gone.
    BusyKeepAlive keep_alive_{socket_};
    /// The keep-alives `poll` writes for `keep_alive_`, over the ones it published before.
    std::vector<BusyKeepAlive::Route> keep_alive_routes_;
    Receiver receiver_;
    /// The datagrams of the last poll, over whose buffers the receiver writes the next ones.
    std::deque<Datagram> received_;
    Role role_;
    Address relay_;
    /// What strangers send that no part takes, logged once a minute for each.
    NoiseLog noise_;
    Links links_{socket_, relay_, role_, noise_};
    /// Set by TROV_NET_FORCE_RELAY: no punching, relay links only.
    bool force_relay_ = false;
    Events events_;
    LinkReports link_reports_;
    Lobby lobby_{links_, role_, events_};
    CarRecords records_{links_, role_, lobby_, events_};
    RaceExchange race_{links_, role_, lobby_, link_reports_.linked(), events_, clock_, link_of()};
    RelayClient relay_client_{{socket_, relay_, links_, role_, lobby_, race_,
                               link_reports_.linked(), link_reports_.relayed(), events_, clock_,
                               force_relay_}};
    Admission admission_{
        {role_, links_, lobby_, records_, relay_client_, relay_, events_, clock_, noise_}};
    PeerPaths paths_{
        {socket_, relay_, links_, role_, lobby_, relay_client_, events_, clock_, force_relay_}};
    Transfers transfers_{links_, role_, lobby_, records_, events_};
    SessionRouter router_{
        {.role = role_,
         .relay = relay_,
         .force_relay = force_relay_,
         .clock = clock_,
         .noise = noise_,
         .links = links_,
         .events = events_,
         .link_reports = link_reports_,
         .lobby = lobby_,
         .records = records_,
         .race = race_,
         .relay_client = relay_client_,
         .admission = admission_,
         .paths = paths_,
         .transfers = transfers_,
         .ends = {.drop = [this](Conn* conn, const std::string& reason) { drop(conn, reason); },
                  .end = [this](std::optional<Event> report) { end_session(std::move(report)); },
                  .close = [this] { close(); }}}};
};

/// The process's one session, made on first use.
Session& online();

}  // namespace trov::net
