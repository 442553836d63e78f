#pragma once

#include <cstdint>
#include <map>

#include "core/bytes/bytes.h"
#include "net/session/events.h"
#include "net/session/links/links.h"
#include "net/session/links/role.h"
#include "net/session/lobby/lobby.h"
#include "net/wire/reader.h"

namespace trov::net {

/// The car records (an encoded online car) and extra records that the players and the host's CPU
/// cars announced, by player id, and this machine's own last records, which go out again once a
/// client is welcomed. The host passes every record on, takes them only in the lobby, and unreadies
/// a player whose car changed.
///
/// Owned by the session, which hands it the links, the lobby and the event queue. The calls that
/// can change which packages the records name say so, so that the session can drop offers no
/// record names any more. Threads: the owner's only.
class CarRecords {
public:
    CarRecords(Links& links, const Role& role, Lobby& lobby, Events& events);

    const Bytes* car_info(std::uint8_t id) const { return find(infos_, id); }
    const Bytes* car_extra(std::uint8_t id) const { return find(extras_, id); }

    /// Announces this machine's record; true when the host's records changed.
    bool announce(Bytes bytes, bool extra);
    /// Announces this machine's records again, after a welcome.
    void announce_own();
    void set_cpu_car_info(int index, Bytes bytes);
    /// Every record, for a newcomer.
    void send_all(Conn& conn);
    /// A record from a link; true when the host stored one.
    bool handle_record(const Conn& conn, Reader& reader, bool extra);
    void forget(std::uint8_t id);
    /// Keeps only the records of players on the roster (and the host's CPU cars).
    void forget_unlisted();
    /// The other players' records go; this machine's own are kept.
    void clear();

private:
    static const Bytes* find(const std::map<std::uint8_t, Bytes>& records, std::uint8_t id);
    void send(Conn* conn, std::uint8_t id, const Bytes& bytes, bool extra);

    Links& links_;
    const Role& role_;
    Lobby& lobby_;
    Events& events_;
    std::map<std::uint8_t, Bytes> infos_;
    std::map<std::uint8_t, Bytes> extras_;
    Bytes own_info_;
    Bytes own_extra_;
};

}  // namespace trov::net
