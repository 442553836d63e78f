/*
 * Encrypts and authenticates link packets with ChaCha20-Poly1305, laying each out as header,
 * packet number, ciphertext and tag. The sender draws the number from a counter and the receiver
 * reads it back from the packet, so both sides build the same nonce from it. The receiver asks its
 * window about the number before decrypting, but records it only once the tag has held.
 */
#include "net/session/links/link_seal.h"

#include <sodium.h>

#include <array>

#include "net/wire/reader.h"

namespace trov::net {
namespace {

using Nonce = std::array<std::uint8_t, crypto_aead_chacha20poly1305_IETF_NPUBBYTES>;

static_assert(kSealTagSize == crypto_aead_chacha20poly1305_IETF_ABYTES);
static_assert(kLinkKeySize == crypto_aead_chacha20poly1305_IETF_KEYBYTES);

/// The packet number, little-endian, in the nonce's first bytes; the rest stays zero.
Nonce nonce_of(std::uint64_t number) {
    Nonce nonce{};
    for (std::size_t i = 0; i < kPacketNumberSize; ++i) {
        // Number 258 gives the bytes 2 and 1, then ten zeros.
        nonce[i] = static_cast<std::uint8_t>(number >> (8 * i));
    }
    return nonce;
}

}  // namespace

SendSeal::SendSeal(const LinkKey& key) : key_(key) {
    ensure_sodium();
}

SendSeal::~SendSeal() {
    sodium_memzero(key_.data(), key_.size());
}

void SendSeal::seal(Writer& packet, ByteSpan plain) {
    // Relaxed order is enough: the atomic add alone gives two threads sealing at once different
    // numbers.
    const std::uint64_t number = next_.fetch_add(1, std::memory_order_relaxed);
    packet.u64_(number);
    const std::size_t header = packet.size();
    // The resize may move the buffer, so data pointers are taken after it, and `plain` must not
    // point into this packet.
    packet.buf.resize(header + plain.size() + kSealTagSize);
    const Nonce nonce = nonce_of(number);
    unsigned long long written = 0;
    crypto_aead_chacha20poly1305_ietf_encrypt(packet.buf.data() + header, &written, plain.data(),
                                              plain.size(), packet.buf.data(), header, nullptr,
                                              nonce.data(), key_.data());
}

OpenSeal::OpenSeal(const LinkKey& key) : key_(key) {
    ensure_sodium();
}

OpenSeal::~OpenSeal() {
    sodium_memzero(key_.data(), key_.size());
}

bool OpenSeal::open(ByteSpan packet, std::size_t header_size, Bytes& plain) {
    // Keeps the subtractions below from wrapping. With a 4-byte header the shortest packet
    // accepted is 28 bytes, which opens to an empty body.
    if (packet.size() < header_size + kSealOverhead) {
        return false;
    }
    const std::size_t sealed_at = header_size + kPacketNumberSize;
    const std::uint64_t number = Reader(packet.subspan(header_size, kPacketNumberSize)).u64_();
    if (!window_.fresh(number)) {
        return false;
    }
    const std::size_t cipher = packet.size() - sealed_at;
    plain.resize(cipher - kSealTagSize);
    const Nonce nonce = nonce_of(number);
    unsigned long long length = 0;
    if (crypto_aead_chacha20poly1305_ietf_decrypt(plain.data(), &length, nullptr,
                                                  packet.data() + sealed_at, cipher, packet.data(),
                                                  sealed_at, nonce.data(), key_.data()) != 0) {
        plain.clear();
        return false;
    }
    // Taken only now, so that a packet failing its tag cannot use up a number the genuine one
    // still needs.
    window_.take(number);
    return true;
}

}  // namespace trov::net
