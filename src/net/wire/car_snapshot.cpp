/*
 * Packs a car's state into a compact byte layout and unpacks it with checks. `write_snapshot` and
 * `read_snapshot` go through the same fields in the same order: header, entry bytes, motion, then
 * up to three pad inputs. Nothing in the bytes names a field, so any change of order or width must
 * be made on both sides and breaks exchange with peers that lack it. Pad inputs lose some detail
 * on the way: byte 3 is not sent and the shift request keeps only its sign.
 */
#include "net/wire/car_snapshot.h"

#include <cmath>

#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::net {
namespace {

// Stands in place of an input equal to the one before it. It cannot be confused with a full input,
// whose first byte is masked to at most 0x1F.
constexpr std::uint8_t kRepeatInput = 0xFF;
constexpr std::uint8_t kMaxInputs = 3;
constexpr std::uint8_t kFrameFlagsMask = 0x1F;
constexpr std::uint8_t kChannel10Follows = 0x40;
constexpr std::uint8_t kChannel12Follows = 0x80;
constexpr std::uint32_t kExponentBits = 0x7F800000;

constexpr std::uint8_t kRevLimiterBit = 0x01;
constexpr std::uint8_t kUncheckedBit = 0x02;

// Keeps only the direction: 5 becomes 1 and is read back as 1, while -3 becomes binary 11 and is
// read back as -1.
std::uint8_t shift_sign_bits(std::uint8_t shift) {
    const auto value = static_cast<std::int8_t>(shift);
    if (value > 0) {
        return 0x1;
    }
    return value < 0 ? 0x3 : 0x0;
}

std::uint8_t shift_from_bits(std::uint8_t bits) {
    // Two bits read as a two's-complement number.
    static constexpr std::int8_t kValues[4] = {0, 1, -2, -1};
    return static_cast<std::uint8_t>(kValues[bits & 0x3]);
}

void write_input(Writer& writer, const PadInput& input) {
    const std::uint16_t channel10 = input.channel(10);
    const std::uint16_t channel12 = input.channel(12);
    // Bits 0 to 3 hold the kind, bits 4 and 5 the shift direction, and bits 6 and 7 tell whether
    // channels 10 and 12 follow. A zero channel is left out, so a full input takes 8 to 12 bytes.
    std::uint8_t flags = static_cast<std::uint8_t>(input.bytes[1] & 0x0F);
    flags = static_cast<std::uint8_t>(flags | (shift_sign_bits(input.bytes[2]) << 4));
    if (channel10 != 0) {
        flags |= kChannel10Follows;
    }
    if (channel12 != 0) {
        flags |= kChannel12Follows;
    }
    writer.u8_(static_cast<std::uint8_t>(input.bytes[0] & kFrameFlagsMask));
    writer.u8_(flags);
    writer.u16_(input.channel(4));
    writer.u16_(input.channel(6));
    writer.u16_(input.channel(8));
    if (channel10 != 0) {
        writer.u16_(channel10);
    }
    if (channel12 != 0) {
        writer.u16_(channel12);
    }
}

void write_inputs(Writer& writer, const CarSnapshot& snapshot) {
    const std::uint8_t count = std::min(snapshot.input_count, kMaxInputs);
    writer.u8_(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        const PadInput& input = snapshot.inputs[i];
        if (i > 0 && input.same_as(snapshot.inputs[i - 1])) {
            writer.u8_(kRepeatInput);
        } else {
            write_input(writer, input);
        }
    }
}

PadInput read_full_input(Reader& reader, std::uint8_t first) {
    PadInput input;
    const std::uint8_t flags = reader.u8_();
    input.bytes[0] = first;
    input.bytes[1] = static_cast<std::uint8_t>(flags & 0x0F);
    input.bytes[2] = shift_from_bits(static_cast<std::uint8_t>(flags >> 4));
    input.set_channel(4, reader.u16_());
    input.set_channel(6, reader.u16_());
    input.set_channel(8, reader.u16_());
    input.set_channel(10, (flags & kChannel10Follows) != 0 ? reader.u16_() : 0);
    input.set_channel(12, (flags & kChannel12Follows) != 0 ? reader.u16_() : 0);
    return input;
}

bool read_inputs(Reader& reader, CarSnapshot& snapshot) {
    const std::uint8_t count = reader.u8_();
    if (!reader.ok || count > kMaxInputs) {
        return false;
    }
    snapshot.input_count = count;
    for (std::uint8_t i = 0; i < count; ++i) {
        const std::uint8_t first = reader.u8_();
        // A repeat needs a predecessor. As the first input, 0xFF falls through to the refusal
        // below, as do the values from 0x20 to 0xFE.
        if (first == kRepeatInput && i > 0) {
            snapshot.inputs[i] = snapshot.inputs[i - 1];
        } else if (first <= kFrameFlagsMask) {
            snapshot.inputs[i] = read_full_input(reader, first);
        } else {
            return false;
        }
    }
    return reader.ok;
}

// The order of this list is the wire order for both writing and reading.
std::array<std::uint32_t*, 14> motion_words(CarMotion& m) {
    return {&m.pos[0], &m.pos[1],    &m.pos[2],        &m.vel[0],       &m.vel[1],
            &m.vel[2], &m.heading,   &m.pitch,         &m.roll,         &m.yaw_rate,
            &m.omega,  &m.steer_cmd, &m.axle_speed[0], &m.axle_speed[1]};
}

std::array<std::int16_t*, 10> motion_fixed(CarMotion& m) {
    return {&m.pitch_rate,   &m.roll_rate, &m.rim_speed[0], &m.rim_speed[1], &m.rim_speed[2],
            &m.rim_speed[3], &m.susp[0],   &m.susp[1],      &m.susp[2],      &m.susp[3]};
}

// Takes a copy because the field lists hand out non-const pointers, which a const reference could
// not supply.
void write_motion(Writer& writer, CarMotion motion) {
    for (const std::uint32_t* word : motion_words(motion)) {
        writer.u32_(*word);
    }
    for (const std::int16_t* value : motion_fixed(motion)) {
        writer.u16_(static_cast<std::uint16_t>(*value));
    }
    writer.u8_(motion.gear);
    writer.u8_(motion.clutch);
}

bool read_motion(Reader& reader, CarMotion& motion) {
    bool finite = true;
    for (std::uint32_t* word : motion_words(motion)) {
        *word = reader.u32_();
        // A float with all exponent bits set is an infinity or NaN: 0x7F800000 is refused,
        // 0x7F7FFFFF, the largest finite value, passes. Reading goes on after a bad word and the
        // verdict comes at the end.
        finite = finite && (*word & kExponentBits) != kExponentBits;
    }
    for (std::int16_t* value : motion_fixed(motion)) {
        *value = static_cast<std::int16_t>(reader.u16_());
    }
    motion.gear = reader.u8_();
    motion.clutch = reader.u8_();
    return reader.ok && finite && motion.gear <= kMaxWireGear;
}

// Bits 0 to 2 are the pedal style, 3 to 5 the wheel type, 6 and 7 the two pad flags. Style 2,
// wheel type 3 and `pad_flag` give 2 + 24 + 128 = 0x9A.
std::uint8_t entry_byte_a(const CarEntry& entry) {
    unsigned byte = entry.pedal_style & 0x7u;
    byte |= (entry.wheel_type & 0x7u) << 3;
    byte |= entry.pad_byte ? 0x40u : 0u;
    byte |= entry.pad_flag ? 0x80u : 0u;
    return static_cast<std::uint8_t>(byte);
}

// Control 1 with driver kind 5 gives 1 + (5 << 2) = 0x15. The top two bits stay zero and are
// ignored on reading.
std::uint8_t entry_byte_b(const CarEntry& entry) {
    return static_cast<std::uint8_t>((entry.control & 0x3u) | ((entry.driver_kind & 0xFu) << 2));
}

CarEntry read_entry(std::uint8_t a, std::uint8_t b) {
    CarEntry entry;
    entry.pedal_style = static_cast<std::uint8_t>(a & 0x7);
    entry.wheel_type = static_cast<std::uint8_t>((a >> 3) & 0x7);
    entry.pad_byte = (a & 0x40) != 0;
    entry.pad_flag = (a & 0x80) != 0;
    entry.control = static_cast<std::uint8_t>(b & 0x3);
    entry.driver_kind = static_cast<std::uint8_t>((b >> 2) & 0xF);
    return entry;
}

}  // namespace

std::int16_t to_fixed16(float value, double scale) {
    const double scaled = static_cast<double>(value) * scale;
    // The range test comes before the cast, since converting an out-of-range double to an integer
    // is undefined. At scale 65536, 0.25 gives 16384 and 0.5 saturates at 32767. NaN fails both
    // comparisons and ends up as -32768.
    if (std::fabs(scaled) < 32767.0) {
        return static_cast<std::int16_t>(std::round(scaled));
    }
    return scaled > 0 ? std::int16_t{32767} : std::int16_t{-32768};
}

// Low byte first: 0x34 then 0x12 reads as 0x1234. `offset` is not checked and must be at most 12,
// as two of the 14 bytes are used.
std::uint16_t PadInput::channel(std::size_t offset) const {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void PadInput::set_channel(std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

bool PadInput::same_as(const PadInput& other) const {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 3 && bytes[i] != other.bytes[i]) {
            return false;
        }
    }
    return true;
}

// The largest snapshot is 13 bytes of header and entry, 78 of motion and 1 + 3 * 12 of inputs:
// exactly the 128 of `kMaxSnapshotBytes`. Another field or a fourth input means raising that
// limit.
void write_snapshot(Writer& writer, const CarSnapshot& snapshot) {
    writer.u8_(snapshot.player);
    writer.u32_(snapshot.sequence);
    writer.u32_(static_cast<std::uint32_t>(snapshot.time));
    std::uint8_t flags = snapshot.rev_limiter ? kRevLimiterBit : 0;
    if (snapshot.unchecked) {
        flags |= kUncheckedBit;
    }
    writer.u8_(flags);
    writer.u8_(snapshot.laps);
    writer.u8_(entry_byte_a(snapshot.entry));
    writer.u8_(entry_byte_b(snapshot.entry));
    write_motion(writer, snapshot.motion);
    write_inputs(writer, snapshot);
}

bool read_snapshot(Reader& reader, CarSnapshot& snapshot) {
    // Clears what an earlier use left behind, such as inputs beyond the new count and the values
    // worked out on receipt.
    snapshot = CarSnapshot{};
    snapshot.player = reader.u8_();
    snapshot.sequence = reader.u32_();
    snapshot.time = static_cast<std::int32_t>(reader.u32_());
    const std::uint8_t flags = reader.u8_();
    snapshot.rev_limiter = (flags & kRevLimiterBit) != 0;
    snapshot.unchecked = (flags & kUncheckedBit) != 0;
    snapshot.laps = reader.u8_();
    const std::uint8_t entry_a = reader.u8_();
    const std::uint8_t entry_b = reader.u8_();
    snapshot.entry = read_entry(entry_a, entry_b);
    if (!read_motion(reader, snapshot.motion)) {
        return false;
    }
    return read_inputs(reader, snapshot);
}

std::string_view flag_text(FlagKind kind) {
    switch (kind) {
    case FlagKind::too_fast:
        return "faster than its car can go";
    case FlagKind::jumped:
        return "jumped along the track";
    case FlagKind::accelerated:
        return "accelerated beyond what a car can";
    case FlagKind::finish_unseen:
        return "finish time others did not see";
    case FlagKind::unlike_its_car:
        return "moves unlike its car";
    case FlagKind::inside_another:
        return "drives inside another car";
    case FlagKind::false_contacts:
        return "reports crashes that cannot happen";
    }
    // Reached by a number outside the enum, such as 9 cast to `FlagKind`, so there is a text for
    // it too.
    return "unusual driving";
}

}  // namespace trov::net
