#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "net/session/links/link_keys.h"
#include "net/socket/address.h"

namespace trov::net {

/// What a host sends back for a knock: the time it was made and a keyed digest of that time, the
/// sender's address and port (or, through the relay server, the link's key) and the key the
/// sender offered. Only the host can make one, and only the machine at that address can have
/// received it, so a greeting that echoes it proves the address without the host having kept
/// anything of the knock.
inline constexpr std::size_t kCookieTimeSize = 4;
inline constexpr std::size_t kCookieDigestSize = 16;
inline constexpr std::size_t kCookieSize = kCookieTimeSize + kCookieDigestSize;
using Cookie = std::array<std::uint8_t, kCookieSize>;

/// Where a knock or greeting comes from, as far as the host can tell: its address, and the relay
/// server's key when it came through the server.
struct Sender {
    const Address& address;
    std::uint64_t link_key = 0;
};

/// The host's challenges: made and checked under a secret drawn when the session starts, valid
/// for a few seconds. Threads: the owner's only.
class Challenges {
public:
    /// How long a challenge can be answered, in ms.
    static constexpr double kLifetime = 10000;

    /// Draws the secret of a new session.
    void begin();
    void clear();

    /// The challenge for a knock from `sender` offering `key`, at `now`.
    Cookie make(const Sender& sender, const PublicKey& key, double now) const;
    /// When the challenge was made, if `cookie` is one of ours for this sender and key, made at
    /// most `kLifetime` ago; none otherwise.
    std::optional<double> check(const Cookie& cookie, const Sender& sender, const PublicKey& key,
                                double now) const;

private:
    using Digest = std::array<std::uint8_t, kCookieDigestSize>;
    Digest digest(std::uint32_t time, const Sender& sender, const PublicKey& key) const;

    std::array<std::uint8_t, 32> secret_{};
};

}  // namespace trov::net
