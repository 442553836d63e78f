#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trov::net {

inline constexpr std::size_t kPublicKeySize = 32;
inline constexpr std::size_t kLinkKeySize = 32;

using PublicKey = std::array<std::uint8_t, kPublicKeySize>;
using LinkKey = std::array<std::uint8_t, kLinkKeySize>;

/// A key pair of the key exchange: the host's, drawn for each session it hosts, or a joiner's,
/// drawn for each link to a host. The secret half is wiped when the pair goes.
struct KeyPair {
    PublicKey public_key{};
    std::array<std::uint8_t, 32> secret_key{};

    /// A new pair from the system's random source.
    static KeyPair draw();
    KeyPair() = default;
    KeyPair(const KeyPair& other) = default;
    KeyPair& operator=(const KeyPair& other) = default;
    ~KeyPair();
};

/// The keys of a link's two directions: what this side opens, and what it seals.
struct LinkKeys {
    LinkKey receive{};
    LinkKey send{};
    ~LinkKeys();
};

/// A joiner's keys for its link to the host whose public key it was given; none when that key
/// is no key to agree with.
std::optional<LinkKeys> joiner_keys(const KeyPair& own, const PublicKey& host);
/// The host's keys for a joiner's link; none for a public key that agrees on nothing.
std::optional<LinkKeys> host_keys(const KeyPair& own, const PublicKey& joiner);
/// The keys of a direct link between two clients, from the key the host gave both: each seals
/// under the key made for its own id and opens under the other's.
LinkKeys peer_keys(const LinkKey& shared, std::uint8_t self, std::uint8_t other);
/// Overwrites a key that is done with.
void wipe(LinkKey& key);
/// A new key from the system's random source, for a pair of clients.
LinkKey random_link_key();
/// A public key as 64 lower-case hexadecimal digits, as an invitation carries the host's.
std::string key_text(const PublicKey& key);
/// The key that `key_text` wrote; none for any other text.
std::optional<PublicKey> key_from_text(std::string_view text);

/// Makes the cryptography library ready; any thread, any number of times.
void ensure_sodium();

}  // namespace trov::net
