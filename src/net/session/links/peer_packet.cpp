/*
 * Writes and reads the unsealed parts of peer packets. Each form starts with the same 7 bytes from
 * `start_form`, and its reader checks them through `packet_form` before it takes a field. Writer
 * and reader must agree on the order of the fields, since nothing in a packet names them.
 * Greetings and sealed packets are only begun here: the sealed part goes after the header. The old
 * refusal and the relay wrapping have framings of their own.
 */
#include "net/session/links/peer_packet.h"

#include <algorithm>

#include "net/relay/relay_codec.h"
#include "net/session/links/link_seal.h"
#include "net/session/links/messages.h"
#include "net/wire/game_version.h"
#include "net/wire/reader.h"

namespace trov::net {
namespace {

/// A knock as an older program reads it: after the form's byte and a zero (its acknowledgement),
/// one reliable message numbered 0 of this length: a hello of this protocol whose rest is the
/// joiner's key and zeros.
constexpr std::size_t kKnockMessage = 1 + 2 + kPublicKeySize;
constexpr std::size_t kKnockFraming = kPacketFormHeader + 1 + 1 + 2 + 2;
// Fills the knock to exactly 64 bytes: 13 of framing, 3 of kind and protocol, the key, this
// padding and a last zero byte. That makes it 47 less the key's size; the subtraction is unsigned,
// so a longer key would wrap it.
constexpr std::size_t kKnockPadding = kKnockSize - kKnockFraming - kKnockMessage - 1;

void start_form(Writer& packet, PacketForm form) {
    packet.buf.clear();
    packet.bytes(as_bytes(kPeerMagic));
    packet.u16_(kSessionProtocol);
    packet.u8_(static_cast<std::uint8_t>(form));
}

// Leaves `out` as it was when the bytes run out; callers may read several fields and check
// `reader.ok` once at the end.
template <std::size_t N>
void read_array(Reader& reader, std::array<std::uint8_t, N>& out) {
    const ByteSpan bytes = reader.bytes(N);
    if (reader.ok) {
        std::copy(bytes.begin(), bytes.end(), out.begin());
    }
}

}  // namespace

std::uint16_t packet_protocol(ByteSpan packet) {
    if (packet.size() < kPacketFormHeader - 1 || !has_magic(packet, kPeerMagic)) {
        return 0;
    }
    Reader reader(packet.subspan(4));
    return reader.u16_();
}

std::optional<PacketForm> packet_form(ByteSpan packet) {
    if (packet.size() < kPacketFormHeader || packet_protocol(packet) != kSessionProtocol) {
        return std::nullopt;
    }
    const auto form = static_cast<PacketForm>(packet[kPacketFormHeader - 1]);
    // The cast takes any byte, so one that names no form, such as 0 or 5, matches no case and
    // falls through to the empty result.
    switch (form) {
    case PacketForm::knock:
    case PacketForm::challenge:
    case PacketForm::greeting:
    case PacketForm::sealed:
        return form;
    }
    return std::nullopt;
}

void write_knock(Writer& packet, const PublicKey& joiner) {
    start_form(packet, PacketForm::knock);
    packet.u8_(0);
    packet.u8_(1);
    packet.u16_(0);
    // The length counts the padding too, which an older reader takes as the rest of the hello.
    packet.u16_(static_cast<std::uint16_t>(kKnockMessage + kKnockPadding));
    packet.u8_(static_cast<std::uint8_t>(Msg::hello));
    packet.u16_(kSessionProtocol);
    packet.bytes(joiner);
    packet.buf.resize(packet.size() + kKnockPadding, 0);
    packet.u8_(0);
}

std::optional<PublicKey> read_knock(ByteSpan packet) {
    if (packet.size() != kKnockSize || packet_form(packet) != PacketForm::knock) {
        return std::nullopt;
    }
    // The key starts at byte 16: 13 of framing, then the hello's kind and its protocol.
    Reader reader(packet.subspan(kKnockFraming + 3));
    PublicKey joiner;
    read_array(reader, joiner);
    if (!reader.ok) {
        return std::nullopt;
    }
    return joiner;
}

void write_challenge(Writer& packet, const ChallengeFields& fields) {
    start_form(packet, PacketForm::challenge);
    packet.bytes(fields.cookie);
    packet.bytes(fields.host);
}

std::optional<ChallengeFields> read_challenge(ByteSpan packet) {
    if (packet.size() != kChallengeSize || packet_form(packet) != PacketForm::challenge) {
        return std::nullopt;
    }
    Reader reader(packet.subspan(kPacketFormHeader));
    ChallengeFields fields;
    read_array(reader, fields.cookie);
    read_array(reader, fields.host);
    if (!reader.ok) {
        return std::nullopt;
    }
    return fields;
}

void start_greeting(Writer& packet, const GreetingFields& fields) {
    start_form(packet, PacketForm::greeting);
    packet.bytes(fields.cookie);
    packet.bytes(fields.joiner);
}

std::optional<GreetingFields> read_greeting(ByteSpan packet) {
    // Anything shorter than the header and an empty seal cannot be whole. The seal is not opened
    // here, so the fields returned are still unproven.
    if (packet.size() < kGreetingHeader + kSealOverhead ||
        packet_form(packet) != PacketForm::greeting) {
        return std::nullopt;
    }
    Reader reader(packet.subspan(kPacketFormHeader));
    GreetingFields fields;
    read_array(reader, fields.cookie);
    read_array(reader, fields.joiner);
    if (!reader.ok) {
        return std::nullopt;
    }
    return fields;
}

void start_sealed(Writer& packet) {
    start_form(packet, PacketForm::sealed);
}

std::size_t sealed_header_size(PacketForm form) {
    return form == PacketForm::greeting ? kGreetingHeader : kPacketFormHeader;
}

void write_old_refusal(Writer& packet, std::string_view text) {
    // Built on its own first, because its length goes before it, in 16 bits: the text must keep
    // the message within 65535 bytes.
    Writer refusal;
    refusal.u8_(static_cast<std::uint8_t>(Msg::refusal));
    refusal.str(text);
    packet.buf.clear();
    packet.bytes(as_bytes(kPeerMagic));
    packet.u16_(kSessionProtocol);
    packet.u16_(0);
    packet.u8_(1);
    packet.u16_(0);
    packet.u16_(static_cast<std::uint16_t>(refusal.size()));
    packet.bytes(refusal.buf);
    packet.u8_(0);
}

std::size_t old_refusal_size(std::string_view text) {
    Writer packet;
    write_old_refusal(packet, text);
    return packet.size();
}

void wrap_for_relay(std::uint64_t link_key, ByteSpan packet, Writer& wrapped) {
    // `packet` must not view the buffer of `wrapped`, which is cleared before the copy.
    wrapped.buf.clear();
    wrapped.bytes(as_bytes(kRelayMagic));
    wrapped.u64_(link_key);
    wrapped.bytes(packet);
}

}  // namespace trov::net
