/*
 * Hashes a byte stream in 64-byte blocks: update() cuts the input into blocks and keeps the
 * remainder in buffer_, block() mixes a block into the eight words of h_, and finish() pads the
 * stream and writes h_ out as the digest. Where the input is cut between update() calls does not
 * affect the digest. sha256() and sha256_hex() run the whole sequence for data already in one
 * piece.
 */
#include "core/bytes/sha256.h"

#include <algorithm>

namespace trov {
namespace {

constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

std::array<std::uint32_t, 64> message_schedule(ByteSpan block) {
    // Left uninitialised, since the first loop fills words 0 to 15 and the second reads only words
    // before the one it writes.
    std::array<std::uint32_t, 64> w;
    for (int i = 0; i < 16; ++i) {
        w[i] = read_u32be(block, 4 * i);
    }
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t x = w[i - 15];
        const std::uint32_t y = w[i - 2];
        const std::uint32_t s0 = std::rotr(x, 7) ^ std::rotr(x, 18) ^ (x >> 3);
        const std::uint32_t s1 = std::rotr(y, 17) ^ std::rotr(y, 19) ^ (y >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    return w;
}

}  // namespace

Sha256::Sha256()
    : h_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::update(ByteSpan bytes) {
    length_ += bytes.size();
    while (!bytes.empty()) {
        const std::size_t taken = std::min(bytes.size(), kBlockSize - buffered_);
        // A full 64 can be taken only when buffered_ is 0, so hashing straight from the input
        // never overtakes bytes waiting in buffer_.
        if (taken == kBlockSize) {
            block(bytes.data());
        } else {
            std::copy_n(bytes.begin(), taken, buffer_.begin() + buffered_);
            buffered_ = (buffered_ + taken) % kBlockSize;
            if (buffered_ == 0) {
                block(buffer_.data());
            }
        }
        bytes = bytes.subspan(taken);
    }
}

Sha256::Digest Sha256::finish() {
    using LengthField = std::array<std::uint8_t, 8>;
    // Taken before the padding goes through update(), which adds to length_ and would spoil the
    // count of message bits.
    const auto bit_count = std::bit_cast<LengthField>(__builtin_bswap64(length_ * 8));
    constexpr std::array<std::uint8_t, kBlockSize> kPadding = {0x80};
    // The zeros that make message, 0x80 byte and 8-byte length end on a block edge. With 3 bytes
    // buffered this is 116 % 64 = 52, and 3 + 1 + 52 + 8 = 64; with 60 it is 59, which fills two
    // blocks. The largest result is 63, so 1 + zeros stays within kPadding.
    const std::size_t zeros = (2 * kBlockSize - buffered_ - 1 - bit_count.size()) % kBlockSize;
    update(ByteSpan(kPadding).first(1 + zeros));
    update(bit_count);

    Digest digest;
    for (std::size_t i = 0; i < h_.size(); ++i) {
        // Swapping first makes the little-endian store write the word's high byte first.
        store_le<std::uint32_t>(digest, 4 * i, __builtin_bswap32(h_[i]));
    }
    return digest;
}

void Sha256::block(const std::uint8_t* block64) {
    const std::array<std::uint32_t, 64> w = message_schedule({block64, kBlockSize});
    // The rounds work on a copy because the old h_ is still needed for the sum at the end.
    std::array<std::uint32_t, 8> state = h_;
    for (int i = 0; i < 64; ++i) {
        const auto [a, b, c, d, e, f, g, h] = state;
        const std::uint32_t sum0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const std::uint32_t sum1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t1 = h + sum1 + choice + kRoundConstants[i] + w[i];
        state = {t1 + sum0 + majority, a, b, c, d + t1, e, f, g};
    }
    for (std::size_t i = 0; i < h_.size(); ++i) {
        h_[i] += state[i];
    }
}

Sha256::Digest sha256(ByteSpan bytes) {
    Sha256 digest;
    digest.update(bytes);
    return digest.finish();
}

std::string sha256_hex(ByteSpan bytes) {
    return to_hex(sha256(bytes));
}

}  // namespace trov
