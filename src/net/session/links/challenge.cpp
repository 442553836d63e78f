/*
 * Makes and checks cookies without storing anything per sender. A cookie is a time stamp and a
 * digest, keyed with the secret, over that stamp, the sender's address and link key, and the
 * public key; check computes the digest again from what it is given. begin must draw the secret
 * first, and drawing a new one voids earlier cookies.
 */
#include "net/session/links/challenge.h"

#include <sodium.h>

#include <algorithm>

#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::net {
namespace {

/// The session clock's milliseconds as a challenge carries them, wrapping every 49 days.
std::uint32_t stamp_of(double now) {
    // The step through 64 bits keeps the low 32 bits of a large time; a double beyond 32 bits must
    // not be cast straight down.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now < 0 ? 0 : now));
}

}  // namespace

void Challenges::begin() {
    ensure_sodium();
    randombytes_buf(secret_.data(), secret_.size());
}

void Challenges::clear() {
    sodium_memzero(secret_.data(), secret_.size());
}

Challenges::Digest Challenges::digest(std::uint32_t time, const Sender& sender,
                                      const PublicKey& key) const {
    std::array<std::uint8_t, 16> ip{};
    sender.address.ip16(ip.data());
    Writer input;
    input.u32_(time);
    input.bytes(ip);
    input.u16_(sender.address.port());
    input.u64_(sender.link_key);
    input.bytes(key);
    Digest out;
    crypto_generichash(out.data(), out.size(), input.buf.data(), input.buf.size(), secret_.data(),
                       secret_.size());
    return out;
}

Cookie Challenges::make(const Sender& sender, const PublicKey& key, double now) const {
    const std::uint32_t time = stamp_of(now);
    Writer w;
    w.u32_(time);
    w.bytes(digest(time, sender, key));
    Cookie cookie;
    std::copy(w.buf.begin(), w.buf.end(), cookie.begin());
    return cookie;
}

std::optional<double> Challenges::check(const Cookie& cookie, const Sender& sender,
                                        const PublicKey& key, double now) const {
    const std::uint32_t time = Reader(cookie).u32_();
    // Unsigned subtraction carries over the wrap: a stamp of 4294967290 checked at 5 gives an age
    // of 11.
    const std::uint32_t age = stamp_of(now) - time;
    if (age > static_cast<std::uint32_t>(kLifetime)) {
        return std::nullopt;
    }
    const Digest expected = digest(time, sender, key);
    if (sodium_memcmp(expected.data(), cookie.data() + kCookieTimeSize, expected.size()) != 0) {
        return std::nullopt;
    }
    // Turns the stamp back into a time on the caller's unwrapped clock.
    return now - age;
}

}  // namespace trov::net
