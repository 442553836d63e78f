#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "net/session/cars/car_records.h"
#include "net/session/cars/transfers.h"
#include "net/session/events.h"
#include "net/session/links/link_reports.h"
#include "net/session/links/links.h"
#include "net/session/links/noise_log.h"
#include "net/session/links/role.h"
#include "net/session/lobby/admission.h"
#include "net/session/lobby/lobby.h"
#include "net/session/race/race_exchange.h"
#include "net/session/relay/peer_paths.h"
#include "net/session/relay/relay_client.h"
#include "net/socket/address.h"
#include "net/wire/reader.h"

namespace trov::net {

/// Where each datagram and each message of a session goes: a datagram by its magic and its
/// sender (the relay server, a punch, a link's packet or a stranger's noise), a message by its
/// kind and by who may send it, to the part of the session that it concerns. Dropping a link and
/// ending the session are the session's own, asked for through `Ends` at once, as the message
/// is read.
///
/// Owned by the session, after the parts it routes to, which it is handed by name. Threads: the
/// owner's only.
class SessionRouter {
public:
    /// What the session does when a datagram or a message ends a link or the session.
    struct Ends {
        std::function<void(Conn* conn, const std::string& reason)> drop;
        /// Closes everything, and reports why when there is a reason to.
        std::function<void(std::optional<Event> report)> end;
        /// Says farewell to every link, then closes.
        std::function<void()> close;
    };

    struct Parts {
        Role& role;
        const Address& relay;
        const bool& force_relay;
        const Clock& clock;
        NoiseLog& noise;
        Links& links;
        Events& events;
        LinkReports& link_reports;
        Lobby& lobby;
        CarRecords& records;
        RaceExchange& race;
        RelayClient& relay_client;
        Admission& admission;
        PeerPaths& paths;
        Transfers& transfers;
        Ends ends;
    };

    explicit SessionRouter(Parts parts) : p_(std::move(parts)) {}
    SessionRouter(const SessionRouter&) = delete;
    SessionRouter& operator=(const SessionRouter&) = delete;

    /// A datagram that arrived from `from` at `now`.
    void datagram(const Address& from, ByteSpan bytes, double now);
    /// A message that a link delivered, read on `channel`.
    void message(Conn& conn, ByteSpan message, double time, Channel channel);

private:
    void punch(const Address& from, ByteSpan bytes);
    void on_host(Conn& conn, Msg kind, Reader& reader);
    void on_client(Conn& conn, Msg kind, Reader& reader);
    void from_either(Conn& conn, Msg kind, Reader& reader);
    void roster(Reader& reader);

    Parts p_;
    /// Where the links hand each message that arrives.
    const Links::Handler deliver_ = [this](Conn& conn, ByteSpan message, double time,
                                           Channel channel) {
        this->message(conn, message, time, channel);
    };
};

}  // namespace trov::net
