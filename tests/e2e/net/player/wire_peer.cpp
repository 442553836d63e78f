/*
 * Drives one UDP link on loopback, moving only when pump or a send is called. Flush sends a knock
 * or a sealed body, and take_packet reads a body of the same layout: an ack, numbered reliable
 * messages, then loose ones. The link goes from no seals, to seals made from the challenge, to
 * confirmed once a packet from the host opens.
 */
#include "tests/e2e/net/player/wire_peer.h"

#include <netinet/in.h>

#include <algorithm>
#include <optional>

#include "net/session/links/messages.h"
#include "net/wire/game_version.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::test {
namespace {

constexpr std::size_t kMostInFlight = 32;

net::Address loopback(std::uint16_t port) {
    const std::uint8_t address[4] = {127, 0, 0, 1};
    return net::Address::ipv4(address, port);
}

}  // namespace

WirePeer::WirePeer(std::uint16_t port) : to_(loopback(port)) {
    socket_.setup(AF_INET, 0);
}

WirePeer::Heard WirePeer::pump(int wait_ms) {
    // Sending comes first, so the ack for what this call receives leaves with the next flush.
    flush(nullptr);
    Heard heard;
    if (!socket_.wait_readable(wait_ms)) {
        return heard;
    }
    std::vector<std::uint8_t> buffer(65535);
    net::Address from;
    while (const std::size_t size = socket_.recv_from(from, buffer.data(), buffer.size())) {
        take_packet(ByteSpan(buffer.data(), size), heard);
    }
    return heard;
}

void WirePeer::flush(const Bytes* loose) {
    // Without keys only the knock can go: a loose message given now is dropped, while reliable
    // ones stay in the outbox.
    if (!sealer_) {
        net::Writer knock;
        net::write_knock(knock, own_.public_key);
        socket_.send_to(to_, knock.buf);
        return;
    }
    net::Writer body;
    body.u16_(expected_);
    // With 40 messages queued, the first 32 go out and 8 wait until acks pop the front.
    const std::size_t count = std::min(outbox_.size(), kMostInFlight);
    body.u8_(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        body.u16_(outbox_[i].first);
        body.u16_(static_cast<std::uint16_t>(outbox_[i].second.size()));
        body.bytes(outbox_[i].second);
    }
    body.u8_(loose != nullptr ? 1 : 0);
    if (loose != nullptr) {
        body.u16_(static_cast<std::uint16_t>(loose->size()));
        body.bytes(*loose);
    }
    socket_.send_to(to_, sealed(body.buf));
}

Bytes WirePeer::sealed(const Bytes& body) {
    net::Writer packet;
    // Until a packet from the host has opened, each packet repeats the cookie and the public key.
    if (confirmed_) {
        net::start_sealed(packet);
    } else {
        net::start_greeting(packet, {.cookie = cookie_, .joiner = own_.public_key});
    }
    sealer_->seal(packet, body);
    return packet.buf;
}

void WirePeer::take_challenge(ByteSpan bytes) {
    const std::optional<net::ChallengeFields> challenge = net::read_challenge(bytes);
    if (!challenge || confirmed_) {
        return;
    }
    // A repeated challenge renews the cookie but keeps the seals already made.
    cookie_ = challenge->cookie;
    if (!sealer_) {
        const std::optional<net::LinkKeys> keys = net::joiner_keys(own_, challenge->host);
        if (!keys) {
            return;
        }
        sealer_ = std::make_shared<net::SendSeal>(keys->send);
        opener_ = std::make_shared<net::OpenSeal>(keys->receive);
    }
}

void WirePeer::take_packet(ByteSpan bytes, Heard& heard) {
    if (net::packet_form(bytes) == net::PacketForm::challenge) {
        take_challenge(bytes);
        return;
    }
    if (net::packet_form(bytes) != net::PacketForm::sealed || !opener_ ||
        !opener_->open(bytes, net::kPacketFormHeader, opened_)) {
        return;
    }
    confirmed_ = true;
    net::Reader reader(opened_);
    const std::uint16_t acked = reader.u16_();
    // The ack is the next number the host expects. The signed 16-bit difference holds across the
    // wrap: with acked 1, number 65535 gives -2 and goes, number 1 gives 0 and stays.
    while (!outbox_.empty() && static_cast<std::int16_t>(
                                   static_cast<std::uint16_t>(outbox_.front().first - acked)) < 0) {
        outbox_.pop_front();
    }
    const std::uint8_t reliable = reader.u8_();
    for (std::uint8_t i = 0; i < reliable && reader.ok; ++i) {
        const std::uint16_t seq = reader.u16_();
        const ByteSpan message = reader.bytes(reader.u16_());
        // A repeat or a message past a gap is skipped without moving expected_, so the next ack
        // still names the missing one.
        if (reader.ok && seq == expected_) {
            ++expected_;
            heard.reliable.push_back(to_bytes(message));
        }
    }
    const std::uint8_t loose = reader.u8_();
    for (std::uint8_t i = 0; i < loose && reader.ok; ++i) {
        const ByteSpan message = reader.bytes(reader.u16_());
        if (reader.ok) {
            heard.loose.push_back(to_bytes(message));
        }
    }
}

}  // namespace trov::test
