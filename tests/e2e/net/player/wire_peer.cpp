#include "tests/e2e/net/player/wire_peer.h"

#include <netinet/in.h>

#include <algorithm>

#include "net/session/links/messages.h"
#include "net/wire/game_version.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::test {
namespace {

constexpr std::size_t kMostInFlight = 32;
/// The secret a stranger draws for its link.
constexpr std::uint64_t kSecret = 0x57A26E25EC2E7;

net::Address loopback(std::uint16_t port) {
    const std::uint8_t address[4] = {127, 0, 0, 1};
    return net::Address::ipv4(address, port);
}

}  // namespace

WirePeer::WirePeer(std::uint16_t port) : to_(loopback(port)) {
    socket_.setup(AF_INET, 0);
}

WirePeer::Heard WirePeer::pump(int wait_ms) {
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
    net::Writer packet;
    packet.bytes(as_bytes(net::kPeerMagic));
    packet.u16_(net::kSessionProtocol);
    packet.u16_(expected_);
    const std::size_t count = std::min(outbox_.size(), kMostInFlight);
    packet.u8_(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        packet.u16_(outbox_[i].first);
        packet.u16_(static_cast<std::uint16_t>(outbox_[i].second.size()));
        packet.bytes(outbox_[i].second);
    }
    packet.u8_(loose != nullptr ? 1 : 0);
    if (loose != nullptr) {
        packet.u16_(static_cast<std::uint16_t>(loose->size()));
        packet.bytes(*loose);
    }
    packet.u64_(kSecret);
    socket_.send_to(to_, packet.buf);
}

void WirePeer::take_packet(ByteSpan bytes, Heard& heard) {
    if (bytes.size() < net::kPeerHeaderSize + net::kSecretSize ||
        as_text(bytes.first(4)) != net::kPeerMagic ||
        net::Reader(bytes.last(net::kSecretSize)).u64_() != kSecret) {
        return;
    }
    net::Reader reader(bytes.first(bytes.size() - net::kSecretSize));
    reader.bytes(4);
    reader.u16_();
    const std::uint16_t acked = reader.u16_();
    while (!outbox_.empty() && static_cast<std::int16_t>(
                                   static_cast<std::uint16_t>(outbox_.front().first - acked)) < 0) {
        outbox_.pop_front();
    }
    const std::uint8_t reliable = reader.u8_();
    for (std::uint8_t i = 0; i < reliable && reader.ok; ++i) {
        const std::uint16_t seq = reader.u16_();
        const ByteSpan message = reader.bytes(reader.u16_());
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
