// What sealed links cost: a joiner's handshake with the host, both machines' share of it, once a
// join; and sealing and opening one packet, on every packet of a race.

#include <benchmark/benchmark.h>

#include "net/session/links/challenge.h"
#include "net/session/links/link_keys.h"
#include "net/session/links/link_seal.h"
#include "net/session/links/peer_packet.h"
#include "net/socket/address.h"
#include "net/wire/writer.h"

namespace trov {
namespace {

/// The joiner draws its pair, the host makes a challenge for its knock and checks it in the
/// greeting, and each side agrees the link's keys and opens the other's first packet.
void LinkHandshake(benchmark::State& state) {
    const net::KeyPair host = net::KeyPair::draw();
    net::Challenges challenges;
    challenges.begin();
    const std::uint8_t ip[4] = {192, 0, 2, 7};
    const net::Address from = net::Address::ipv4(ip, 47630);
    const net::Sender sender{.address = from, .link_key = 0};
    const Bytes hello(120, 0x11);
    net::Writer packet;
    Bytes opened;
    for (auto _ : state) {
        const net::KeyPair joiner = net::KeyPair::draw();
        const net::Cookie cookie = challenges.make(sender, joiner.public_key, 1000);
        const auto joiner_side = net::joiner_keys(joiner, host.public_key);
        net::start_greeting(packet, {.cookie = cookie, .joiner = joiner.public_key});
        net::SendSeal(joiner_side->send).seal(packet, hello);
        benchmark::DoNotOptimize(challenges.check(cookie, sender, joiner.public_key, 1010));
        const auto host_side = net::host_keys(host, joiner.public_key);
        net::OpenSeal opener(host_side->receive);
        benchmark::DoNotOptimize(opener.open(packet.view(), net::kGreetingHeader, opened));
    }
}
BENCHMARK(LinkHandshake);

/// One packet of the given body size sealed on one machine and opened on the other.
void SealAndOpenAPacket(benchmark::State& state) {
    const net::LinkKey key = net::random_link_key();
    net::SendSeal sealer(key);
    net::OpenSeal opener(key);
    const Bytes body(static_cast<std::size_t>(state.range(0)), 0x2A);
    net::Writer packet;
    Bytes opened;
    for (auto _ : state) {
        net::start_sealed(packet);
        sealer.seal(packet, body);
        benchmark::DoNotOptimize(opener.open(packet.view(), net::kPacketFormHeader, opened));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(SealAndOpenAPacket)->Arg(64)->Arg(300)->Arg(1150);

}  // namespace
}  // namespace trov
