#include "net/session/links/doorway.h"

#include <algorithm>

#include "net/session/links/lobby_types.h"
#include "net/session/links/messages.h"
#include "net/session/links/peer_packet.h"
#include "net/version/compat_texts.h"
#include "net/wire/reader.h"

namespace trov::net {
namespace {

constexpr std::size_t kMaxUnidentified = 16;
/// Newcomers waiting at once from one address, so that one machine cannot fill the room.
constexpr std::size_t kMaxNewcomersPerAddress = 4;
/// Refused newcomers whose links wait to carry their refusals, in all and from one address. They
/// hold no newcomer's place; past these, a refusal is only logged.
constexpr std::size_t kMaxRefusing = 16;
constexpr std::size_t kMaxRefusingPerAddress = 4;
/// A joiner knocks again after this, twice as long each time the host says nothing, up to the
/// longest wait; the link's time-out ends it.
constexpr double kFirstKnockWait = 250;
constexpr double kLongestKnockWait = 1000;

/// What a newcomer's first packet holds.
enum class FirstMessage { hello, malformed_hello, other };

/// The packet's first reliable message, from its count on: a hello with sequence number 0, a hello
/// that runs past the packet's end, or anything else.
FirstMessage first_message(Reader& reader) {
    const std::uint8_t n = reader.u8_();
    const std::uint16_t seq = reader.u16_();
    const std::uint16_t length = reader.u16_();
    if (!reader.ok || n < 1 || seq != 0 || length < 1 || reader.remaining() < 1) {
        return FirstMessage::other;
    }
    if (reader.data[reader.pos] != static_cast<std::uint8_t>(Msg::hello)) {
        return FirstMessage::other;
    }
    reader.bytes(length);
    if (!reader.ok) {
        // The reader's failure is the hello's, not the packet's: what came before was read.
        reader.ok = true;
        return FirstMessage::malformed_hello;
    }
    return FirstMessage::hello;
}

double knock_wait(int knocks) {
    double wait = kFirstKnockWait;
    for (int i = 1; i < knocks && wait < kLongestKnockWait; ++i) {
        wait *= 2;
    }
    return std::min(wait, kLongestKnockWait);
}

}  // namespace

Doorway::Doorway(UdpSocket& socket, const Address& relay, NoiseLog& noise,
                 const std::vector<std::unique_ptr<Conn>>& conns)
    : socket_(socket), relay_(relay), noise_(noise), conns_(conns) {}

void Doorway::start() {
    identity_ = KeyPair::draw();
    challenges_.begin();
    spent_keys_.clear();
}

void Doorway::clear() {
    identity_ = KeyPair();
    challenges_.clear();
    spent_keys_.clear();
    expected_host_.reset();
}

std::size_t Doorway::unidentified() const {
    return static_cast<std::size_t>(std::count_if(conns_.begin(), conns_.end(), [](const auto& c) {
        return c->player < 0 && !refusing(*c);
    }));
}

bool Doorway::room_for_newcomer(const Sender& sender) const {
    if (unidentified() >= kMaxUnidentified) {
        return false;
    }
    if (sender.link_key != 0) {
        return true;
    }
    const auto from_there = std::count_if(conns_.begin(), conns_.end(), [&](const auto& c) {
        return c->player < 0 && !refusing(*c) && c->link_key == 0 &&
               same_network(c->addr, sender.address);
    });
    return static_cast<std::size_t>(from_there) < kMaxNewcomersPerAddress;
}

bool Doorway::room_to_refuse(const Address& from, std::uint64_t link_key) const {
    std::size_t all = 0;
    std::size_t from_there = 0;
    for (const auto& conn : conns_) {
        if (refusing(*conn)) {
            ++all;
            from_there += link_key == 0 && conn->link_key == 0 && same_network(conn->addr, from);
        }
    }
    return all < kMaxRefusing && from_there < kMaxRefusingPerAddress;
}

void Doorway::send(const Sender& sender, ByteSpan packet) {
    if (sender.link_key == 0) {
        socket_.send_to(sender.address, packet);
        return;
    }
    wrap_for_relay(sender.link_key, packet, wrapped_);
    socket_.send_to(relay_, wrapped_.view());
}

std::optional<Doorway::Entry> Doorway::greet(const Sender& sender, ByteSpan packet, double now) {
    const std::uint16_t protocol = packet_protocol(packet);
    if (protocol != kSessionProtocol) {
        refuse_protocol(sender, packet, protocol, now);
        return std::nullopt;
    }
    const std::optional<PacketForm> form = packet_form(packet);
    if (form == PacketForm::knock) {
        answer_knock(sender, packet, now);
        return std::nullopt;
    }
    if (form != PacketForm::greeting) {
        noise_.stray(sender.address, now);
        return std::nullopt;
    }
    return check_greeting(sender, packet, now);
}

void Doorway::answer_knock(const Sender& sender, ByteSpan packet, double now) {
    const std::optional<PublicKey> joiner = read_knock(packet);
    if (!joiner) {
        noise_.stray(sender.address, now);
        return;
    }
    send_challenge(sender, *joiner, now);
}

void Doorway::send_challenge(const Sender& sender, const PublicKey& joiner, double now) {
    ChallengeFields fields;
    fields.cookie = challenges_.make(sender, joiner, now);
    fields.host = identity_.public_key;
    write_challenge(packet_, fields);
    send(sender, packet_.view());
}

std::optional<Doorway::Entry> Doorway::check_greeting(const Sender& sender, ByteSpan packet,
                                                      double now) {
    const std::optional<GreetingFields> fields = read_greeting(packet);
    if (!fields) {
        noise_.stray(sender.address, now);
        return std::nullopt;
    }
    const std::optional<double> made =
        challenges_.check(fields->cookie, sender, fields->joiner, now);
    if (!made) {
        // A challenge of another address, or one too old: this sender gets a fresh one, which is
        // smaller than its greeting.
        send_challenge(sender, fields->joiner, now);
        return std::nullopt;
    }
    const std::optional<LinkKeys> keys = host_keys(identity_, fields->joiner);
    auto opener = keys ? std::make_shared<OpenSeal>(keys->receive) : nullptr;
    if (!opener || !opener->open(packet, kGreetingHeader, opened_)) {
        noise_.forged(sender.address, now);
        return std::nullopt;
    }
    Reader reader(opened_);
    reader.u16_();
    const FirstMessage first = first_message(reader);
    if (first == FirstMessage::other) {
        noise_.stray(sender.address, now);
        return std::nullopt;
    }
    if (first == FirstMessage::malformed_hello) {
        noise_.refused(sender.address, "malformed hello", now);
        return std::nullopt;
    }
    if (!room_for_newcomer(sender)) {
        noise_.refused(sender.address, "too many newcomers at once", now);
        return std::nullopt;
    }
    // A greeting captured and sent again after its link went makes no second link.
    if (!spent_keys_.spend(fields->joiner, now, Challenges::kLifetime)) {
        noise_.forged(sender.address, now);
        return std::nullopt;
    }
    // The challenge went out when it was made, and its answer is here: a first round trip.
    return Entry{.sealer = std::make_shared<SendSeal>(keys->send),
                 .opener = std::move(opener),
                 .joiner = fields->joiner,
                 .rtt = std::max(0.0, now - *made)};
}

void Doorway::refuse_protocol(const Sender& sender, ByteSpan packet, std::uint16_t protocol,
                              double now) {
    // Of another protocol only a whole first hello is taken for one: anything else is noise, not
    // a newer or older game to be told why it may not join.
    Reader reader(packet);
    reader.bytes(kPeerHeaderSize);
    if (!reader.ok || first_message(reader) != FirstMessage::hello) {
        noise_.stray(sender.address, now);
        return;
    }
    const std::vector<std::string> texts = protocol_mismatch_texts(protocol);
    noise_.refused(sender.address, texts.front(), now);
    // Whoever sent it has proved no address, so it gets no more bytes than it sent: the refusal
    // in as many words as fit, and nothing when none does.
    for (const std::string& text : texts) {
        if (old_refusal_size(text) <= packet.size()) {
            write_old_refusal(packet_, text);
            send(sender, packet_.view());
            return;
        }
    }
}

void Doorway::knock(Conn& conn, double now) {
    if (conn.knocks > 0 && now - conn.last_knock < knock_wait(conn.knocks)) {
        return;
    }
    write_knock(packet_, conn.own_key.public_key);
    send({.address = conn.link_key != 0 ? relay_ : conn.addr, .link_key = conn.link_key},
         packet_.view());
    conn.last_knock = now;
    conn.last_sent = now;
    ++conn.knocks;
}

void Doorway::take_challenge(Conn& conn, ByteSpan packet, double now) {
    const std::optional<ChallengeFields> challenge = read_challenge(packet);
    if (conn.peer || conn.confirmed || conn.player != kHostId || !challenge) {
        return;
    }
    if (conn.expected_host && *conn.expected_host != challenge->host) {
        noise_.forged(conn.link_key != 0 ? relay_ : conn.addr, now);
        return;
    }
    if (conn.stage != Conn::Stage::greeting || challenge->host != conn.peer_key) {
        const std::optional<LinkKeys> keys = joiner_keys(conn.own_key, challenge->host);
        if (!keys) {
            return;
        }
        conn.peer_key = challenge->host;
        conn.sealer = std::make_shared<SendSeal>(keys->send);
        conn.opener = std::make_shared<OpenSeal>(keys->receive);
        conn.stage = Conn::Stage::greeting;
    }
    conn.cookie = challenge->cookie;
    if (conn.rtt <= 0) {
        conn.rtt = std::max(0.0, now - conn.last_knock);
    }
    // The host has answered: it is no silent peer, and its link may wait the usual while.
    conn.last_heard = now;
    resend_all(conn);
}

}  // namespace trov::net
