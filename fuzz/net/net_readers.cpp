/*
 * Feeds arbitrary bytes to the network decoders and to live sessions. The plain readers decode
 * and, where a value comes out, encode it again or check it. The session readers open a real
 * session on the loopback address, let a `Loopback` play the other end through the key exchange,
 * then deliver the input as a raw datagram, as sealed messages or as relay traffic, polling by
 * hand on a clock they control. The seed functions write their bytes in the layout that the
 * matching reader takes apart, so the two must change together.
 */
#include <netinet/in.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "fuzz/reader.h"
#include "game/online/car/online_car_record.h"
#include "game/packages/car_package.h"
#include "game/packages/livery_package.h"
#include "game/packages/wheel_package.h"
#include "net/relay/relay_codec.h"
#include "net/session/links/link_keys.h"
#include "net/session/links/link_seal.h"
#include "net/session/links/peer_packet.h"
#include "net/session/session.h"
#include "net/wire/car_snapshot.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::fuzz {
namespace {

void read_car_snapshot(ByteSpan bytes) {
    net::Reader reader(bytes);
    net::CarSnapshot snapshot;
    if (net::read_snapshot(reader, snapshot)) {
        net::Writer writer;
        net::write_snapshot(writer, snapshot);
    }
}

void read_car_records(ByteSpan bytes) {
    if (const auto car = game::decode_online_car(bytes)) {
        game::encode_online_car(*car);
    }
    // These two get the same bytes whether or not the record above decoded, since each reads a
    // form of its own.
    game::decode_online_car_extra(bytes);
    game::record_packages(bytes, false);
}

void read_packages(ByteSpan bytes) {
    if (const auto package = game::parse_mod_package(bytes, nullptr)) {
        game::check_package_contents(*package, nullptr);
    }
    game::parse_wheel_package(bytes, nullptr);
    game::parse_livery_package(bytes, nullptr);
}

// The count of messages goes into one byte of the packet, so 255 is the most it can state.
constexpr std::size_t kMostPerPacket = 255;
// Keeps a message's size within its u16 length field, and a full packet with its head and seal
// below the 65,507 bytes that a UDP datagram over IPv4 can carry.
constexpr std::size_t kPacketRoom = 60000;
// The clock's first reading. The `go` seed is set relative to it, so the two stay in step.
constexpr double kStart = 1'000'000;

net::Writer message_of(net::Msg kind) {
    net::Writer w;
    w.u8_(static_cast<std::uint8_t>(kind));
    return w;
}

Bytes hello_message() {
    net::Writer hello = message_of(net::Msg::hello);
    hello.u16_(net::kSessionProtocol);
    hello.str("fuzz");
    hello.str("car");
    hello.u8_(0);
    hello.str(net::this_game_version().to_string());
    hello.u8_(0);
    // `buf` is a member of a local, which a plain return would copy; the move hands over its
    // storage.
    return std::move(hello.buf);
}

/// Peer packets that carry `messages` reliably, numbered from `seq`, as many to a packet as fit.
std::vector<Bytes> packets_of(std::uint16_t seq, const std::vector<Bytes>& messages) {
    std::vector<Bytes> packets;
    for (std::size_t first = 0; first < messages.size();) {
        std::size_t end = first;
        std::size_t room = 0;
        // Each message costs its size plus 4 bytes, for its number and its length. Two messages of
        // 30,000 bytes need 60,008, so the second starts a new packet. The first is taken whatever
        // its size, so the outer loop always moves on.
        while (end < messages.size() && end - first < kMostPerPacket &&
               (end == first || room + messages[end].size() + 4 <= kPacketRoom)) {
            room += messages[end].size() + 4;
            ++end;
        }
        net::Writer packet;
        // `sealed` cuts the first 6 bytes off a packet laid out here and puts another head in
        // their place. If the magic or the version field changes size, that number has to follow.
        packet.bytes(as_bytes(net::kPeerMagic));
        packet.u16_(net::kSessionProtocol);
        packet.u16_(0);
        packet.u8_(static_cast<std::uint8_t>(end - first));
        for (std::size_t i = first; i < end; ++i) {
            // The numbering runs on from packet to packet and, being a u16, goes from 65535 back
            // to 0.
            packet.u16_(seq++);
            packet.u16_(static_cast<std::uint16_t>(messages[i].size()));
            packet.bytes(messages[i]);
        }
        packet.u8_(0);
        packets.push_back(std::move(packet.buf));
        first = end;
    }
    return packets;
}

Bytes hello_packet() {
    return packets_of(0, {hello_message()}).front();
}

/// The input as messages: each a u16 length and its bytes, the last one whatever is left. Empty
/// messages are left out, as no link hands them to the session.
std::vector<Bytes> messages_in(ByteSpan bytes) {
    std::vector<Bytes> messages;
    net::Reader reader(bytes);
    while (reader.remaining() > 0) {
        const std::uint16_t length = reader.u16_();
        // A length beyond the end is cut to what is left: a length of 5 with two bytes remaining
        // gives a message of two. A zero length still uses up its own two bytes, so the loop ends
        // on any input.
        const ByteSpan message = reader.bytes(std::min<std::uint64_t>(length, reader.remaining()));
        // One odd byte at the end cannot hold a length. The read fails, and the messages found so
        // far are returned.
        if (!reader.ok) {
            break;
        }
        if (!message.empty() && message.size() <= kPacketRoom) {
            messages.push_back(to_bytes(message));
        }
    }
    return messages;
}

/// A session's surroundings: the fuzzer's own clock, and a socket that speaks for the other end of
/// its one link, sealing what it sends as that end would once the link's keys are agreed.
struct Loopback {
    Loopback() {
        // A setting of the class, not of one session, so it is made here, before a reader creates
        // its session.
        net::Session::set_advertise_lan(false);
        // Port 0 lets the system choose a free port; the readers that need it in an address ask
        // `local_port` for it.
        stranger.setup(AF_INET, 0);
    }

    static net::Address to(const net::Session& session) {
        const std::uint8_t loopback[4] = {127, 0, 0, 1};
        return net::Address::ipv4(loopback, session.local_port());
    }

    /// The next datagram that reaches the stranger, waiting for it a little; empty for none.
    Bytes next_datagram() {
        std::vector<std::uint8_t> buffer(2048);
        net::Address from;
        // A missing datagram becomes empty bytes, which the callers pass straight to a `read_`
        // function; when that yields nothing, they report failure.
        if (!stranger.wait_readable(100)) {
            return {};
        }
        const std::size_t size = stranger.recv_from(from, buffer.data(), buffer.size());
        return Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
    }

    /// As a joiner of `host`: knocks and takes the challenge, and greets from then on.
    bool knock_at(net::Session& host) {
        net::Writer knock;
        net::write_knock(knock, own.public_key);
        stranger.send_to(to(host), knock.buf);
        // The poll between sending and listening lets the host take in the knock and send the
        // challenge awaited next.
        host.poll();
        const auto challenge = net::read_challenge(next_datagram());
        const auto keys = challenge ? net::joiner_keys(own, challenge->host) : std::nullopt;
        if (!keys) {
            return false;
        }
        // Kept for the life of this object, so that each packet sealed later starts with the
        // cookie and the public key the host derives its keys from.
        greeting = net::GreetingFields{.cookie = challenge->cookie, .joiner = own.public_key};
        sealer = std::make_unique<net::SendSeal>(keys->send);
        return true;
    }

    /// As the host `client` joins: answers its knock and takes the keys of its greeting.
    bool answer(net::Session& client) {
        // The first poll lets the client send its knock, and the one after the challenge lets it
        // answer with a greeting. Only that greeting carries the key from which this end derives
        // its own, so the steps cannot be reordered.
        client.poll();
        if (!net::read_knock(next_datagram())) {
            return false;
        }
        net::Writer challenge;
        net::write_challenge(challenge, {.cookie = {}, .host = own.public_key});
        stranger.send_to(to(client), challenge.buf);
        client.poll();
        const auto joiner = net::read_greeting(next_datagram());
        const auto keys = joiner ? net::host_keys(own, joiner->joiner) : std::nullopt;
        if (!keys) {
            return false;
        }
        sealer = std::make_unique<net::SendSeal>(keys->send);
        return true;
    }

    /// A packet that `packets_of` made, sealed as this end sends it.
    Bytes sealed(const Bytes& packet) {
        // Needs a `sealer`, so `knock_at` or `answer` must have returned true first. The head goes
        // into `out` before the seal is added, and the 6 bytes skipped are the plain packet's own
        // magic and version.
        net::Writer out;
        if (greeting) {
            net::start_greeting(out, *greeting);
        } else {
            net::start_sealed(out);
        }
        sealer->seal(out, ByteSpan(packet).subspan(6));
        return std::move(out.buf);
    }

    void send(const net::Session& session, const Bytes& packet) {
        stranger.send_to(to(session), sealed(packet));
    }

    /// Polls as time passes: the messages, their answers, then the time-outs and the refusals'.
    void settle(net::Session& session) {
        // The steps add up: the polls come at 0, 100, 3,200 and 12,200 past the clock's reading on
        // entry. No real time is spent waiting.
        for (const double step : {0.0, 100.0, 3100.0, 9000.0}) {
            clock += step;
            session.poll();
        }
        // Takes the queued events off the session until none is left, so that the code that hands
        // them out runs too.
        while (session.next_event()) {
        }
    }

    net::Session::Clock fn() {
        // Captures this object, not the value, so the session sees each step of `clock`. The
        // `Loopback` must therefore stay where it is and outlive the session, which is why each
        // reader declares it first.
        return [this] { return clock; };
    }

    double clock = kStart;
    net::UdpSocket stranger;
    net::KeyPair own = net::KeyPair::draw();
    // Set by `knock_at` alone. Its presence tells `sealed` that this end is the joiner and which
    // head to write.
    std::optional<net::GreetingFields> greeting;
    std::unique_ptr<net::SendSeal> sealer;
};

/// A host hears a client say hello, then the input as its next datagram.
void read_session_datagram(ByteSpan bytes) {
    Loopback net;
    net::Session host(net.fn(), false);
    // The order of the two tests counts: the knock is sent to the host's local port, which must be
    // open by then.
    if (!host.host(0, "host", "car", 0) || !net.knock_at(host)) {
        return;
    }
    net.send(host, hello_packet());
    host.poll();
    // Sent without `sealed`, so the input is the whole datagram, head included, and comes from an
    // address the host already knows.
    net.stranger.send_to(Loopback::to(host), bytes);
    net.settle(host);
}

/// A host hears the input as a newcomer's hello.
void read_lobby_hello(ByteSpan bytes) {
    Loopback net;
    net::Session host(net.fn(), false);
    if (!host.host(0, "host", "car", 0) || !net.knock_at(host)) {
        return;
    }
    Bytes hello = {static_cast<std::uint8_t>(net::Msg::hello)};
    hello.insert(hello.end(), bytes.begin(), bytes.end());
    // Only ever shortens. The kind byte counts too, so at most 59,999 bytes of the input are used
    // and the size still fits its u16 field.
    hello.resize(std::min(hello.size(), kPacketRoom));
    net.send(host, packets_of(0, {hello}).front());
    net.settle(host);
}

/// A host hears a client's hello and then the input as the client's messages; with the first
/// byte odd, the race has begun to load first.
void read_host_messages(ByteSpan bytes) {
    if (bytes.empty()) {
        return;
    }
    Loopback net;
    net::Session host(net.fn(), false);
    if (!host.host(0, "host", "car", 0) || !net.knock_at(host)) {
        return;
    }
    net.send(host, hello_packet());
    host.poll();
    if ((bytes[0] & 1) != 0) {
        host.load();
    }
    // The hello went out as message 0, so the input's messages are numbered from 1. The first byte
    // was spent on the mode and is not part of them.
    for (const Bytes& packet : packets_of(1, messages_in(bytes.subspan(1)))) {
        net.send(host, packet);
        // Polled after each packet, so that they are handled one at a time and do not pile up in
        // the socket.
        host.poll();
    }
    net.settle(host);
}

/// A client joins a host that the fuzzer speaks for: the welcome, then the input as the host's
/// messages.
void read_client_messages(ByteSpan bytes) {
    Loopback net;
    net::Session client(net.fn(), false);
    const std::string host = "127.0.0.1:" + std::to_string(net.stranger.local_port());
    if (!client.join(host, "client", "car", 0) || !net.answer(client)) {
        return;
    }
    net::Writer welcome = message_of(net::Msg::welcome);
    welcome.u8_(1);
    welcome.u64_(99);
    welcome.str(net::this_game_version().to_string());
    std::vector<Bytes> messages = {welcome.buf};
    for (Bytes& message : messages_in(bytes)) {
        messages.push_back(std::move(message));
    }
    // The welcome is this end's first message, so numbering starts at 0 here, and the input
    // follows it without a gap.
    for (const Bytes& packet : packets_of(0, messages)) {
        net.send(client, packet);
        client.poll();
    }
    net.settle(client);
}

/// A session that meets through a relay server the fuzzer speaks for hears the input as the
/// server's datagrams: the host's side with the first byte even, a joiner's with it odd.
void read_relay_messages(ByteSpan bytes) {
    if (bytes.empty()) {
        return;
    }
    Loopback net;
    net::Session session(net.fn(), false);
    const std::string relay = "127.0.0.1:" + std::to_string(net.stranger.local_port());
    const bool joining = (bytes[0] & 1) != 0;
    const bool opened = joining ? session.join_code(relay, "ABCD2345", "client", "car", 0)
                                : session.host_via(relay, "host", "car", 0);
    if (!opened) {
        return;
    }
    session.poll();
    // Each message is a datagram of its own and goes out unsealed, without `packets_of`. The
    // framing serves only to cut one input into several.
    for (const Bytes& datagram : messages_in(bytes.subspan(1))) {
        net.stranger.send_to(Loopback::to(session), datagram);
        session.poll();
    }
    net.settle(session);
}

/// The messages as `messages_in` reads them, after the mode byte when there is one.
Bytes framed(const std::vector<Bytes>& messages, std::optional<std::uint8_t> mode = {}) {
    net::Writer w;
    // The host and relay readers spend a first byte on the mode. The client reader has none, so
    // its seeds leave the argument out.
    if (mode) {
        w.u8_(*mode);
    }
    for (const Bytes& message : messages) {
        w.u16_(static_cast<std::uint16_t>(message.size()));
        w.bytes(message);
    }
    return std::move(w.buf);
}

std::vector<Bytes> hello_seeds(const Disc&) {
    // Has no kind byte, since `read_lobby_hello` puts it in front itself.
    net::Writer hello;
    hello.u16_(net::kSessionProtocol);
    hello.str("fuzz");
    hello.str("arden_coupe_99");
    hello.u8_(3);
    hello.str(net::this_game_version().to_string());
    hello.u8_(2);
    hello.str("127.0.0.1:47630");
    hello.str("127.0.0.1:47631");
    hello.u8_(1);
    hello.str("zv3");
    hello.str("a Duvaro 3 release");
    // The second seed stops after 12 bytes, partway through the fields, to start from a hello that
    // ends too soon.
    return {hello.buf, Bytes(hello.buf.begin(), hello.buf.begin() + 12)};
}

std::vector<Bytes> host_message_seeds(const Disc&) {
    net::Writer car = message_of(net::Msg::car_and_ready);
    car.str("arden_coupe_99");
    car.u8_(2);
    car.u8_(1);
    game::OnlineCar online;
    online.label = "arden_coupe_99";
    net::Writer record = message_of(net::Msg::car_record);
    record.bytes(game::encode_online_car(online));
    net::Writer link = message_of(net::Msg::link_report);
    link.bytes(Bytes{2, 1, 0});
    net::Writer request = message_of(net::Msg::package_request);
    request.str(std::string(64, 'a'));
    request.u8_(0);
    net::Writer finish = message_of(net::Msg::finish);
    finish.u8_(1);
    finish.f64_(61.5);
    finish.f64_(30.25);
    net::Writer flag = message_of(net::Msg::flag_report);
    flag.bytes(Bytes{0, 1});
    flag.f32_(12);
    const Bytes loaded = message_of(net::Msg::loaded).buf;
    // The even mode byte sends the first group to a host still in its lobby; the odd one has the
    // host load before the second group, which reports on a race.
    return {framed({car.buf, record.buf, link.buf, request.buf}, 0),
            framed({loaded, finish.buf, flag.buf}, 1)};
}

std::vector<Bytes> client_message_seeds(const Disc&) {
    net::Writer roster = message_of(net::Msg::roster);
    roster.u8_(2);
    for (std::uint8_t id = 0; id < 2; ++id) {
        roster.u8_(id);
        roster.str("player");
        roster.str("arden_coupe_99");
        roster.bytes(Bytes{0, 1, 10, 0});
        roster.u8_(1);
        roster.str("127.0.0.1:47630");
    }
    roster.bytes(Bytes{0, 0, 0, 0xFF, 0xFF});
    net::Writer settings = message_of(net::Msg::settings);
    settings.str("kartbay");
    settings.bytes(Bytes{2, 1, 150, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x0F, 0, 0, 0, 0});
    net::Writer load = message_of(net::Msg::load);
    load.str("kartbay");
    load.bytes(Bytes{1, 2, 0, 1});
    net::Writer go = message_of(net::Msg::go);
    // Falls within `settle`: the start is at 1,001,500, and the third poll comes with the clock at
    // 1,003,200 or later.
    go.f64_(kStart + 1500);
    net::Writer gone = message_of(net::Msg::player_gone);
    gone.u8_(1);
    net::Writer kick = message_of(net::Msg::kick);
    kick.str("bye");
    return {framed({roster.buf, settings.buf, load.buf, go.buf, gone.buf}), framed({kick.buf})};
}

std::vector<Bytes> relay_seeds(const Disc&) {
    using net::Rv;
    net::Writer registered = net::rv_begin(Rv::registered, net::kRelayProtocol);
    registered.str("ABCD2345");
    registered.str("127.0.0.1:47630");
    net::Writer joiner = net::rv_begin(Rv::joiner, net::kRelayProtocol);
    net::put_u64(joiner, 0x5EED0001);
    net::put_endpoints(joiner, {"127.0.0.1:47632"}, 6);
    joiner.str("198.51.100.7:47632");
    net::Writer slots = net::rv_begin(Rv::slot_answer, net::kRelayProtocol);
    slots.bytes(Bytes{1, 0, 2, 0, 90, 0});
    net::Writer found = net::rv_begin(Rv::host_found, net::kRelayProtocol);
    // The same number returns in `bound` below, so that the two messages speak of one meeting.
    net::put_u64(found, 0x5EED0001);
    found.str("");
    net::put_endpoints(found, {"127.0.0.1:47630"}, 6);
    net::Writer bound = net::rv_begin(Rv::bound, net::kRelayProtocol);
    net::put_u64(bound, 0x5EED0001);
    net::Writer token = net::rv_begin(Rv::token, net::kRelayProtocol);
    token.u8_(static_cast<std::uint8_t>(Rv::join));
    net::put_u64(token, 0x70C3);
    net::Writer refusal = net::rv_begin(Rv::refusal, net::kRelayProtocol);
    refusal.u8_(net::kRefusedVersion);
    refusal.str("update");
    net::put_version(refusal, {0, 9, 9, {}});
    refusal.str("see the release page");
    // Mode 0 plays the first group to the hosting side; mode 1 plays the other two to a joiner.
    return {framed({registered.buf, joiner.buf, slots.buf}, 0),
            framed({token.buf, found.buf, bound.buf}, 1), framed({refusal.buf}, 1)};
}

std::vector<Bytes> snapshot_seeds(const Disc&) {
    net::CarSnapshot snapshot;
    snapshot.sequence = 3;
    // Two inputs are declared but only the first is changed, so the second is written with its
    // default values.
    snapshot.input_count = 2;
    snapshot.inputs[0].set_channel(8, 4096);
    net::Writer writer;
    net::write_snapshot(writer, snapshot);
    return {writer.buf};
}

std::vector<Bytes> record_seeds(const Disc&) {
    game::OnlineCar car;
    car.label = "arden_coupe_99";
    car.digest.emplace();
    car.tires = 2;
    car.color = 0x112233;
    // Copied once the other fields are set, so the two records differ in `kind` alone.
    game::OnlineCar garage = car;
    garage.kind = game::OnlineCar::kGarage;
    return {game::encode_online_car(car), game::encode_online_car(garage),
            game::encode_online_car_extra({"rim", std::string(64, 'a'), 10})};
}

std::vector<Bytes> package_seeds(const Disc&) {
    game::ModPackage car;
    car.label = "x";
    car.files.push_back({"cars/x.ini", to_bytes(std::string("[car]\nlabel = x\n"))});
    game::ModPackage wheel;
    wheel.label = "rim";
    wheel.files.push_back({"wheels/rim.ini", to_bytes(std::string("[wheel]\nlabel = rim\n"))});
    game::LiveryPackage livery;
    livery.files.push_back({"livery.ini", to_bytes(std::string("[livery]\nmodel = m\n"))});
    return {game::serialize_mod_package(car), game::serialize_wheel_package(wheel),
            game::serialize_livery_package(livery)};
}

std::vector<Bytes> datagram_seeds(const Disc&) {
    net::Writer packet;
    // The layout of `packets_of`, written out by hand: one message, numbered 1 to follow the
    // hello's 0, of 3 bytes, which are the kind and two more. It stays unsealed, like the input it
    // stands in for.
    packet.bytes(as_bytes(net::kPeerMagic));
    packet.u16_(net::kSessionProtocol);
    packet.u16_(0);
    packet.u8_(1);
    packet.u16_(1);
    packet.u16_(3);
    packet.bytes(Bytes{static_cast<std::uint8_t>(net::Msg::link_report), 2, 1});
    packet.u8_(0);
    net::Writer knock;
    net::write_knock(knock, net::KeyPair::draw().public_key);
    return {packet.buf, hello_packet(), knock.buf};
}

// The seed functions are handed over here, not called. Each must write the form its row's reader
// expects, mode byte included.
const Registration kReaders({
    {"car_snapshot", read_car_snapshot, snapshot_seeds},
    {"online_car_record", read_car_records, record_seeds},
    {"mod_packages", read_packages, package_seeds},
    {"session_datagram", read_session_datagram, datagram_seeds},
    {"lobby_hello", read_lobby_hello, hello_seeds},
    {"session_host_messages", read_host_messages, host_message_seeds},
    {"session_client_messages", read_client_messages, client_message_seeds},
    {"session_relay_messages", read_relay_messages, relay_seeds},
});

}  // namespace
}  // namespace trov::fuzz
