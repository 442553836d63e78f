/*
 * Wraps libsodium to make, agree, derive, wipe and print the keys of links. A joiner and a host
 * each combine their own pair with the other's public key, while two clients derive theirs from
 * one shared key. Functions that draw, agree, derive or convert keys call `ensure_sodium` first,
 * so callers need no set-up order.
 */
#include "net/session/links/link_keys.h"

#include <sodium.h>

#include <stdexcept>

namespace trov::net {
namespace {

/// What the direct links of one pair of clients derive their keys under.
constexpr char kPeerContext[crypto_kdf_CONTEXTBYTES + 1] = "trovpeer";

// The library gets bare pointers, so a size that differed would make it read or write past these
// arrays.
static_assert(kPublicKeySize == crypto_kx_PUBLICKEYBYTES);
static_assert(kLinkKeySize == crypto_kx_SESSIONKEYBYTES);
static_assert(kLinkKeySize == crypto_kdf_KEYBYTES);

}  // namespace

void ensure_sodium() {
    // Runs once, even with threads racing here; a failure is remembered, so later calls throw too.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw std::runtime_error("the cryptography library cannot start");
    }
}

KeyPair KeyPair::draw() {
    ensure_sodium();
    KeyPair pair;
    crypto_kx_keypair(pair.public_key.data(), pair.secret_key.data());
    return pair;
}

KeyPair::~KeyPair() {
    // Unlike a plain memset, this is not optimised away just before the memory dies.
    sodium_memzero(secret_key.data(), secret_key.size());
}

LinkKeys::~LinkKeys() {
    sodium_memzero(receive.data(), receive.size());
    sodium_memzero(send.data(), send.size());
}

std::optional<LinkKeys> joiner_keys(const KeyPair& own, const PublicKey& host) {
    ensure_sodium();
    LinkKeys keys;
    if (crypto_kx_client_session_keys(keys.receive.data(), keys.send.data(), own.public_key.data(),
                                      own.secret_key.data(), host.data()) != 0) {
        return std::nullopt;
    }
    return keys;
}

std::optional<LinkKeys> host_keys(const KeyPair& own, const PublicKey& joiner) {
    ensure_sodium();
    LinkKeys keys;
    // The server half of the exchange: its receive key equals the joiner's send key, and the
    // reverse.
    if (crypto_kx_server_session_keys(keys.receive.data(), keys.send.data(), own.public_key.data(),
                                      own.secret_key.data(), joiner.data()) != 0) {
        return std::nullopt;
    }
    return keys;
}

LinkKeys peer_keys(const LinkKey& shared, std::uint8_t self, std::uint8_t other) {
    ensure_sodium();
    LinkKeys keys;
    // Ids 2 and 5: client 2 sends under subkey 2 and receives under 5, client 5 the opposite.
    // Equal ids would give both directions one key.
    crypto_kdf_derive_from_key(keys.send.data(), keys.send.size(), self, kPeerContext,
                               shared.data());
    crypto_kdf_derive_from_key(keys.receive.data(), keys.receive.size(), other, kPeerContext,
                               shared.data());
    return keys;
}

void wipe(LinkKey& key) {
    sodium_memzero(key.data(), key.size());
}

LinkKey random_link_key() {
    ensure_sodium();
    LinkKey key;
    randombytes_buf(key.data(), key.size());
    return key;
}

std::string key_text(const PublicKey& key) {
    ensure_sodium();
    // The extra character holds the terminating NUL that the library writes: 65 for 32 bytes, then
    // cut to 64.
    std::string text(key.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), key.data(), key.size());
    text.pop_back();
    return text;
}

std::optional<PublicKey> key_from_text(std::string_view text) {
    ensure_sodium();
    PublicKey key;
    std::size_t length = 0;
    const char* end = nullptr;
    // Given `end`, the parser stops at a non-hexadecimal character without failing, so the decoded
    // length must be checked too.
    if (text.size() != key.size() * 2 ||
        sodium_hex2bin(key.data(), key.size(), text.data(), text.size(), nullptr, &length, &end) !=
            0 ||
        length != key.size()) {
        return std::nullopt;
    }
    return key;
}

}  // namespace trov::net
