#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/bytes/bytes.h"
#include "net/session/links/challenge.h"
#include "net/session/links/link_keys.h"
#include "net/wire/writer.h"

// The forms of a peer packet "ZV3N": magic, protocol, then the form's byte. A joiner knocks with
// its public key; the host answers with a challenge and its own; the joiner's greeting echoes
// the challenge beside its key, with its first sealed messages; every later packet either way is
// sealed alone. Older programs framed a packet as magic, protocol and then the acknowledgement,
// and a knock reads to them as a first hello, so that they refuse it as they always refused a
// newer game.

namespace trov::net {

enum class PacketForm : std::uint8_t { knock = 1, challenge = 2, greeting = 3, sealed = 4 };

/// Magic, protocol and form.
inline constexpr std::size_t kPacketFormHeader = 7;
/// A knock is this long, so that the challenge it gets back is no larger.
inline constexpr std::size_t kKnockSize = 64;
inline constexpr std::size_t kChallengeSize = kPacketFormHeader + kCookieSize + kPublicKeySize;
/// What a greeting's seal proves before its packet number: its header, challenge and key.
inline constexpr std::size_t kGreetingHeader = kChallengeSize;

static_assert(kChallengeSize <= kKnockSize);

/// The protocol a peer packet says it speaks; 0 when it is too short to say.
std::uint16_t packet_protocol(ByteSpan packet);
/// The form of a packet of this protocol; none for another protocol or a form it does not know.
std::optional<PacketForm> packet_form(ByteSpan packet);

void write_knock(Writer& packet, const PublicKey& joiner);
/// The joiner's key of a whole knock of this protocol; none for anything else.
std::optional<PublicKey> read_knock(ByteSpan packet);

struct ChallengeFields {
    Cookie cookie{};
    PublicKey host{};
};
void write_challenge(Writer& packet, const ChallengeFields& fields);
std::optional<ChallengeFields> read_challenge(ByteSpan packet);

/// A greeting's challenge and the joiner's key, which come before its sealed part.
struct GreetingFields {
    Cookie cookie{};
    PublicKey joiner{};
};
/// Starts a greeting in `packet`, over what it held; its sealed part follows.
void start_greeting(Writer& packet, const GreetingFields& fields);
std::optional<GreetingFields> read_greeting(ByteSpan packet);
/// Starts a sealed packet in `packet`, over what it held.
void start_sealed(Writer& packet);
/// The size of the header a packet of this form is sealed after.
std::size_t sealed_header_size(PacketForm form);

/// A refusal for a peer of another protocol, framed as every older program reads a host's
/// packet: unsealed, its one reliable message the refusal with `text`.
void write_old_refusal(Writer& packet, std::string_view text);
/// The size of that packet.
std::size_t old_refusal_size(std::string_view text);

/// A packet of a link that passes through the relay server, as the server takes it, in `wrapped`
/// over what it held.
void wrap_for_relay(std::uint64_t link_key, ByteSpan packet, Writer& wrapped);

}  // namespace trov::net
