/*
 * Plays a relay and rendezvous server on a local UDP socket, driven wholly by `pump` with the
 * caller's clock in milliseconds. Each datagram is either link traffic, which goes to `forward`,
 * or a request, which passes the version, refusal and token switches before `handle_request`
 * answers it. Hosts register for a code, joiners name that code, and both sides receive the same
 * key; once two addresses have bound that key, packets pass between them. Forwarded packets wait
 * in `delayed_`, where loss, delay and reordering are simulated.
 */
#include "tests/support/relay/relay_fixture.h"

#include <netinet/in.h>

#include <algorithm>
#include <numeric>

#include "net/relay/session_codes.h"
#include "net/relay/siphash.h"
#include "net/socket/random_key.h"

namespace trov::test {
namespace {

using net::Rv;

// The largest length a UDP datagram can state, so none is cut off on receipt.
constexpr std::size_t kBuffer = 65535;
/// How long a session or a link key is kept without a word: three of the binds' refreshes, twelve
/// of the host's keep-alives.
constexpr double kForgetAfter = 60000;
constexpr double kSweepEvery = 1000;

bool begins_with(ByteSpan bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && as_text(bytes.first(magic.size())) == magic;
}

}  // namespace

RelayFixture::RelayFixture() : RelayFixture(Switches{}) {}

RelayFixture::RelayFixture(Switches s) : switches(s), random_(s.seed) {
    socket_.setup(AF_INET, 0);
    // The secret is the fixed bytes 0x40 to 0x4f, so a given session key yields the same code in
    // every run.
    std::iota(secret_, secret_ + 16, std::uint8_t{0x40});
}

std::string RelayFixture::address() const {
    return "127.0.0.1:" + std::to_string(socket_.local_port());
}

int RelayFixture::count(Rv kind) const {
    const auto found = counts_.find(kind);
    return found == counts_.end() ? 0 : found->second;
}

std::vector<std::string> RelayFixture::codes() const {
    std::vector<std::string> out;
    for (const auto& [code, session] : sessions_) {
        out.push_back(code);
    }
    return out;
}

void RelayFixture::pump(double now) {
    std::vector<std::uint8_t> buffer(kBuffer);
    net::Address from;
    while (const std::size_t size = socket_.recv_from(from, buffer.data(), buffer.size())) {
        ++received_;
        handle(from, ByteSpan(buffer.data(), size), now);
    }
    // A stable sort keeps packets that are due at the same time in the order they were queued,
    // which the reordering in `forward` relies on.
    std::stable_sort(delayed_.begin(), delayed_.end(),
                     [](const Delayed& a, const Delayed& b) { return a.at < b.at; });
    // A packet forwarded without delay is due at `now` itself, so it leaves in the same pump that
    // received it.
    while (!delayed_.empty() && delayed_.front().at <= now) {
        ++released_;
        socket_.send_to(delayed_.front().to, delayed_.front().bytes);
        delayed_.erase(delayed_.begin());
    }
    if (now - last_sweep_ >= kSweepEvery) {
        last_sweep_ = now;
        forget_silent(now);
    }
}

void RelayFixture::forget_silent(double now) {
    // Silence of exactly the limit is still kept: something last seen at 1000 stays at 61000 and
    // goes at a sweep after that.
    std::erase_if(sessions_,
                  [now](const auto& entry) { return now - entry.second.seen > kForgetAfter; });
    std::erase_if(ends_,
                  [now](const auto& entry) { return now - entry.second.seen > kForgetAfter; });
}

void RelayFixture::send(const net::Address& to, const net::Writer& message) {
    socket_.send_to(to, message.buf);
}

void RelayFixture::handle(const net::Address& from, ByteSpan bytes, double now) {
    // The datagram has already been read and counted in `received_`, so a test can tell that it
    // arrived although nothing answers.
    if (switches.silent) {
        return;
    }
    // Link traffic is told apart first, so it is neither counted by kind nor subject to the
    // refusal and token switches.
    if (bytes.size() >= net::kRelayHeaderSize && begins_with(bytes, net::kRelayMagic)) {
        forward(from, bytes, now);
        return;
    }
    Rv kind{};
    net::Reader reader;
    if (!net::rv_parse(bytes, kind, reader)) {
        return;
    }
    // Counted before any switch can turn it away, so `count` includes refused requests and those
    // sent back for a token.
    ++counts_[kind];
    const std::uint64_t token = net::get_u64(reader);
    // Read only to move the reader on to the request's own fields.
    net::get_version(reader);
    if (switches.version != net::kRelayProtocol) {
        send(from, net::rv_begin(Rv::refusal, switches.version));
        return;
    }
    if (switches.refuse) {
        net::Writer refusal = net::rv_begin(Rv::refusal, net::kRelayProtocol);
        refusal.u8_(switches.refusal_reason);
        refusal.str("this relay refuses you");
        if (switches.refusal_reason == net::kRefusedVersion) {
            net::put_version(refusal, {0, 9, 9, {}});
            refusal.str("see the release page");
        }
        send(from, refusal);
        return;
    }
    if (!token_ok(from, kind, token)) {
        return;
    }
    handle_request(from, kind, reader, now);
}

bool RelayFixture::token_ok(const net::Address& from, Rv kind, std::uint64_t token) {
    // With `token_first`, a request without the right token is answered with the token and the
    // kind it was for, and is not carried out. A client that then repeats it with the token has
    // been counted twice. Version queries need none.
    if (!switches.token_first || token == token_ || kind == Rv::version_query) {
        return true;
    }
    net::Writer answer = net::rv_begin(Rv::token, net::kRelayProtocol);
    answer.u8_(static_cast<std::uint8_t>(kind));
    net::put_u64(answer, token_);
    send(from, answer);
    return false;
}

void RelayFixture::handle_request(const net::Address& from, Rv kind, net::Reader& reader,
                                  double now) {
    switch (kind) {
    case Rv::register_host:
        on_register(from, reader, now);
        return;
    case Rv::keep_alive:
        on_keep_alive(reader, now);
        return;
    case Rv::join:
        on_join(from, reader);
        return;
    case Rv::bind:
        on_bind(from, reader, now);
        return;
    case Rv::slot_request:
        on_slots(from);
        return;
    case Rv::version_query:
        on_versions(from);
        return;
    case Rv::release_session:
        on_release(reader);
        return;
    default:
        return;
    }
}

void RelayFixture::on_register(const net::Address& from, net::Reader& reader, double now) {
    const std::uint64_t key = net::get_u64(reader);
    // The endpoints are not kept; reading them shows whether the message is whole, which
    // `reader.ok` then tells.
    net::get_endpoints(reader, 4);
    if (!reader.ok) {
        return;
    }
    std::uint8_t key_bytes[8];
    for (int i = 0; i < 8; ++i) {
        // Lowest byte first, whatever the machine's byte order: the key 0x0102 becomes 02, 01 and
        // six zeros.
        key_bytes[i] = static_cast<std::uint8_t>(key >> (8 * i));
    }
    const std::string code = net::make_code(net::siphash24(secret_, ByteSpan(key_bytes, 8)));
    // Registering again with the same key gives the same code, so this replaces the entry with the
    // host's current address and time.
    sessions_[code] = {code, key, from, now};
    net::Writer answer = net::rv_begin(Rv::registered, net::kRelayProtocol);
    answer.str(code);
    answer.str(from.to_string());
    send(from, answer);
}

void RelayFixture::on_keep_alive(net::Reader& reader, double now) {
    const std::string code = reader.str();
    const std::uint64_t key = net::get_u64(reader);
    const auto found = sessions_.find(code);
    // A wrong code or key gets no answer and does not prolong the session.
    if (reader.ok && found != sessions_.end() && found->second.key == key) {
        found->second.seen = now;
    }
}

void RelayFixture::on_join(const net::Address& from, net::Reader& reader) {
    const std::string code = reader.str();
    reader.u16_();
    std::vector<std::string> endpoints = net::get_endpoints(reader, 4);
    const auto found = sessions_.find(code);
    if (!reader.ok || found == sessions_.end()) {
        net::Writer refusal = net::rv_begin(Rv::refusal, net::kRelayProtocol);
        refusal.u8_(net::kRefusedJoin);
        refusal.str("no session with that code");
        send(from, refusal);
        return;
    }
    // Drawn, not counted: a stranger who could tell the next key could bind it first and be
    // welcomed in the joiner's place.
    const std::uint64_t join_key = net::random_key();
    // The address the datagram came from goes ahead of the ones the joiner named for itself.
    endpoints.insert(endpoints.begin(), from.to_string());
    std::vector<std::string> host_endpoints = {found->second.host.to_string()};

    net::Writer to_joiner = net::rv_begin(Rv::host_found, net::kRelayProtocol);
    net::put_u64(to_joiner, join_key);
    to_joiner.str("");
    net::put_endpoints(to_joiner, host_endpoints, 6);
    send(from, to_joiner);

    net::Writer to_host = net::rv_begin(Rv::joiner, net::kRelayProtocol);
    net::put_u64(to_host, join_key);
    net::put_endpoints(to_host, endpoints, 6);
    // The origin is the last field, so leaving it out simply ends the message after the endpoints.
    if (!switches.no_origins) {
        to_host.str(origin_of(from));
    }
    send(found->second.host, to_host);
}

std::string RelayFixture::origin_of(const net::Address& from) const {
    if (switches.joiners_from.empty()) {
        return from.to_string();
    }
    // Only the host part is replaced; the port stays the real one, so joiners on different ports
    // still differ.
    return switches.joiners_from + ":" + std::to_string(from.port());
}

void RelayFixture::on_bind(const net::Address& from, net::Reader& reader, double now) {
    const std::uint64_t link_key = net::get_u64(reader);
    if (!reader.ok) {
        return;
    }
    // The first bind of a key creates its entry; later ones find it and renew its time.
    Ends& bound = ends_[link_key];
    bound.seen = now;
    auto& ends = bound.addresses;
    // Only the first two different addresses become the link's ends, so a repeated bind from one
    // of them does not use up the other's place.
    if (std::find(ends.begin(), ends.end(), from) == ends.end() && ends.size() < 2) {
        ends.push_back(from);
    }
    net::Writer answer = net::rv_begin(Rv::bound, net::kRelayProtocol);
    net::put_u64(answer, link_key);
    send(from, answer);
}

void RelayFixture::on_slots(const net::Address& from) {
    net::Writer answer = net::rv_begin(Rv::slot_answer, net::kRelayProtocol);
    // With `queue_answers` at 2, the first two requests are told they are in line at places 2 and
    // 1, and the third gets zeros throughout. The count is shared by all who ask.
    const bool in_line = queued_ < switches.queue_answers;
    answer.u8_(in_line ? 1 : 0);
    answer.u8_(0);
    answer.u16_(static_cast<std::uint16_t>(in_line ? switches.queue_answers - queued_ : 0));
    answer.u16_(in_line ? 90 : 0);
    if (in_line) {
        ++queued_;
    }
    send(from, answer);
}

void RelayFixture::on_versions(const net::Address& from) {
    net::Writer answer = net::rv_begin(Rv::versions, net::kRelayProtocol);
    net::put_version(answer, {0, 9, 6, {}});
    net::put_version(answer, {0, 9, 0, {}});
    answer.str("https://example.org/releases/download/rel/{asset}");
    send(from, answer);
}

void RelayFixture::on_release(net::Reader& reader) {
    // Every player knows the code, so only the host's session key gives it up.
    const std::string code = reader.str();
    const std::uint64_t key = net::get_u64(reader);
    const auto found = sessions_.find(code);
    if (reader.ok && found != sessions_.end() && found->second.key == key) {
        sessions_.erase(found);
    }
}

void RelayFixture::forward(const net::Address& from, ByteSpan bytes, double now) {
    net::Reader reader(bytes);
    // The link key stands right behind the first four bytes.
    reader.bytes(4);
    const std::uint64_t key = reader.u64_();
    const auto found = ends_.find(key);
    // Until both ends have bound there is nobody to pass the packet to, so it is dropped without
    // an answer.
    if (found == ends_.end() || found->second.addresses.size() < 2) {
        return;
    }
    const auto& ends = found->second.addresses;
    const net::Address* to = nullptr;
    if (ends[0] == from) {
        to = &ends[1];
    } else if (ends[1] == from) {
        to = &ends[0];
    }
    if (!to) {
        return;
    }
    // Traffic from either end keeps the link alive, even when the packet is lost below.
    found->second.seen = now;
    // Captured ahead of the loss, so the record also holds packets that were never passed on.
    captured_.push_back({from, *to, to_bytes(bytes)});
    std::uniform_real_distribution<double> chance(0, 1);
    // The switch is tested before the draw, so a run without loss takes no number from the seeded
    // generator here. The draw is below 1, so a loss of 1 drops everything.
    if (switches.loss > 0 && chance(random_) < switches.loss) {
        ++dropped_;
        return;
    }
    ++forwarded_;
    Delayed packet{now + switches.delay_ms, *to, to_bytes(bytes)};
    // One packet at a time is held back, and it stays held until another is forwarded, on
    // whichever link that is.
    if (switches.reorder > 0 && !holding_ && chance(random_) < switches.reorder) {
        held_ = std::move(packet);
        holding_ = true;
        return;
    }
    delayed_.push_back(std::move(packet));
    if (holding_) {
        // The held packet must not be due before the one that overtakes it, or the sort in `pump`
        // would restore the old order. With a delay of 50, a packet held at 0 is due at 50 and the
        // next, from 10, at 60; the held one is raised to 60 and queued behind it.
        held_.at = std::max(held_.at, delayed_.back().at);
        delayed_.push_back(std::move(held_));
        holding_ = false;
    }
}

}  // namespace trov::test
