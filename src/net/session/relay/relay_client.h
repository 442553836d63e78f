#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/relay/relay_codec.h"
#include "net/session/events.h"
#include "net/session/links/links.h"
#include "net/session/links/punch_packet.h"
#include "net/session/links/receiver.h"
#include "net/session/links/role.h"
#include "net/session/lobby/lobby.h"
#include "net/session/race/race_exchange.h"
#include "net/session/relay/probe_budget.h"
#include "net/socket/address.h"
#include "net/socket/udp_socket.h"
#include "net/version/compat_texts.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::net {

/// The session's client of the relay server: a host registers under a session code and keeps it
/// alive, a joiner asks where the host of a code is, both punch towards each other and fall back
/// to a relay link, relay links are bound under their keys, and a race through the relay server
/// waits for the link slots it needs. The endpoints the relay server passes on are a stranger's
/// word, so machines that never answer are punched only as far as a probe budget allows.
///
/// Owned by the session, which hands it the socket, the relay server's address (unset when the
/// session uses none), the links, the lobby, the race, the pairs of clients that reported links,
/// the event queue, the clock and the switch that forces relay links. Where the relay server ends
/// the session, a call hands back the event to report, and the session ends itself.
/// Threads: the owner's only.
class RelayClient {
public:
    /// What the session must end with.
    using Ending = std::optional<Event>;

    /// A joiner the relay server introduced to the host, or, on a joiner, the host.
    struct Join {
        std::vector<std::string> endpoints;
        double created = 0;
        double last_probe = 0;
        double last_reply = 0;
        /// A punch from the other side has arrived.
        bool punched = false;
        Address addr;
        /// Host: the address the relay server saw the joiner ask from, when it says; a joiner's
        /// seats count against it when the joiner comes through the server.
        std::optional<Address> origin;
    };
    /// A relay link the server is asked to bind under its key.
    struct Bind {
        std::uint64_t session_key = 0;
        std::uint8_t player_a = 0;
        std::uint8_t player_b = 0;
        bool confirmed = false;
        double last_sent = 0;
    };
    struct Surroundings {
        UdpSocket& socket;
        const Address& relay;
        Links& links;
        const Role& role;
        Lobby& lobby;
        RaceExchange& race;
        const LinkPairs& linked_pairs;
        const LinkPairs& relayed_pairs;
        Events& events;
        const Clock& clock;
        const bool& force_relay;
    };

    explicit RelayClient(const Surroundings& surroundings);

    /// A host begins to register through `server` (as the player wrote it).
    void begin_host(const std::string& server);
    /// A joiner begins to ask for the host of `code`, with the hello it will send.
    void begin_join(const std::string& server, const std::string& code, Bytes hello);
    /// A host that is registered gives its code back.
    void release_session();
    /// Forgets the session; a stored update notice stays.
    void clear();
    void forget_notice() { update_notice_.reset(); }

    const std::string& relay_text() const { return relay_text_; }
    const std::string& code() const { return code_; }
    /// The code of the session this one joins, as it was asked for.
    const std::string& joined_code() const { return join_code_; }
    bool registered() const { return registered_; }
    /// The host's wait for link slots (on a client, as the host's roster last said).
    const RelayWait& wait() const { return wait_; }
    void follow_wait(const RelayWait& wait) { wait_ = wait; }
    const std::optional<UpdateRequired>& update_notice() const { return update_notice_; }
    /// Registered, or joined with a link to the host: the relay server can no longer end it.
    bool established() const;
    /// The relay link slots a race needs; 0 without a relay server.
    int links_needed() const;

    /// Each frame: registration or the join, keep-alives, the slot wait and binds.
    Ending tick(double t, const std::vector<std::string>& local_endpoints);
    Ending handle(Rv kind, Reader& reader);
    /// A relay message of another protocol version.
    Ending handle_version(std::uint16_t version);

    /// Host: loads at once, or first waits for the link slots the race needs.
    void load();
    void cancel_wait();
    /// Gives back the slots a race held.
    void release_held();
    void bind(std::uint64_t link_key, std::uint64_t session_key, std::uint8_t a, std::uint8_t b);

    // Join punches.
    bool is_join(std::uint64_t key) const { return joins_.contains(key); }
    void host_hears_punch(const Address& from, const PunchPacket& punch, double t);
    void joiner_hears_punch(const Address& from, const PunchPacket& punch, double t);
    /// The join key of the joiner whose punch came from `from`, 0 when none.
    std::uint64_t punched_join_key(const Address& from) const;
    /// The endpoints the relay server gave for a joiner; null when it gave none.
    const std::vector<std::string>* joiner_endpoints(std::uint64_t join_key) const;
    /// Where the relay server saw a joiner ask from; none when it did not say.
    std::optional<Address> joiner_origin(std::uint64_t join_key) const;
    void unbind(std::uint64_t key) { binds_.erase(key); }

private:
    /// How long a request may go unanswered before the session gives up on the relay server.
    static constexpr double kNoAnswer = 10000;

    /// A request of the registered host: its code and session key first.
    Writer hosted_request(Rv kind) const;
    void send_server(Writer request);
    void send_join_punch(const Address& to, std::uint64_t key, bool host_side, bool reply);
    Ending fail(const std::string& text);
    /// The host's session code: the server took its registration.
    void handle_registered(Reader& reader);
    /// The host a client asked for by its code, with the endpoints to punch towards.
    void handle_host_found(Reader& reader);
    /// A client that joins the host, which binds a link for it.
    void handle_joiner(Reader& reader);
    Ending handle_refusal(Reader& reader);
    void handle_token(Reader& reader);
    void handle_slot_answer(Reader& reader);
    Ending host_tick(double t, const std::vector<std::string>& local_endpoints);
    Ending client_tick(double t, const std::vector<std::string>& local_endpoints);
    void punch_joiners(double t);
    void binds_tick(double t);
    void slot_wait_tick(double t);
    void release_slots();
    void end_wait();

    const Surroundings around_;

    std::string relay_text_;
    std::string code_;
    std::string join_code_;
    bool registered_ = false;
    double relay_start_ = 0;
    double last_server_send_ = 0;
    std::uint64_t token_ = 0;
    std::map<std::uint64_t, Join> joins_;
    std::uint64_t join_key_ = 0;
    Join host_join_;
    ProbeBudget budget_;
    Bytes pending_hello_;
    std::map<std::uint64_t, Bind> binds_;
    RelayWait wait_;
    bool slots_held_ = false;
    int links_requested_ = 0;
    double wait_start_ = 0;
    double last_slot_request_ = 0;
    double last_slot_answer_ = 0;
    std::optional<UpdateRequired> update_notice_;
};

}  // namespace trov::net
