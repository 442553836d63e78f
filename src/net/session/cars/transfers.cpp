/*
 * Moves packages by name through three stores: incoming_ holds downloads and who waits for them,
 * offered_ the bytes this machine can send, and fetched_ the names of offers a host got from
 * players. A request is served from offered_ or starts a fetch. Chunks collect in incoming_ until
 * finished ends the download, answers those who waited and reports an event if this machine asked.
 * serve only queues an upload; pump has to be called again and again to move it.
 */
#include "net/session/cars/transfers.h"

#include <algorithm>

#include "core/bytes/sha256.h"
#include "core/text/outside_text.h"

// Packages between players. Clients never talk to each other about packages: the host fetches a
// package from its owner, keeps it, and serves every client that asked. A package is named by the
// SHA-256 of its bytes. The host fetches only what the owner's car record names, no larger than
// the record says, never for the owner itself, and within its budget; only the link it asked may
// answer.

namespace trov::net {
namespace {

// Caps the messages waiting in a link's outbox while pump adds chunks, so a large package is cut
// up as the link drains and not all at once.
constexpr std::size_t kMaxQueuedUploads = 24;
/// A player's own package is its to offer: the host never fetches it from its owner for it.
constexpr const char* kOwnPackage = "that is your own package";

}  // namespace

Transfers::Transfers(Links& links, const Role& role, const Lobby& lobby, const CarRecords& records,
                     Events& events)
    : links_(links), role_(role), lobby_(lobby), records_(records), events_(events) {}

// The package now counts as this machine's own: off the fetched_ list, drop_unnamed_offers passes
// it by, and its bytes no longer weigh on a player's budget.
void Transfers::offer_package(const std::string& name, Bytes bytes) {
    offered_[name] = std::make_shared<const Bytes>(std::move(bytes));
    fetched_.erase(name);
    budget_.release(name);
}

std::optional<NamedPackage> Transfers::named_by_records(const std::string& name, int owner) const {
    // A negative owner has to stop here, since the cast below would turn -1 into player 255.
    // Without a record_packages_ function no package counts as named, so the host fetches nothing.
    if (!record_packages_ || owner < 0) {
        return std::nullopt;
    }
    const auto id = static_cast<std::uint8_t>(owner);
    for (const bool extra : {false, true}) {
        const Bytes* record = extra ? records_.car_extra(id) : records_.car_info(id);
        if (!record) {
            continue;
        }
        for (const NamedPackage& named : record_packages_(*record, extra)) {
            if (named.name == name) {
                return named;
            }
        }
    }
    return std::nullopt;
}

// Walks only fetched_, so offers outside that list stay. An upload already queued still finishes,
// because it shares ownership of the bytes with the offer erased here.
void Transfers::drop_unnamed_offers() {
    if (!role_.hosting) {
        return;
    }
    for (auto it = fetched_.begin(); it != fetched_.end();) {
        bool named = false;
        for (const Player& p : lobby_.roster()) {
            named = named || named_by_records(*it, p.id).has_value();
        }
        if (named) {
            ++it;
            continue;
        }
        offered_.erase(*it);
        budget_.release(*it);
        it = fetched_.erase(it);
    }
}

void Transfers::request_package(const std::string& name, std::uint8_t owner) {
    if (offered_.contains(name)) {
        return;
    }
    Incoming& entry = incoming_[name];
    // A finished or running download is left as it is. Only a failed one starts over, with a fresh
    // entry, so that bytes from the earlier try cannot upset the offset check in handle_chunk.
    if (entry.done || (entry.requested && !entry.failed)) {
        return;
    }
    entry = Incoming{};
    entry.requested = true;
    if (owner == role_.self_id) {
        if (role_.hosting) {
            // On the host, finished reports an event only when kHostId is among the requesters;
            // without this the failure would pass unseen and the entry would be erased.
            entry.requesters.push_back(kHostId);
        }
        finished(name, false, kOwnPackage);
        return;
    }
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::package_request));
    w.str(name);
    w.u8_(owner);
    if (!role_.hosting) {
        // A client takes chunks for this name from the host's link alone, whoever owns the
        // package. The limit stays at kMaxPackage here, as only the host looks up the size in the
        // records.
        entry.asked = kHostId;
        if (Conn* host = links_.host_conn()) {
            links_.send_reliable(*host, w);
        }
        return;
    }
    entry.requesters.push_back(kHostId);
    const auto named = named_by_records(name, owner);
    Conn* owner_link = links_.client_conn(owner);
    if (!owner_link) {
        finished(name, false, "that player is gone");
        return;
    }
    if (!named) {
        finished(name, false, "not available");
        return;
    }
    if (!reserve(name, owner, named->size)) {
        return;
    }
    entry.asked = owner;
    entry.limit = named->size;
    links_.send_reliable(*owner_link, w);
}

// On a refusal finished may already have erased the incoming_ entry, so a caller must return at
// once and not touch its reference to it. The room is taken before the request goes out, so that
// fetches running side by side count against each other.
bool Transfers::reserve(const std::string& name, int owner, std::uint32_t size) {
    const std::string refusal = budget_.keep_refusal(owner, size);
    if (!refusal.empty()) {
        finished(name, false, refusal);
        return false;
    }
    budget_.keep(name, owner, size);
    return true;
}

void Transfers::handle_request(Conn& conn, Reader& reader) {
    const std::string name = reader.str();
    const std::uint8_t owner = reader.u8_();
    if (!reader.ok) {
        return;
    }
    // The same message serves both legs. An owner asked by the host ignores the owner field and
    // sends what it offers; the host goes on to decide whether it has to fetch.
    if (!role_.hosting) {
        serve(conn, name);
        return;
    }
    if (owner == conn.player) {
        send_error(conn, name, kOwnPackage);
        return;
    }
    if (offered_.contains(name)) {
        serve(conn, name);
        return;
    }
    const auto named = named_by_records(name, owner);
    if (!named || owner == kHostId) {
        send_error(conn, name, "not available");
        return;
    }
    Incoming& entry = incoming_[name];
    // Each player is listed once, so finished answers each once. If players 2 and 3 ask for a
    // package of player 4, the second joins the running fetch and player 4 gets a single request.
    if (std::find(entry.requesters.begin(), entry.requesters.end(), conn.player) ==
        entry.requesters.end()) {
        entry.requesters.push_back(conn.player);
    }
    if (entry.requested && !entry.failed) {
        return;
    }
    Conn* owner_link = nullptr;
    for (const auto& c : links_.all()) {
        if (!c->peer && c->player == owner && c->close_at == 0) {
            owner_link = c.get();
        }
    }
    // The list is copied out first because the reset below empties it, and the players who wait
    // must still get their answer if this new try fails.
    const std::vector<int> requesters = entry.requesters;
    entry = Incoming{};
    entry.requesters = requesters;
    entry.requested = true;
    if (!owner_link) {
        finished(name, false, "not available");
        return;
    }
    if (!reserve(name, owner, named->size)) {
        return;
    }
    entry.asked = owner;
    entry.limit = named->size;
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::package_request));
    w.str(name);
    w.u8_(owner);
    links_.send_reliable(*owner_link, w);
}

void Transfers::serve(Conn& conn, const std::string& name) {
    const auto offer = offered_.find(name);
    if (offer == offered_.end()) {
        send_error(conn, name, "not available");
        return;
    }
    // This test comes before the budget, so asking again while the upload is still queued neither
    // sends the package twice nor counts it twice.
    const bool queued = std::any_of(conn.sends.begin(), conn.sends.end(),
                                    [&](const Conn::Send& s) { return s.name == name; });
    if (queued) {
        return;
    }
    if (role_.hosting) {
        const std::uint64_t size = offer->second->size();
        const std::string refusal = budget_.send_refusal(conn.player, size);
        if (!refusal.empty()) {
            send_error(conn, name, refusal);
            return;
        }
        // The whole size is counted when the upload is queued, not as chunks leave. Of a 30 MiB
        // package, six sends make 180 MiB and fit in a seat's 192; the seventh would make 210 and
        // is refused.
        budget_.sent(conn.player, size);
    }
    conn.sends.push_back({name, offer->second, 0});
}

void Transfers::send_error(Conn& conn, const std::string& name, const std::string& reason) {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::package_error));
    w.str(name);
    w.str(reason);
    links_.send_reliable(conn, w);
}

void Transfers::pump(Conn& conn) {
    // Outside the lobby the uploads only pause: the queue and each offset stay, and sending picks
    // up where it stopped.
    if (lobby_.phase() != Lobby::kInLobby) {
        return;
    }
    while (!conn.sends.empty() && conn.outbox.size() < kMaxQueuedUploads) {
        Conn::Send& upload = conn.sends.front();
        const std::uint64_t size = upload.data->size();
        // The last chunk is whatever remains. An empty package still goes out as one chunk with a
        // total of 0, which the receiver fails as a bad transfer.
        const std::uint64_t n = std::min<std::uint64_t>(size - upload.offset, kChunkBytes);
        Writer w;
        w.u8_(static_cast<std::uint8_t>(Msg::package_chunk));
        w.str(upload.name);
        w.u32_(static_cast<std::uint32_t>(size));
        w.u32_(static_cast<std::uint32_t>(upload.offset));
        w.bytes(ByteSpan(*upload.data).subspan(upload.offset, n));
        links_.send_reliable(conn, w);
        upload.offset += n;
        if (upload.offset >= size) {
            conn.sends.pop_front();
        }
    }
}

void Transfers::handle_chunk(const Conn& conn, Reader& reader) {
    const std::string name = reader.str();
    const std::uint32_t total = reader.u32_();
    const std::uint32_t offset = reader.u32_();
    const ByteSpan chunk = reader.rest();
    if (!reader.ok) {
        return;
    }
    const auto found = incoming_.find(name);
    if (found == incoming_.end() || found->second.done || found->second.failed ||
        conn.player != found->second.asked) {
        return;
    }
    Incoming& entry = found->second;
    // Chunks must arrive in order without gaps or repeats, as each offset has to equal the bytes
    // held so far. That test also keeps the subtraction after it from going below zero. With a
    // total of 1000 and 600 bytes held, a chunk at 600 may bring 400 bytes; 401 fail the download.
    const bool bad = total == 0 || total > kMaxPackage || total > entry.limit ||
                     (entry.total != 0 && entry.total != total) || offset != entry.data.size() ||
                     static_cast<std::uint64_t>(total) - offset < chunk.size();
    if (bad) {
        finished(name, false, "bad transfer");
        return;
    }
    entry.total = total;
    entry.data.insert(entry.data.end(), chunk.begin(), chunk.end());
    entry.received = static_cast<std::uint32_t>(entry.data.size());
    if (entry.received < entry.total) {
        return;
    }
    // The hash is checked only over the complete bytes, so nothing is offered or handed out before
    // it matches the name.
    if (sha256_hex(entry.data) == name) {
        finished(name, true, "");
    } else {
        finished(name, false, "the package does not match its hash");
    }
}

void Transfers::handle_error(const Conn& conn, Reader& reader) {
    const std::string name = reader.str();
    // The reason was written by another machine, so it goes through outside_text before it reaches
    // an event or is passed on to a client.
    const std::string reason = outside_text(reader.str());
    if (!reader.ok) {
        return;
    }
    const auto found = incoming_.find(name);
    if (found == incoming_.end() || conn.player != found->second.asked) {
        return;
    }
    finished(name, false, reason);
}

void Transfers::finished(const std::string& name, bool ok, const std::string& reason) {
    const auto found = incoming_.find(name);
    if (found == incoming_.end()) {
        return;
    }
    Incoming& entry = found->second;
    entry.done = ok;
    entry.failed = !ok;
    bool host_asked = !role_.hosting;
    if (role_.hosting) {
        if (ok) {
            // This is a copy: the offer serves the other players while the entry keeps its own
            // bytes for take_package, should the host itself have asked.
            offered_[name] = std::make_shared<const Bytes>(entry.data);
            fetched_.insert(name);
            budget_.arrived(name, entry.data.size());
        } else {
            budget_.release(name);
        }
        for (const int id : entry.requesters) {
            if (id == kHostId) {
                host_asked = true;
                continue;
            }
            for (const auto& conn : links_.all()) {
                if (conn->peer || conn->player != id) {
                    continue;
                }
                if (ok) {
                    // serve applies the send budget, so a player who waited for a successful fetch
                    // can still be answered with a refusal.
                    serve(*conn, name);
                } else {
                    send_error(*conn, name, reason);
                }
            }
        }
        entry.requesters.clear();
        // Only other players wanted it, so no event is due and the entry goes, with its second
        // copy of the bytes. Neither found nor entry may be used after the erase.
        if (!host_asked) {
            incoming_.erase(found);
            return;
        }
    }
    Event event = event_of(ok ? Event::package_received : Event::package_failed);
    event.text = name;
    if (!ok) {
        event.detail = reason;
        // The failed entry stays, so download can show it and a new request can retry, but its
        // bytes are given up; clear alone would keep the memory reserved.
        entry.data.clear();
        entry.data.shrink_to_fit();
    }
    events_.push_back(std::move(event));
}

void Transfers::owner_gone(int id) {
    // The names are gathered first because finished can erase entries from incoming_, which would
    // break a loop running over it.
    std::vector<std::string> waiting;
    for (const auto& [name, entry] : incoming_) {
        if (entry.requested && !entry.done && !entry.failed && entry.asked == id) {
            waiting.push_back(name);
        }
    }
    for (const std::string& name : waiting) {
        finished(name, false, "that player is gone");
    }
    budget_.seat_gone(id);
}

void Transfers::clear() {
    offered_.clear();
    incoming_.clear();
    fetched_.clear();
    budget_.clear();
}

const Transfers::Incoming* Transfers::download(const std::string& name) const {
    const auto found = incoming_.find(name);
    return found == incoming_.end() ? nullptr : &found->second;
}

// Gives nothing and changes nothing while the download is missing, unfinished or failed. Once
// taken, the entry is gone, so a second call gives nothing either.
std::optional<Bytes> Transfers::take_package(const std::string& name) {
    const auto found = incoming_.find(name);
    if (found == incoming_.end() || !found->second.done) {
        return std::nullopt;
    }
    Bytes data = std::move(found->second.data);
    incoming_.erase(found);
    return data;
}

}  // namespace trov::net
