/*
 * Finds a title and an artist in ID3 tags and offers them to a MusicTags, which keeps the first
 * non-blank text for each. An ID3v2 tag is measured from its ten-byte header; its body is then
 * copied, rid of stuffed zeros, moved past an extended header and walked frame by frame. ID3v1 is
 * a fixed record at the end of the data. Latin-1, UTF-16 and UTF-8 text all leave as UTF-8, and
 * damage ends the walk without an error.
 */
#include "audio/music/id3.h"

#include <algorithm>

#include "core/text/utf8.h"

namespace trov {
namespace {

constexpr std::uint8_t kUnsynchronised = 0x80;
constexpr std::uint8_t kExtendedHeader = 0x40;
constexpr std::uint8_t kFooter = 0x10;

enum Encoding : std::uint8_t { kLatin1, kUtf16, kUtf16BigEndian };

/// Four groups of seven bits.
std::uint32_t syncsafe(ByteSpan bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (const std::uint8_t byte : slice(bytes, offset, 4)) {
        value = value << 7 | (byte & 0x7F);
    }
    return value;
}

std::string latin1(ByteSpan bytes) {
    std::string text;
    // The unsigned type keeps a byte such as 0xE9 at code point 233, appended as C3 A9; a signed
    // char would turn it negative.
    for (const unsigned char byte : read_cstring(bytes, 0)) {
        utf8::append(text, byte);
    }
    return text;
}

std::string utf16(ByteSpan bytes, bool big_endian) {
    if (has_magic(bytes, "\xFE\xFF") || has_magic(bytes, "\xFF\xFE")) {
        big_endian = bytes[0] == 0xFE;
        bytes = bytes.subspan(2);
    }
    // Gives 0 past the end, so the loop below stops at a missing terminator as it does at a real
    // one, and a high surrogate in last place finds no partner.
    const auto unit = [&](std::size_t at) -> char32_t {
        if (!fits(bytes, at, 2)) {
            return 0;
        }
        return big_endian ? read_u16be(bytes, at) : read_u16(bytes, at);
    };
    std::string text;
    for (std::size_t at = 0; unit(at) != 0; at += 2) {
        char32_t code = unit(at);
        // Two surrogates make one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. The extra step keeps the low half from being read again.
        if ((code & 0xFC00) == 0xD800 && (unit(at + 2) & 0xFC00) == 0xDC00) {
            at += 2;
            code = 0x10000 + ((code & 0x3FF) << 10) + (unit(at) & 0x3FF);
        }
        utf8::append(text, code);
    }
    return text;
}

std::string frame_text(ByteSpan body) {
    if (body.size() < 2) {
        return {};
    }
    const ByteSpan text = body.subspan(1);
    switch (body[0]) {
    case kLatin1:
        return latin1(text);
    case kUtf16:
    case kUtf16BigEndian:
        return utf16(text, body[0] == kUtf16BigEndian);
    default:
        return utf8_or_latin1(text);
    }
}

/// Drops the zero bytes that were put behind each 0xFF to keep players from seeing a frame there.
void resynchronise(Bytes& body) {
    // Works in place, since `kept` is never ahead of the byte being read. `previous` comes from
    // the input, dropped zeros included, so FF 00 00 becomes FF 00 and not FF.
    std::uint8_t previous = 0;
    std::size_t kept = 0;
    for (const std::uint8_t byte : body) {
        if (byte != 0 || previous != 0xFF) {
            body[kept++] = byte;
        }
        previous = byte;
    }
    body.resize(kept);
}

std::uint32_t frame_size(ByteSpan header, int version) {
    if (version == 2) {
        // The four bytes begin with the last letter of the three-letter id; the mask drops it and
        // leaves the 24-bit size.
        return read_u32be(header, 2) & 0xFFFFFF;
    }
    return version == 3 ? read_u32be(header, 4) : syncsafe(header, 4);
}

void parse_frames(ByteSpan frames, int version, MusicTags& tags) {
    const std::size_t header_size = version == 2 ? 6 : 10;
    // A zero in place of an id is the padding behind the last frame.
    while (frames.size() >= header_size && frames[0] != 0) {
        const std::uint32_t size = frame_size(frames, version);
        if (!fits(frames, header_size, size)) {
            return;
        }
        const std::string_view id = as_text(frames.first(version == 2 ? 3 : 4));
        if (id == "TIT2" || id == "TT2") {
            tags.offer_title(frame_text(frames.subspan(header_size, size)));
        } else if (id == "TPE1" || id == "TP1") {
            tags.offer_artist(frame_text(frames.subspan(header_size, size)));
        }
        frames = frames.subspan(header_size + size);
    }
}

}  // namespace

std::uint64_t id3v2_length(ByteSpan data) {
    if (data.size() < kId3v2HeaderSize || !has_magic(data, "ID3")) {
        return 0;
    }
    // The stored size leaves out header and footer. Size bytes 00 00 02 01 give 2 * 128 + 1 = 257,
    // so the tag takes 267 bytes, or 277 with a footer.
    return kId3v2HeaderSize + syncsafe(data, 6) + (data[5] & kFooter ? kId3v2HeaderSize : 0);
}

void parse_id3v2(ByteSpan data, MusicTags& tags) {
    const int version = id3v2_length(data) > 0 ? data[3] : 0;
    if (version < 2 || version > 4) {
        return;
    }
    const std::uint8_t flags = data[5];
    const ByteSpan rest = data.subspan(kId3v2HeaderSize);
    Bytes body = to_bytes(rest.first(std::min<std::size_t>(syncsafe(data, 6), rest.size())));
    if (flags & kUnsynchronised) {
        resynchronise(body);
    }
    std::uint64_t start = 0;
    if (version > 2 && (flags & kExtendedHeader) && body.size() >= 4) {
        // Version 3 does not count the four size bytes themselves, version 4 does. The sum is
        // 64-bit, so that a size near 2^32 cannot wrap to a small start.
        start = version == 3 ? 4 + std::uint64_t{read_u32be(body, 0)} : syncsafe(body, 0);
    }
    if (start < body.size()) {
        parse_frames(slice(body, start), version, tags);
    }
}

void parse_id3v1(ByteSpan tail, MusicTags& tags) {
    if (tail.size() >= kId3v1Size && has_magic(tail.last(kId3v1Size), "TAG")) {
        tags.offer_title(latin1(tail.last(kId3v1Size).subspan(3, 30)));
        tags.offer_artist(latin1(tail.last(kId3v1Size).subspan(33, 30)));
    }
}

std::string utf8_or_latin1(ByteSpan bytes) {
    // Lies beyond the last Unicode code point, so no decoded character can be mistaken for it.
    constexpr char32_t kIllFormed = 0xFFFFFFFF;
    const std::string text = bytes.empty() ? std::string() : read_cstring(bytes, 0);
    for (std::size_t at = 0; at < text.size();) {
        if (utf8::next(text, at, kIllFormed) == kIllFormed) {
            return latin1(bytes);
        }
    }
    return text;
}

}  // namespace trov
