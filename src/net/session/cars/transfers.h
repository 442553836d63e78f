#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/session/cars/car_records.h"
#include "net/session/cars/package_budget.h"
#include "net/session/events.h"
#include "net/session/links/links.h"
#include "net/session/links/messages.h"
#include "net/session/links/role.h"
#include "net/session/lobby/lobby.h"
#include "net/wire/named_package.h"
#include "net/wire/reader.h"

namespace trov::net {

/// Packages between players, named by the SHA-256 of their bytes. Clients never talk to each other
/// about packages: the host fetches a package from its owner, keeps it, and serves every client
/// that asked. The host fetches only what the owner's records name, no larger than they say, never
/// for the owner itself, and only within its budget of what it keeps and sends; only the link it
/// asked may answer. Uploads move in chunks, only while the session is in the lobby.
///
/// Owned by the session, which hands it the links, the lobby, the records and the event queue.
/// Threads: the owner's only.
class Transfers {
public:
    /// The packages a car record (or, with `extra`, an extra record) names.
    using RecordPackages = std::function<std::vector<NamedPackage>(ByteSpan record, bool extra)>;

    /// One package on its way here (or, on the host, to those who asked).
    struct Incoming {
        std::uint32_t total = 0;
        std::uint32_t received = 0;
        bool done = false;
        bool failed = false;
        Bytes data;
        std::vector<int> requesters;
        bool requested = false;
        int asked = -1;  ///< the player whose link was asked; chunks count from it only
        std::uint32_t limit = kMaxPackage;  ///< the size the owner's record gives
    };

    Transfers(Links& links, const Role& role, const Lobby& lobby, const CarRecords& records,
              Events& events);

    void set_record_packages(RecordPackages fn) { record_packages_ = std::move(fn); }
    /// Shares a package of this machine's.
    void offer_package(const std::string& name, Bytes bytes);
    void request_package(const std::string& name, std::uint8_t owner);
    const Incoming* download(const std::string& name) const;
    /// The bytes of a finished download, which is then forgotten.
    std::optional<Bytes> take_package(const std::string& name);
    std::size_t offered() const { return offered_.size(); }

    /// Queues the next chunks of the uploads to this link.
    void pump(Conn& conn);
    void handle_request(Conn& conn, Reader& reader);
    void handle_chunk(const Conn& conn, Reader& reader);
    void handle_error(const Conn& conn, Reader& reader);
    /// The host lets go of what it fetched for others once no record names it.
    void drop_unnamed_offers();
    /// Downloads from a player who left fail, and what the host sent the seat is forgotten.
    void owner_gone(int id);
    void clear();

private:
    void serve(Conn& conn, const std::string& name);
    void send_error(Conn& conn, const std::string& name, const std::string& reason);
    void finished(const std::string& name, bool ok, const std::string& reason);
    /// Host: counts a fetch of `owner`'s package against the budget, or fails it when there is
    /// no room.
    bool reserve(const std::string& name, int owner, std::uint32_t size);
    std::optional<NamedPackage> named_by_records(const std::string& name, int owner) const;

    Links& links_;
    const Role& role_;
    const Lobby& lobby_;
    const CarRecords& records_;
    Events& events_;
    RecordPackages record_packages_;
    std::map<std::string, std::shared_ptr<const Bytes>> offered_;
    std::map<std::string, Incoming> incoming_;
    /// Offers the host holds for others, which go when no record names them any more.
    std::set<std::string> fetched_;
    PackageBudget budget_;
};

}  // namespace trov::net
