#pragma once

#include <atomic>
#include <cstdint>

#include "core/bytes/bytes.h"
#include "net/session/links/link_keys.h"
#include "net/session/links/replay_window.h"
#include "net/wire/writer.h"

namespace trov::net {

/// What sealing adds to a packet: its number, then the tag that proves the rest.
inline constexpr std::size_t kPacketNumberSize = 8;
inline constexpr std::size_t kSealTagSize = 16;
inline constexpr std::size_t kSealOverhead = kPacketNumberSize + kSealTagSize;

/// Seals what one side sends on a link: each packet gets the next number, which is its nonce,
/// and its body is encrypted and, with everything before it, authenticated. A number is never
/// used twice under one key.
///
/// Threads: any. The pump seals on its thread and, while it is held up, the receive thread seals
/// the keep-alives it sends in the pump's place.
class SendSeal {
public:
    explicit SendSeal(const LinkKey& key);
    ~SendSeal();
    SendSeal(const SendSeal&) = delete;
    SendSeal& operator=(const SendSeal&) = delete;

    /// Appends the next packet number and `plain` sealed to `packet`, whose bytes so far (the
    /// packet's header) the seal proves as well.
    void seal(Writer& packet, ByteSpan plain);

private:
    LinkKey key_;
    std::atomic<std::uint64_t> next_{0};
};

/// Opens what the other side sealed: a packet whose tag does not prove it, or whose number was
/// taken before, is not the peer's. Threads: the owner's only.
class OpenSeal {
public:
    explicit OpenSeal(const LinkKey& key);
    ~OpenSeal();
    OpenSeal(const OpenSeal&) = delete;
    OpenSeal& operator=(const OpenSeal&) = delete;

    /// The body of `packet`, sealed after its first `header_size` bytes, into `plain`; false
    /// when it does not open or was taken before, and then nothing is noted.
    bool open(ByteSpan packet, std::size_t header_size, Bytes& plain);

private:
    LinkKey key_;
    ReplayWindow window_;
};

}  // namespace trov::net
