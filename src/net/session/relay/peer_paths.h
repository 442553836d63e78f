#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/session/events.h"
#include "net/session/links/link_seal.h"
#include "net/session/links/links.h"
#include "net/session/links/punch_packet.h"
#include "net/session/links/receiver.h"
#include "net/session/links/role.h"
#include "net/session/lobby/lobby.h"
#include "net/session/relay/probe_budget.h"
#include "net/session/relay/relay_client.h"
#include "net/socket/address.h"
#include "net/socket/udp_socket.h"
#include "net/wire/reader.h"

namespace trov::net {

/// The paths between clients: once the roster names the other players with their endpoints, a
/// client punches each of them until a punch carrying the reply flag comes back (a direct link),
/// and after six seconds falls back to a link through the relay server, or to the host passing
/// messages on. A given-up attempt is tried again after thirty seconds, a lost link after two.
/// Each client tells the host what became of each pair. Also this machine's LAN endpoints, which
/// the others punch.
///
/// A client links only to players whose link key the host has given it, and punches machines
/// that do not answer only as far as its probe budget allows.
///
/// Owned by the session, which hands it the socket, the relay server's address, the links, the
/// lobby's roster, the relay client for binding relay links, the event queue, the clock and the
/// switch that forces relay links. Threads: the owner's only.
class PeerPaths {
public:
    /// One attempt to reach another client.
    struct Punch {
        double started = 0;
        double last_probe = 0;
        double last_reply = 0;
        double linked_at = 0;
        bool heard = false;
        /// A link exists, direct or through the relay server.
        bool linked = false;
        bool gave_up = false;
        /// Where this player's first punch came from.
        Address addr;
    };
    struct Surroundings {
        UdpSocket& socket;
        const Address& relay;
        Links& links;
        const Role& role;
        const Lobby& lobby;
        RelayClient& relay_client;
        Events& events;
        const Clock& clock;
        const bool& force_relay;
    };

    explicit PeerPaths(const Surroundings& surroundings);

    /// The process-wide switch (on at first) that offers LAN endpoints to others.
    static void set_advertise_lan(bool on);
    void collect_local_endpoints();
    const std::vector<std::string>& local_endpoints() const { return local_endpoints_; }

    /// Each frame, on a client: probes, links given up, attempts begun again.
    void tick(double t);
    /// A punch from another client.
    void handle_punch(const Address& from, const PunchPacket& punch, double t);
    /// The host's message with the key of this client's link to another.
    void handle_key(Reader& reader);
    /// A peer link went: a new attempt begins two seconds later.
    void link_lost(std::uint8_t id, const std::string& reason);
    /// Players who left the roster lose their peer links and attempts.
    void forget_unlisted();
    void clear();

private:
    void send_punch(const Address& to, std::uint8_t to_id, bool reply);
    /// The new peer link to `id`, sealed under the pair's key.
    Conn& add_peer_link(const Address& addr, std::uint8_t id, double t);
    void linked(std::uint8_t id, double t);
    void give_up_direct(std::uint8_t id, Punch& p, double t);
    void report_link(std::uint8_t id, bool linked, bool via_relay);

    const Surroundings around_;
    std::map<std::uint8_t, Punch> punches_;
    /// The seals of this client's links to other players, by id, under the keys the host gave.
    /// A lost link's successor keeps them, so that no packet number goes twice under a key.
    struct PeerSeals {
        std::shared_ptr<SendSeal> sealer;
        std::shared_ptr<OpenSeal> opener;
    };
    std::map<std::uint8_t, PeerSeals> seals_;
    ProbeBudget budget_;
    std::vector<std::string> local_endpoints_;
};

}  // namespace trov::net
