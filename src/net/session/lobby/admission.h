#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/session/cars/car_records.h"
#include "net/session/events.h"
#include "net/session/links/links.h"
#include "net/session/links/noise_log.h"
#include "net/session/links/receiver.h"
#include "net/session/links/role.h"
#include "net/session/lobby/lobby.h"
#include "net/session/lobby/seat_limits.h"
#include "net/session/relay/relay_client.h"
#include "net/socket/address.h"
#include "net/version/compat_texts.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::net {

/// How a player comes into a session: the joiner's hello (name, car, version, endpoints, disc),
/// the host's checks with its welcome or refusal, and the client's reading of the welcome. Both
/// sides compare this machine's disc; without a relay server, versions must match too. One
/// subscriber gets a few seats at most, and none for a while after a kick.
///
/// Owned by the session, which hands it its role (the welcome sets the client's id and the
/// session key), the links, the lobby, the records, the relay client (a joiner it announced),
/// the relay server's address, the event queue and the clock. Threads: the owner's only.
class Admission {
public:
    struct Surroundings {
        Role& role;
        Links& links;
        Lobby& lobby;
        CarRecords& records;
        RelayClient& relay_client;
        const Address& relay;
        Events& events;
        const Clock& clock;
        NoiseLog& noise;
    };

    explicit Admission(const Surroundings& surroundings);

    /// This machine's disc; "zv3" until the online screen sets it.
    void set_disc(OnlineDisc disc) { disc_ = std::move(disc); }
    Writer hello_msg(const std::string& name, const std::string& car, std::uint8_t paint,
                     const std::vector<std::string>& endpoints) const;
    /// Host: a newcomer's hello, welcomed or refused.
    void handle_hello(Conn& conn, Reader& reader);
    /// Client: the host's welcome. Hands back why the session must close when the host runs
    /// another version.
    std::optional<std::string> handle_welcome(Reader& reader);
    /// Host: keeps players from the address of `id`'s link out for a while.
    void bar(std::uint8_t id);
    void clear();

private:
    std::string refusal_reason(const Conn& conn, std::uint16_t protocol,
                               const std::string& version_text, const OnlineDisc& joiner_disc,
                               bool readable) const;
    /// Host: gives each other client and the newcomer on `conn` a key for their direct link.
    void introduce(Conn& conn);
    void refuse(Conn& conn, const std::string& reason, bool readable);
    void accept(Conn& conn, Player entry, const std::string& version_text);
    /// Where the relay server saw the newcomer on `conn` join from; none for a direct link, and
    /// none for a copy of the game on this machine.
    std::optional<Address> relayed_origin(const Conn& conn) const;

    const Surroundings around_;
    OnlineDisc disc_;
    SeatLimits seats_;
    bool welcomed_ = false;
};

/// What a client shows for the host's refusal; nothing when the message cannot be read.
std::optional<std::string> refusal_text(Reader& reader);
/// What a client shows for being removed by the host.
std::string kick_text(Reader& reader);

}  // namespace trov::net
